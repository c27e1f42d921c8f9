"""The golden sessions: each folder under sessions/ holds

    script.txt          the glomper-replay script
    expected.jsonl      its exact output, one dump a line
    HIGHSCORE.DAT       the high-score file the run leaves (absent: it leaves none)
    frames.txt          the SHA-256 of each frame (.ppm) the script writes, if it writes any
    start/HIGHSCORE.DAT optional: put into the run folder before the run
    media.txt           optional: the media files the run folder gets (all of them when absent)

A session runs in an empty folder holding the game's media (and the start file, if any).
"""

import hashlib
import json
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SESSIONS = os.path.join(HERE, "sessions")
SCRIPT = "script.txt"
EXPECTED = "expected.jsonl"
TABLE = "HIGHSCORE.DAT"
FRAMES = "frames.txt"
START = os.path.join("start", TABLE)
MEDIA = "media.txt"
FRAME_SUFFIX = ".ppm"

sys.path.insert(0, os.path.join(os.path.dirname(HERE), "replay"))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "support"))  # the core's constants
import replay  # noqa: E402  (the way to run the program in a folder with the media)


def session_names():
    return sorted(name for name in os.listdir(SESSIONS)
                  if os.path.isfile(os.path.join(SESSIONS, name, SCRIPT)))


def session_path(name, *parts):
    return os.path.join(SESSIONS, name, *parts)


def read_bytes(path):
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def read_list(path):
    """The lines of a list file, without comments and blank lines."""
    with open(path) as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def media_of(name, res_dir):
    listed = session_path(name, MEDIA)
    return read_list(listed) if os.path.exists(listed) else replay.media_names(res_dir)


def read_frames(name):
    """Each frame's name and SHA-256, as the session expects them."""
    path = session_path(name, FRAMES)
    if not os.path.exists(path):
        return {}
    return dict(line.split() for line in read_list(path))


def write_frames(name, frames):
    path = session_path(name, FRAMES)
    if not frames:
        if os.path.exists(path):
            os.remove(path)
        return
    with open(path, "w") as f:
        f.write("# The SHA-256 of each frame the script writes.\n")
        for frame, digest in sorted(frames.items()):
            f.write("%s %s\n" % (frame, digest))


class Result:
    def __init__(self, returncode, output, stderr, table, frames, leftovers):
        self.returncode = returncode
        self.output = output
        self.stderr = stderr
        self.table = table          # the HIGHSCORE.DAT bytes left, or None
        self.frames = frames        # each frame file's SHA-256 by name
        self.leftovers = leftovers  # any other file the run left behind


def run_session(program, res_dir, name, command_prefix=(), timeout=1800):
    """Runs one session's script as the corpus defines it and collects what it left; raises
    subprocess.TimeoutExpired when it runs longer than `timeout` seconds."""
    with open(session_path(name, SCRIPT), encoding="latin-1") as f:
        script = f.read()
    with tempfile.TemporaryDirectory(prefix="glomper-golden-") as folder:
        media = media_of(name, res_dir)
        for file in media:
            shutil.copy(os.path.join(res_dir, file), folder)
        start = session_path(name, START)
        if os.path.exists(start):
            shutil.copy(start, os.path.join(folder, TABLE))
        run = replay.run(program, script, folder=folder, command_prefix=command_prefix,
                         timeout=timeout)
        table = read_bytes(os.path.join(folder, TABLE))
        frames = {file: hashlib.sha256(read_bytes(os.path.join(folder, file))).hexdigest()
                  for file in os.listdir(folder) if file.endswith(FRAME_SUFFIX)}
        leftovers = sorted(set(os.listdir(folder)) - set(media) - set(frames) - {TABLE})
    return Result(run.returncode, run.stdout, run.stderr, table, frames, leftovers)


def first_difference(expected, actual, path=""):
    """The JSON path of the first field, in dump order, where two values differ, with both."""
    if isinstance(expected, dict) and isinstance(actual, dict):
        for key in list(expected) + [k for k in actual if k not in expected]:
            if key not in expected or key not in actual:
                return (path + "." + key).lstrip("."), expected.get(key, "(none)"), \
                    actual.get(key, "(none)")
            found = first_difference(expected[key], actual[key], path + "." + key)
            if found:
                return found
        return None
    if isinstance(expected, list) and isinstance(actual, list):
        for i, (a, b) in enumerate(zip(expected, actual)):
            found = first_difference(a, b, "%s[%d]" % (path, i))
            if found:
                return found
        if len(expected) != len(actual):
            return "%s (length)" % path.lstrip("."), len(expected), len(actual)
        return None
    if expected != actual or type(expected) is not type(actual):
        return path.lstrip("."), expected, actual
    return None


