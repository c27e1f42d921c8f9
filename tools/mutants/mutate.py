#!/usr/bin/env python3
"""Breaks the game on purpose, one small fault at a time, and reports each fault that no test
notices.

The faults are listed in a mutation file: core_mutations.txt beside this script by default,
front_end_mutations.txt with --front-ends, shared_mutations.txt with --shared. Each one
changes one line of a source file, found by its text (with neighbouring lines where the text
alone is not unique). The tree, with any uncommitted changes, is copied to a scratch folder
(build/mutants/ of the worktree by default, kept between runs so rebuilds are incremental);
there each fault is applied alone, the tests rebuilt and run, and the file restored. The
worktree itself is never touched.

    tools/mutants/mutate.py                 every fault in the rules against the core's unit tests
    tools/mutants/mutate.py --only ghost.   the faults whose id contains "ghost."
    tools/mutants/mutate.py --ctest         against the whole native test suite instead
    tools/mutants/mutate.py --golden        against the golden sessions alone
    tools/mutants/mutate.py --front-ends    every fault in the renderer and the front ends,
                                            each against its own build's tests
    tools/mutants/mutate.py --front-ends --layers windows,web --only name
    tools/mutants/mutate.py --shared        every fault in the table's store and in what the
                                            front ends share, against the builds that use it
    tools/mutants/mutate.py --list --update the list made exact again where lines were moved
    tools/mutants/mutate.py --generate      the faults made by operator over the code of the
                                            list's folders (operators.py) instead of the list,
                                            less those of equivalent_mutations.txt

With --front-ends a fault is tried against the tests of the build its file belongs to:
src/render/ against the host build's renderer, frame and golden tests; src/desktop/ against
the desktop program's unit tests and `ctest --preset native -R desktop`; src/web/ against
`ctest --preset web`; src/win32/ against the Windows build's tests of the shell and of
glomper.exe under Wine, on a virtual display. With --shared, the folders every program uses
have layers of their own, by the same rules (the LAYERS table): src/store/file_calls_win32.cpp
against the Windows build's cases that read and save the table and then the rest of its tests
under Wine; the rest of src/store/ against the host build's table tests, glomper-replay's
scenarios and failing file system, and the desktop program's store cases; src/front/ against
its unit tests, the generator's refusals and the desktop program's tests; and a fault in the
generator's output for the page alone names the layer "front-page" after its file, which sends
it to the browser build's tests. They have a list and a flag of their own because each fault
there reaches several programs, and its tests are not one front end's.

Each build has a scratch copy of its own (SCRATCH/PRESET/), so the builds' faults run side by
side, one at a time within a build; all of them together run at most --jobs commands' worth
of jobs at once (the Windows build one, its programs share a display; the others the rest,
one build at a time). The output of each fault's tests is kept in
SCRATCH/PRESET/build/mutant-logs/ID.log. A run of tests stops at its first failure: one failed
test is enough to catch a fault. The tests that caught each fault are kept
(SCRATCH/PRESET/build/mutant-catchers.json) and tried first the next time, alone.

A fault is found by its text, so that a list outlives a change of layout: first exactly in its
file; else in its file whatever the spaces and line breaks between the words (clang-format
reflowed the line); else once in all the files of its top folder (src/core/, src/desktop/ ...:
the line was moved to another file). A fault found so is tried where it was found and reported
as moved; --update writes the list anew with each such fault's file and text as they are now,
so that the list is exact again. A fault whose text is in none of those places exactly once
(the line itself was changed) "does not apply": it is listed before anything is built, never
tried, and never counted as caught.

With --generate the faults are not read from a list but made anew from the code as it is, by
operator, over the folders the list covers: src/core/ by default, the renderer's and the front
ends' with --front-ends, src/store/ and src/front/ with --shared. A generated fault that does
not build is no fault (the compiler caught it) and counts as caught. A generated fault in the
core that its unit tests miss is tried again against the golden sessions, then against the
whole native suite. A generated fault no test
can tell from the code is listed with why in equivalent_mutations.txt, which --generate leaves
out; --generate --list tells which of those no longer match a line of the code.

Exit status 0 when every fault was caught (a test failed or hung), 1 when one survived, does
not apply or does not build, 2 on a usage or build problem.
"""

