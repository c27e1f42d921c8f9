"""The desktop program's budgets, each a ratio against a bare SDL window (bare-sdl-window: the
same 120 ms timer, one 400 by 420 picture updated, scaled and presented a tick) measured side by
side in the same run, on the display in DISPLAY (for instance under
xvfb-run -a -s "-screen 0 1280x1024x24"):

    python3 bench/desktop_budget.py build/native/bin/glomper build/native/bench/bare-sdl-window \
        [build/native/share/glomper/INTRO.MID]

- idle: CPU share of the whole process (all threads) on the attract screens, several
  alternating rounds, medians; once without music (no sound font) and once with it. Given the
  attract screens' MIDI file, also with music against the bare window beside bare-midi-player
  (found beside bare-sdl-window) playing that file: the floor of a window with that music;
- start: from starting the process to its first picture presented, several alternating rounds,
  medians.
Goals: at most 1.2 each. Not a pass/fail test: it prints the figures.
"""

import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROUNDS = 5
WARM_UP_SECONDS = 1.0
IDLE_SECONDS = 4.0
GOAL = 1.2


def cpu_seconds(pid):
    """CPU time of every thread of the process so far, from the scheduler's nanoseconds."""
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(stat) as numbers:
                total += int(numbers.read().split()[0])
        except (OSError, IndexError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def environment(data_home, music):
    env = dict(os.environ, XDG_DATA_HOME=data_home, SDL_AUDIODRIVER="dummy")
    env.pop("GLOMPER_TEST_CONTROL", None)
    if music:
        env.pop("SDL_SOUNDFONTS", None)
    else:
        env["SDL_SOUNDFONTS"] = os.path.join(data_home, "no-sound-font.sf2")
    return env


def idle_share(commands, env):
    """The CPU share of the processes, run together, summed."""
    processes = [subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL) for command in commands]
    try:
        time.sleep(WARM_UP_SECONDS)
        start_cpu = sum(cpu_seconds(process.pid) for process in processes)
        start = time.monotonic()
        time.sleep(IDLE_SECONDS)
        used = sum(cpu_seconds(process.pid) for process in processes) - start_cpu
        return used / (time.monotonic() - start)
    finally:
        for process in processes:
            process.kill()
            process.wait()


def start_seconds(command, env):
    """From the start of the process to its "ready" line, said after its first picture."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    try:
        for line in process.stdout:
            if line.startswith("ready"):
                return time.monotonic() - start
        raise RuntimeError(f"{command[0]} ended before its first picture")
    finally:
        process.kill()
        process.wait()


def side_by_side(glomper, bare):
    """Medians of alternating rounds, the order switched each round."""
    ours, floor = [], []
    for round_number in range(ROUNDS):
        pair = [(ours, glomper), (floor, bare)]
        for results, run in pair if round_number % 2 == 0 else reversed(pair):
            results.append(run())
    return statistics.median(ours), statistics.median(floor)


def report(name, ours, floor, unit, scale, floor_name="bare window"):
    ratio = ours / floor if floor > 0 else float("inf")
    verdict = "within" if ratio <= GOAL else "over"
    print(f"{name}: glomper {ours * scale:.2f} {unit}, {floor_name} {floor * scale:.2f} {unit}, "
          f"ratio {ratio:.2f} ({verdict} the goal of {GOAL})")


def main():
    if len(sys.argv) not in (3, 4) or "DISPLAY" not in os.environ:
        print(__doc__)
        return 2
    glomper, bare = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="glomper-budget-") as data_home:
        for music in (False, True):
            env = environment(data_home, music)
            ours, floor = side_by_side(lambda: idle_share([[glomper]], env),
                                       lambda: idle_share([[bare]], env))
            report("idle on the attract screens " + ("with music" if music else "without music"),
                   ours, floor, "% of a core", 100)
        if len(sys.argv) == 4:
            env = environment(data_home, True)
            player = [os.path.join(os.path.dirname(bare), "bare-midi-player"), sys.argv[3]]
            ours, floor = side_by_side(lambda: idle_share([[glomper]], env),
                                       lambda: idle_share([[bare], player], env))
            report("idle on the attract screens with music, against both floors", ours, floor,
                   "% of a core", 100, "bare window and bare MIDI player")
        control = dict(environment(data_home, True), GLOMPER_TEST_CONTROL="1")
        ours, floor = side_by_side(lambda: start_seconds([glomper], control),
                                   lambda: start_seconds([bare], control))
        report("start to first picture", ours, floor, "ms", 1000)
    return 0


if __name__ == "__main__":
    sys.exit(main())