def changed_fields(expected, actual, path=""):
    """Every leaf field that differs, by its path with list indices dropped."""
    if isinstance(expected, dict) and isinstance(actual, dict):
        found = set()
        for key in set(expected) | set(actual):
            if key in expected and key in actual:
                found |= changed_fields(expected[key], actual[key], path + "." + key)
            else:
                found.add((path + "." + key).lstrip("."))
        return found
    if isinstance(expected, list) and isinstance(actual, list):
        if len(expected) != len(actual):
            return {path.lstrip(".")}
        found = set()
        for a, b in zip(expected, actual):
            found |= changed_fields(a, b, path + "[]")
        return found
    return set() if expected == actual else {path.lstrip(".")}


def describe_table_difference(expected, actual):
    """Where two high-score files differ first: the offset, the entry and its field."""
    if expected is None or actual is None:
        return "expected %s, got %s" % ("no file" if expected is None else "%d bytes" % len(expected),
                                        "no file" if actual is None else "%d bytes" % len(actual))
    for offset, (a, b) in enumerate(zip(expected, actual)):
        if a != b:
            entry, within = divmod(offset, 28)
            field = "name" if within < 24 else "score"
            return "byte %d (entry %d, %s): expected 0x%02x, got 0x%02x" % (
                offset, entry, field, a, b)
    return "expected %d bytes, got %d" % (len(expected), len(actual))


def compare(name, result):
    """The problems of one run against the session's expected files; empty when it matches."""
    problems = []
    if result.returncode != 0:
        problems.append("exit code %d: %s" % (result.returncode, result.stderr.strip()[:400]))
    if not os.path.exists(session_path(name, EXPECTED)):
        return problems + ["no %s: record it with tests/golden/update" % EXPECTED]
    with open(session_path(name, EXPECTED), encoding="latin-1") as f:
        expected_lines = f.read().splitlines()
    actual_lines = result.output.splitlines()
    for number, (want, got) in enumerate(zip(expected_lines, actual_lines)):
        if want == got:
            continue
        try:
            want_dump, got_dump = json.loads(want), json.loads(got)
        except ValueError:
            problems.append("dump %d is not JSON: %s" % (number, got[:200]))
            break
        found = first_difference(want_dump, got_dump)
        where = "dump %d (clock %s)" % (number, want_dump.get("clock"))
        if found:
            field, a, b = found
            problems.append("%s: %s: expected %s, got %s" % (
                where, field, json.dumps(a)[:300], json.dumps(b)[:300]))
        else:
            problems.append("%s: the same values written differently" % where)
        break
    if len(expected_lines) != len(actual_lines):
        problems.append("expected %d dumps, got %d" % (len(expected_lines), len(actual_lines)))
    expected_table = read_bytes(session_path(name, TABLE))
    if expected_table != result.table:
        problems.append("HIGHSCORE.DAT: " + describe_table_difference(expected_table, result.table))
    expected_frames = read_frames(name)
    for frame in sorted(set(expected_frames) | set(result.frames)):
        if frame not in result.frames:
            problems.append("frame %s was not written" % frame)
        elif frame not in expected_frames:
            problems.append("frame %s is not expected" % frame)
        elif result.frames[frame] != expected_frames[frame]:
            problems.append("frame %s differs" % frame)
    if result.leftovers:
        problems.append("files left in the folder: %s" % ", ".join(result.leftovers))
    return problems


def ticks_in(script):
    total = 0
    for line in script.splitlines():
        words = line.split("#")[0].split()
        if words and words[0] == "tick":
            total += int(words[1]) if len(words) > 1 else 1
    return total


# What a session reaches, counted from its dumps' events and states.
def reaches(output):
    dumps = [json.loads(line) for line in output.splitlines()]
    count = {"dumps": len(dumps), "pills": 0, "power pills": 0, "ghosts eaten": 0,
             "deaths": 0, "mazes cleared": 0, "maze wraps": 0, "game overs": 0,
             "name dialogs": 0, "info boxes": 0, "pauses": 0, "clock wraps": 0}
    effects = {"pill.wav": "pills", "LargePill.wav": "power pills", "gotghost.wav": "ghosts eaten",
               "PlayDie.wav": "deaths", "newlevel.wav": "mazes cleared",
               "gameover.wav": "game overs"}
    previous = None
    for dump in dumps:
        for event in dump["events"]:
            if event["event"] == "effect" and event["file"] in effects:
                count[effects[event["file"]]] += 1
            elif event["event"] == "dialog":
                count["name dialogs" if event["name"] == "IDD_HIGHSCORE" else "info boxes"] += 1
        if previous is not None:
            if dump["clock"] < previous["clock"]:
                count["clock wraps"] += 1
            if previous["levelIndex"] == 3 and dump["levelIndex"] == 0:
                count["maze wraps"] += 1
            if dump["gameState"] == 2 and previous["gameState"] != 2:
                count["pauses"] += 1
        previous = dump
    return count


def summary_of(count):
    return ", ".join("%d %s" % (value, key) for key, value in count.items() if value)