import argparse
import concurrent.futures
import contextlib
import fcntl
import json
import re
import shutil
import subprocess
import sys
import threading
import time
from dataclasses import dataclass, field, replace
from pathlib import Path

import operators  # noqa: E402 (beside this script)

ROOT = Path(__file__).resolve().parents[2]
CORE_TEST_TARGET = "glomper_core_tests"
CORE_TEST_PROGRAM = Path("build/native/tests/core") / CORE_TEST_TARGET
REPLAY_TARGET = "glomper-replay"
REPLAY_PROGRAM = Path("build/native/src/headless") / REPLAY_TARGET
# The Windows build's tests that read and save the table.
TABLE_CASES_ON_WINDOWS = (r"^(win32\.(failed_saves|unreadable_table|scores_screen|name_dialog)|"
                          r"replay_(leftovers|copies)_on_windows)$")
# What the Windows build's tests run on, as ./test runs them.
VIRTUAL_DISPLAY = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"]


@dataclass
class Mutation:
    ident: str
    path: str
    old: str
    new: str
    line: int  # line of the mutation file, for messages
    layer: str = ""  # the layer it names, when not its folder's own


@dataclass
class Outcome:
    status: str  # killed, survived, does-not-apply, no-build, timeout
    killers: list = field(default_factory=list)


@dataclass
class Layer:
    """A folder's faults and their tests: the source folder (or file), the build preset, and
    the ctest runs (each a list of ctest arguments) that one of them must fail. `serial` when
    its tests run one at a time whatever ctest is given: more jobs would sit idle. `named` when
    a fault comes to it only by naming it: the part of a folder that another build reads."""
    name: str
    folder: str
    preset: str
    runs: list
    display: bool = False
    serial: bool = False
    named: bool = False


LAYERS = [
    Layer("render", "src/render/", "native",
          [["-L", "^(glomper_render_tests|glomper_replay_tests)$"],
           ["-R", "^golden_sessions$"]]),
    Layer("desktop", "src/desktop/", "native",
          [["-L", "^glomper_desktop_tests$"], ["-R", "^desktop\\."]]),
    Layer("web", "src/web/", "web", [[]]),
    # The programs built from src/win32/; the Windows build's glomper-replay.exe has none of it.
    Layer("windows", "src/win32/", "windows", [["-R", r"^(win32\.|glomper_win32_tests$)"]],
          display=True, serial=True),
    # The table's file store: its Windows half under Wine, the cases that save and read the
    # table first; the rest on the host, from the unit tests through glomper-replay's scenarios
    # and failing file system to the desktop program's.
    Layer("store-windows", "src/store/file_calls_win32.cpp", "windows",
          [["-R", TABLE_CASES_ON_WINDOWS],
           ["-R", r"^(win32\.|glomper_win32_tests$|replay_)", "-E", TABLE_CASES_ON_WINDOWS]],
          display=True, serial=True),
    Layer("store", "src/store/", "native",
          [["-R", r"^(HighScores\.|FailedSave)"],
           ["-R", "^replay_(scenarios|faulty_file_system|copies_at_once)$"],
           ["-R", r"^desktop\.(store_faults_|read_only_table$|bad_files$|copies_at_once$)"]]),
    # What the front ends share, against its own unit tests and the desktop program's; the
    # generator's output for the page against the page's tests, for the faults that name it.
    Layer("front", "src/front/", "native",
          [["-L", "^glomper_front_tests$"], ["-R", "^front_data_bad_tables$"],
           ["-L", "^glomper_desktop_tests$"], ["-R", r"^desktop\."]]),
    Layer("front-page", "src/front/", "web",
          [["-R", "^web_front_data$"], ["-E", "^web_front_data$"]], named=True),
]
# A status that means the tests did not catch the fault, as printed.
UNCAUGHT = ("survived", "does-not-apply", "no-build")
# The same for generated faults, where one that does not build was caught by the compiler.
UNCAUGHT_GENERATED = ("survived", "does-not-apply")
# The folders each list covers, where --generate makes its faults.
GENERATED_FOLDERS = {"core": ["src/core"],
                     "front-ends": ["src/render", "src/desktop", "src/web", "src/win32"],
                     "shared": ["src/store", "src/front"]}
EQUIVALENTS = Path(__file__).with_name("equivalent_mutations.txt")


class MutationError(Exception):
    pass


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def parse_mutations(path):
    """Blocks of '[id] source-path' (and a layer's name, for a layer that must be named), then
    '- ' lines (the text to find, exactly once: the first line may be part of a line, the
    others are whole lines) and '+ ' lines (what it becomes; a single '+' alone deletes it)."""
    blocks = []
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        heading = re.fullmatch(r"\[([^\]]+)\]\s+(\S+)(?:\s+(\S+))?\s*", raw)
        if heading:
            blocks.append({"id": heading[1], "path": heading[2], "layer": heading[3] or "",
                           "line": number, "-": [], "+": []})
        elif blocks and raw[:1] in "-+" and raw[1:2] in ("", " "):
            sign = raw[0]
            if sign == "-" and blocks[-1]["+"]:
                fail(f"{path}:{number}: a '-' line after the '+' lines")
            blocks[-1][sign].append(raw[2:])
        else:
            fail(f"{path}:{number}: cannot read this line: {raw!r}")
    mutations = []
    for b in blocks:
        if not b["-"] or not b["+"]:
            fail(f"{path}:{b['line']}: mutation {b['id']} needs '-' and '+' lines")
        mutations.append(Mutation(b["id"], b["path"], "\n".join(b["-"]), "\n".join(b["+"]),
                                  b["line"], b["layer"]))
    idents = [m.ident for m in mutations]
    doubled = {i for i in idents if idents.count(i) > 1}
    if doubled:
        fail(f"{path}: ids used twice: {', '.join(sorted(doubled))}")
    return mutations


def layer_of(mutation):
    """The layer a mutation names, or the first one of its file's folder that need not be
    named."""
    for layer in LAYERS:
        if mutation.path.startswith(layer.folder) and (
                layer.name == mutation.layer if mutation.layer else not layer.named):
            return layer
    if mutation.layer:
        fail(f"{mutation.ident}: no layer {mutation.layer} for {mutation.path}")
    fail(f"{mutation.ident}: {mutation.path} lies in no layer's folder "
         f"({', '.join(layer.folder for layer in LAYERS)})")


def run(command, cwd, timeout=None):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=timeout)


def hold_scratch(scratch):
    """Keeps other runs out of the scratch copy for as long as this one lives: two in one copy
    would build and test each other's faults."""
    # In build/, which the copying of the tree leaves alone.
    (scratch / "build").mkdir(parents=True, exist_ok=True)
    lock = open(scratch / "build" / "mutants.lock", "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        fail(f"another run of the mutation tool is using {scratch}")
    return lock


def sync_tree(scratch):
    """Copies every tracked and untracked-but-not-ignored file whose bytes differ."""
    listed = run(["git", "ls-files", "-co", "--exclude-standard", "-z"], ROOT)
    if listed.returncode != 0:
        fail(listed.stdout)
    wanted = set()
    for name in listed.stdout.split("\0"):
        source = ROOT / name
        if not name or not source.is_file():
            continue
        wanted.add(name)
        target = scratch / name
        if target.is_file() and target.read_bytes() == source.read_bytes():
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        # A fresh time, not the source's: a file put back after a fault must be newer than
        # what was built from the fault, or the build would keep that.
        shutil.copy(source, target)
    # Sources deleted from the tree must not linger in the copy's build. (node_modules, which
    # the browser tests need, is installed in the copy, not copied.)
    for path in scratch.rglob("*"):
        relative = path.relative_to(scratch).as_posix()
        if relative.startswith(("build/", "node_modules/")) or not path.is_file():
            continue
        if relative not in wanted:
            path.unlink()


class Suite:
    """What each fault is tried against: "core" (the core's unit tests), "ctest" (the whole
    native suite) or "golden" (the golden sessions)."""

    def __init__(self, scratch, kind, jobs, timeout):
        self.scratch = scratch
        self.kind = kind
        self.jobs = jobs
        self.timeout = timeout

    def configure(self):
        result = run(["cmake", "--preset", "native"], self.scratch)
        if result.returncode != 0:
            raise MutationError("configuring the scratch copy failed:\n" + result.stdout)

    def build(self):
        command = ["cmake", "--build", "--preset", "native", f"-j{self.jobs}"]
        if self.kind != "ctest":
            command += ["--target", REPLAY_TARGET if self.kind == "golden" else CORE_TEST_TARGET]
        return run(command, self.scratch)

    def test(self, mutation=None):
        """The names of the failed tests, or None when the run took too long."""
        try:
            if self.kind == "ctest":
                result = run(["ctest", "--preset", "native", f"-j{self.jobs}",
                              "--timeout", str(self.timeout)], self.scratch, self.timeout * 4)
                failed = failed_ctests(result.stdout)
            elif self.kind == "golden":
                result = run([sys.executable, "tests/golden/check.py", str(REPLAY_PROGRAM), "res",
                              "--jobs", str(self.jobs), "--timeout", str(self.timeout)],
                             self.scratch, self.timeout * 4)
                failed = re.findall(r"^FAIL (\S+)", result.stdout, re.MULTILINE)
            else:
                result = run([str(self.scratch / CORE_TEST_PROGRAM), "--gtest_brief=1"],
                             self.scratch, self.timeout)
                failed = re.findall(r"^\[  FAILED  \] (\S+?)(?:,| \(|$)", result.stdout,
                                    re.MULTILINE)
        except subprocess.TimeoutExpired:
            return None
        return failure_names(result, failed)


class Jobs:
    """The jobs all the builds' commands share: a command waits until its share is free."""

    def __init__(self, total):
        self.free = total
        self.changed = threading.Condition()

    @contextlib.contextmanager
    def held(self, count):
        with self.changed:
            self.changed.wait_for(lambda: self.free >= count)
            self.free -= count
        try:
            yield
        finally:
            with self.changed:
                self.free += count
                self.changed.notify_all()


class PresetSuite:
    """One build preset's scratch copy, and the tests of the layers built by it."""

    def __init__(self, scratch, layers, jobs, share, timeout):
        self.scratch = scratch
        self.layers = layers
        self.preset = layers[0].preset
        self.jobs = jobs
        self.share = share
        self.timeout = timeout
        self.name = self.preset
        # Each run's output, kept for a look at why a fault was caught: LOGS/ID.log.
        self.logs = scratch / "build" / "mutant-logs"
        self.log_name = "unchanged"
        # The tests that caught each fault last time, tried first: most faults are caught again
        # by the same test, without a run of all the others.
        self.caught_by_file = scratch / "build" / "mutant-catchers.json"
        try:
            self.caught_by = json.loads(self.caught_by_file.read_text())
        except (OSError, ValueError):
            self.caught_by = {}

    def configure(self):
        if self.preset == "web" and not (self.scratch / "node_modules").is_dir():
            # The browser tests' driver, from the lock file, as ./test installs it.
            installed = run(["npm", "ci", "--no-audit", "--no-fund", "--no-update-notifier",
                             "--prefer-offline"], self.scratch)
            if installed.returncode != 0:
                raise MutationError("npm ci in the scratch copy failed:\n" + installed.stdout)
        if self.preset == "web":
            # The browser tests compare the page with the host build's glomper-replay, which
            # the browser build does not make (the Windows build does).
            with self.jobs.held(self.share):
                made = run(["cmake", "--preset", "native"], self.scratch)
                if made.returncode == 0:
                    made = run(["cmake", "--build", "--preset", "native", f"-j{self.share}",
                                "--target", REPLAY_TARGET], self.scratch)
            if made.returncode != 0:
                raise MutationError("building the scratch copy's host glomper-replay failed:\n"
                                    + made.stdout[-4000:])
        result = run(["cmake", "--preset", self.preset], self.scratch)
        if result.returncode != 0:
            raise MutationError(f"configuring the {self.preset} build of the scratch copy "
                                "failed:\n" + result.stdout)

    def build(self):
        with self.jobs.held(self.share):
            return run(["cmake", "--build", "--preset", self.preset, f"-j{self.share}"],
                       self.scratch)

    def test(self, mutation=None):
        """The names of the failed tests of the first run that has any, or None when a run
        took too long as a whole. A mutation's own layer's tests; with none, every layer's."""
        layers = [layer_of(mutation)] if mutation else self.layers
        log = []
        try:
            catchers = self.caught_by.get(mutation.ident) if mutation else None
            if catchers:
                names = self.test_layer(layers[0], log, [["-R", "^(" + "|".join(
                    re.escape(name) for name in catchers) + ")$"]])
                if names:
                    return names
            for layer in layers:
                names = self.test_layer(layer, log, layer.runs)
                if names:
                    if mutation:
                        self.remember(mutation, names)
                    return names
            return []
        finally:
            self.logs.mkdir(parents=True, exist_ok=True)
            (self.logs / f"{self.log_name}.log").write_text("".join(log))

    def remember(self, mutation, names):
        tests = [name for name in names if not name.startswith("(")]
        if tests:
            self.caught_by[mutation.ident] = tests
            self.caught_by_file.write_text(json.dumps(self.caught_by, indent=1, sort_keys=True))

    def test_layer(self, layer, log, runs):
        prefix = VIRTUAL_DISPLAY if layer.display else []
        for arguments in runs:
            command = prefix + ["ctest", "--preset", self.preset, f"-j{self.share}",
                                "--stop-on-failure", "--timeout", str(self.timeout), *arguments]
            try:
                with self.jobs.held(self.share):
                    result = run(command, self.scratch, self.timeout * 8)
            except subprocess.TimeoutExpired:
                log.append(f"{' '.join(command)}: took longer than {self.timeout * 8} s\n")
                return None
            log.append(result.stdout)
            if "No tests were found" in result.stdout:
                if runs is not layer.runs:
                    continue  # the tests that caught it are gone
                raise MutationError(f"{layer.name}: no tests for {' '.join(arguments)}")
            names = failure_names(result, failed_ctests(result.stdout))
            if names:
                return names
        return []


def failed_ctests(output):
    return re.findall(r"^\s*\d+ - (\S+) \(", output, re.MULTILINE)


def failure_names(result, failed):
    names = sorted(set(failed))
    if result.returncode != 0 and not names:
        names = [f"(exit status {result.returncode})"]
    return names


def loose_pattern(text):
    """`text` whatever the spaces and line breaks between its words, and after an opening
    bracket, where a reflow may break a line."""
    words = [re.escape(word) for word in text.split()]
    return re.compile(r"\s+".join(words).replace(r"\(", r"\(\s*"))


def source_files(folder):
    for path in sorted(folder.rglob("*")):
        if path.is_file():
            try:
                yield path, path.read_text()
            except UnicodeDecodeError:
                continue


def locate(tree, mutation):
    """The mutation with the file and the exact text it has in the tree now, and None; or None
    and why it does not apply. See the module's description for where it is looked for."""
    path = tree / mutation.path
    text = path.read_text() if path.is_file() else None
    if text is not None:
        found = text.count(mutation.old)
        if found == 1:
            return mutation, None
        if found > 1:
            return None, f"its text is {found} times in {mutation.path}"
    pattern = loose_pattern(mutation.old)
    if text is not None:
        places = [(path, match[0]) for match in pattern.finditer(text)]
    else:
        places = []
    if not places:
        folder = tree.joinpath(*Path(mutation.path).parts[:2])
        places = [(other, match[0]) for other, other_text in source_files(folder)
                  for match in pattern.finditer(other_text)]
    if len(places) != 1:
        where = "no longer" if not places else f"{len(places)} times"
        gone = "" if text is not None else f" ({mutation.path} is gone)"
        return None, f"its text is {where} in {Path(mutation.path).parts[1]}/{gone}"
    found_path, found_text = places[0]
    return replace(mutation, path=found_path.relative_to(tree).as_posix(), old=found_text), None


def moved(mutation, located_mutation):
    return (located_mutation.path, located_mutation.old) != (mutation.path, mutation.old)


def apply(tree, mutation):
    """The file's text and the text with the mutation applied; for the latter, when the text to
    replace is not in the file exactly once, None and why."""
    path = tree / mutation.path
    if not path.is_file():
        return None, (None, f"{mutation.path} is gone")
    original = path.read_text()
    found = original.count(mutation.old)
    if found != 1:
        where = "no longer" if found == 0 else f"{found} times"
        return original, (None, f"its text is {where} in {mutation.path}")
    return original, (original.replace(mutation.old, mutation.new), None)


def located_all(tree, mutations, list_name):
    """Each mutation where it is now (see locate), or, for those that do not apply, as it is
    listed; and the list of those. Each moved or left out is reported with why."""
    result = []
    left_out = []
    for m in mutations:
        found, reason = locate(tree, m)
        if found is None:
            left_out.append(m)
            report(Outcome("does-not-apply", [f"{reason} ({list_name}:{m.line}): {m.old!r}"]), m)
            result.append(m)
            continue
        if moved(m, found):
            where = found.path if found.path != m.path else "its file, reflowed"
            report(Outcome("moved", [f"to {where} ({list_name}:{m.line})"]), m)
        result.append(found)
    return result, left_out


def update_list(path, listed, found):
    """Writes the mutation file again with the file and the text of each moved mutation as
    they are now (the '+' lines as they were)."""
    lines = path.read_text().splitlines()
    by_line = {m.line: (m, f) for m, f in zip(listed, found) if moved(m, f)}
    out = []
    at = 0
    while at < len(lines):
        raw = lines[at]
        at += 1
        if at not in by_line:
            out.append(raw)
            continue
        m, f = by_line[at]
        out.append(f"[{m.ident}] {f.path}" + (f" {m.layer}" if m.layer else ""))
        while at < len(lines) and lines[at][:1] == "-" and lines[at][1:2] in ("", " "):
            at += 1
        out.extend("- " + line for line in f.old.split("\n"))
    path.write_text("\n".join(out) + "\n")
    return len(by_line)


def try_mutation(suite, mutation):
    path = suite.scratch / mutation.path
    original, (mutated, reason) = apply(suite.scratch, mutation)
    if mutated is None:
        return Outcome("does-not-apply", [reason])
    suite.log_name = mutation.ident
    try:
        path.write_text(mutated)
        if suite.build().returncode != 0:
            return Outcome("no-build")
        failed = suite.test(mutation)
    finally:
        path.write_text(original)
    if failed is None:
        return Outcome("timeout")
    return Outcome("killed" if failed else "survived", failed)


PRINT_LOCK = threading.Lock()


def report(outcome, mutation, prefix=""):
    detail = ", ".join(outcome.killers[:4])
    if len(outcome.killers) > 4:
        detail += f" and {len(outcome.killers) - 4} more"
    with PRINT_LOCK:
        print(f"{outcome.status:14} {prefix}{mutation.ident:42} {detail}", flush=True)


def run_suite(suite, mutations, prefix=""):
    """Builds and tests the unchanged copy, then tries each mutation; each one's outcome."""
    suite.configure()
    built = suite.build()
    if built.returncode != 0:
        raise MutationError(f"{prefix}the unchanged tree does not build:\n" + built.stdout[-4000:])
    baseline = suite.test()
    if baseline:
        raise MutationError(f"{prefix}the unchanged tree already fails: {', '.join(baseline)}")
    if baseline is None:
        raise MutationError(f"{prefix}the unchanged tree's tests time out")
    outcomes = {}
    for m in mutations:
        outcomes[m.ident] = try_mutation(suite, m)
        report(outcomes[m.ident], m, prefix)
    # A last build puts the scratch copy's programs back to the unchanged sources.
    suite.build()
    return outcomes


def run_layers(args, mutations, left_out, held):
    """Each build's mutations in its own scratch copy, the builds side by side within the
    jobs; each mutation's outcome (the ones left out do not apply)."""
    wanted = set(args.layers.split(",")) if args.layers else {layer.name for layer in LAYERS}
    unknown = wanted - {layer.name for layer in LAYERS}
    if unknown:
        fail(f"no such layer: {', '.join(sorted(unknown))}")
    chosen = [m for m in mutations if layer_of(m).name in wanted]
    if not chosen:
        fail("no mutation is in the layers asked for")
    by_preset = {}
    for m in chosen:
        layers, picked = by_preset.setdefault(layer_of(m).preset, ([], []))
        if layer_of(m) not in layers:
            layers.append(layer_of(m))
        picked.append(m)
    # A serial build's tests take one job; the others share the rest, one at a time.
    serial = any(layer.serial for layers, _ in by_preset.values() for layer in layers)
    rest = max(1, args.jobs - 1) if serial and len(by_preset) > 1 else args.jobs
    jobs = Jobs(args.jobs)
    suites = []
    for preset, (layers, picked) in by_preset.items():
        scratch = args.scratch / preset
        held.enter_context(hold_scratch(scratch))
        sync_tree(scratch)
        share = 1 if all(layer.serial for layer in layers) else rest
        suites.append((PresetSuite(scratch, layers, jobs, share, args.timeout), picked))
    outcomes = {m.ident: Outcome("does-not-apply") for m in left_out if m in chosen}
    problems = []
    with concurrent.futures.ThreadPoolExecutor(len(suites)) as pool:
        futures = {pool.submit(run_suite, suite, [m for m in picked if m.ident not in outcomes],
                               f"{suite.name:8} "): suite
                   for suite, picked in suites}
        for future in concurrent.futures.as_completed(futures):
            try:
                outcomes.update(future.result())
            except MutationError as error:
                problems.append(str(error))
    # A build whose unchanged copy failed tried none of its mutations.
    for m in chosen:
        outcomes.setdefault(m.ident, Outcome("not-tried"))
    return chosen, outcomes, problems


def summary(mutations, outcomes, layered, uncaught):
    """Each layer's count of each outcome, then the faults the tests did not catch."""
    rows = {}
    for m in mutations:
        row = rows.setdefault(layer_of(m).name if layered else "core", {})
        status = outcomes[m.ident].status
        row[status] = row.get(status, 0) + 1
    for name, row in rows.items():
        total = sum(row.values())
        print(f"{name:13} {total:4} faults: " +
              ", ".join(f"{n} {s}" for s, n in sorted(row.items())))
    for m in mutations:
        if outcomes[m.ident].status in uncaught:
            print(f"  {outcomes[m.ident].status:14} {m.ident} ({m.path})")


def generate(args):
    """Writes the faults made by operator over the list's folders, less the equivalent ones,
    as a mutation file in the scratch folder; its path. With --list, tells the equivalent
    mutations of those folders that match no line of the code any more."""
    kind = "front-ends" if args.front_ends else "shared" if args.shared else "core"
    folders = GENERATED_FOLDERS[kind]
    blocks = operators.generated_faults(ROOT, folders)
    equivalents = [m for m in parse_mutations(EQUIVALENTS)
                   if any(m.path.startswith(folder + "/") for folder in folders)]
    kept = operators.without_equivalents(blocks, equivalents)
    if args.list:
        stale = operators.stale_equivalents(blocks, equivalents)
        for m in stale:
            report(Outcome("does-not-apply", [f"matches no generated fault "
                                              f"({EQUIVALENTS.name}:{m.line})"]), m)
        print(f"{len(blocks)} generated faults in {', '.join(folders)}, "
              f"{len(blocks) - len(kept)} of them equivalent")
    # In build/, which the copying of the tree leaves alone.
    path = args.scratch / "build" / f"generated_{kind.replace('-', '_')}_mutations.txt"
    operators.write_list(kept, path)
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--mutations", type=Path, help="the mutation file (default: "
                        "core_mutations.txt, front_end_mutations.txt with --front-ends, "
                        "shared_mutations.txt with --shared)")
    parser.add_argument("--only", default="", help="run the mutations whose id contains this")
    parser.add_argument("--ctest", action="store_true", help="run the whole native suite")
    parser.add_argument("--golden", action="store_true", help="run the golden sessions alone")
    parser.add_argument("--front-ends", action="store_true",
                        help="the renderer's and the front ends' faults, each against its build")
    parser.add_argument("--shared", action="store_true",
                        help="the faults of the table's store and of what the front ends share, "
                        "each against the builds that use it")
    parser.add_argument("--layers", default="", help="with --front-ends or --shared: some of "
                        + ",".join(l.name for l in LAYERS))
    parser.add_argument("--scratch", type=Path, default=ROOT / "build" / "mutants")
    parser.add_argument("-j", "--jobs", type=int, default=None,
                        help="parallel jobs of a build and its tests (8; with --front-ends or "
                        "--shared 4, all the builds together)")
    parser.add_argument("--timeout", type=int, default=None,
                        help="seconds per test (60, or 300 with --front-ends or --shared)")
    parser.add_argument("--generate", action="store_true",
                        help="the faults made by operator over the code, less the equivalent ones")
    parser.add_argument("--list", action="store_true", help="only check that every line exists")
    parser.add_argument("--update", action="store_true",
                        help="with --list: write the moved mutations into the list as they are now")
    args = parser.parse_args()
    if args.front_ends and args.shared:
        fail("--front-ends and --shared are two lists: one at a time")
    layered = args.front_ends or args.shared
    if layered and (args.ctest or args.golden):
        fail("--front-ends and --shared run each build's own tests: no --ctest or --golden")
    if args.layers and not layered:
        fail("--layers needs --front-ends or --shared")
    default_list = ("front_end_mutations.txt" if args.front_ends else
                    "shared_mutations.txt" if args.shared else "core_mutations.txt")
    args.mutations = args.mutations or Path(__file__).with_name(default_list)
    if args.generate:
        if args.update:
            fail("--generate makes its faults from the code: there is no list to update")
        args.mutations = generate(args)
    uncaught = UNCAUGHT_GENERATED if args.generate else UNCAUGHT
    args.jobs = args.jobs or (4 if layered else 8)
    args.timeout = args.timeout or (300 if layered else 60)

    listed = [m for m in parse_mutations(args.mutations) if args.only in m.ident]
    if not listed:
        fail(f"no mutation matches {args.only!r}")
    if args.update and not args.list:
        fail("--update goes with --list")
    # Found in the worktree's own sources: the scratch copies are made from them.
    mutations, left_out = located_all(ROOT, listed, args.mutations.name)
    if layered:
        for m in mutations:
            layer_of(m)
    if args.list:
        shifted = sum(moved(m, f) for m, f in zip(listed, mutations))
        print(f"{len(mutations) - len(left_out)} of {len(mutations)} mutations apply, "
              f"{shifted} of them moved")
        if args.update and shifted:
            update_list(args.mutations, listed, mutations)
            print(f"{args.mutations.name}: {shifted} moved mutations written as they are now")
        return 1 if left_out else 0

    started = time.monotonic()
    # Each scratch copy in use is kept from other runs until this one ends.
    held = contextlib.ExitStack()
    if layered:
        mutations, outcomes, problems = run_layers(args, mutations, left_out, held)
    else:
        held.enter_context(hold_scratch(args.scratch))
        sync_tree(args.scratch)
        kind = "ctest" if args.ctest else "golden" if args.golden else "core"
        outcomes = {m.ident: Outcome("does-not-apply") for m in left_out}
        # A generated fault the core's tests miss is tried against the golden sessions, then
        # against the whole native suite: the net is all of them.
        kinds = [kind] + (["golden", "ctest"] if args.generate and kind == "core" else [])
        left = [m for m in mutations if m.ident not in outcomes]
        try:
            for tried in kinds:
                if not left:
                    break
                outcomes.update(run_suite(Suite(args.scratch, tried, args.jobs, args.timeout),
                                          left, f"{tried:7} "))
                left = [m for m in left if outcomes[m.ident].status == "survived"]
        except MutationError as error:
            fail(str(error))
        problems = []
    summary(mutations, outcomes, layered, uncaught)
    print(f"{len(mutations)} faults in {(time.monotonic() - started) / 60:.1f} minutes")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 2
    return 1 if any(o.status in uncaught for o in outcomes.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
