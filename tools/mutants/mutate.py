#!/usr/bin/env python3
"""Breaks the game's rules on purpose, one small fault at a time, and reports each fault that no
test notices.

The faults are listed in a mutation file (core_mutations.txt beside this script by default).
Each one changes one line of a source file, found by its text (with neighbouring lines where
the text alone is not unique). The tree, with any uncommitted changes, is copied
to a scratch folder (build/mutants/ of the worktree by default, kept between runs so rebuilds are
incremental); there each fault is applied alone, the test program rebuilt and run, and the file
restored. The worktree itself is never touched.

    tools/mutants/mutate.py                 every fault against the core's unit tests
    tools/mutants/mutate.py --only ghost.   the faults whose id contains "ghost."
    tools/mutants/mutate.py --ctest         against the whole native test suite instead
    tools/mutants/mutate.py --golden        against the golden sessions alone

Exit status 0 when every fault was caught (a test failed or hung), 1 when one survived, went
stale (its line is no longer in the source) or does not build, 2 on a usage or build problem.
"""

import argparse
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CORE_TEST_TARGET = "glomper_core_tests"
CORE_TEST_PROGRAM = Path("build/native/tests/core") / CORE_TEST_TARGET
REPLAY_TARGET = "glomper-replay"
REPLAY_PROGRAM = Path("build/native/src/headless") / REPLAY_TARGET


@dataclass
class Mutation:
    ident: str
    path: str
    old: str
    new: str
    line: int  # line of the mutation file, for messages


@dataclass
class Outcome:
    status: str  # killed, survived, stale, no-build, timeout
    killers: list = field(default_factory=list)


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def parse_mutations(path):
    """Blocks of '[id] source-path', then '- ' lines (the text to find, exactly once: the first
    line may be part of a line, the others are whole lines) and '+ ' lines (what it becomes; a
    single '+' alone deletes it)."""
    blocks = []
    for number, raw in enumerate(path.read_text().splitlines(), 1):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        heading = re.fullmatch(r"\[([^\]]+)\]\s+(\S+)\s*", raw)
        if heading:
            blocks.append({"id": heading[1], "path": heading[2], "line": number, "-": [], "+": []})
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
                                  b["line"]))
    idents = [m.ident for m in mutations]
    doubled = {i for i in idents if idents.count(i) > 1}
    if doubled:
        fail(f"{path}: ids used twice: {', '.join(sorted(doubled))}")
    return mutations


def run(command, cwd, timeout=None):
    return subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=timeout)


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
        shutil.copy2(source, target)
    # Sources deleted from the tree must not linger in the copy's build.
    for path in scratch.rglob("*"):
        relative = path.relative_to(scratch).as_posix()
        if relative.startswith("build/") or not path.is_file():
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
            fail("configuring the scratch copy failed:\n" + result.stdout)

    def build(self):
        command = ["cmake", "--build", "--preset", "native", f"-j{self.jobs}"]
        if self.kind != "ctest":
            command += ["--target", REPLAY_TARGET if self.kind == "golden" else CORE_TEST_TARGET]
        return run(command, self.scratch)

    def test(self):
        """The names of the failed tests, or None when the run took too long."""
        try:
            if self.kind == "ctest":
                result = run(["ctest", "--preset", "native", f"-j{self.jobs}",
                              "--timeout", str(self.timeout)], self.scratch, self.timeout * 4)
                failed = re.findall(r"^\s*\d+ - (\S+) \(", result.stdout, re.MULTILINE)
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
        names = sorted(set(failed))
        if result.returncode != 0 and not names:
            names = [f"(exit status {result.returncode})"]
        return names


def apply(scratch, mutation):
    """The file's text and the text with the mutation applied; None for the latter when the text
    to replace is not in the file exactly once."""
    path = scratch / mutation.path
    if not path.is_file():
        return None, None
    original = path.read_text()
    if original.count(mutation.old) != 1:
        return original, None
    return original, original.replace(mutation.old, mutation.new)


def try_mutation(suite, mutation):
    path = suite.scratch / mutation.path
    original, mutated = apply(suite.scratch, mutation)
    if mutated is None:
        return Outcome("stale")
    try:
        path.write_text(mutated)
        if suite.build().returncode != 0:
            return Outcome("no-build")
        failed = suite.test()
    finally:
        path.write_text(original)
    if failed is None:
        return Outcome("timeout")
    return Outcome("killed" if failed else "survived", failed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--mutations", type=Path,
                        default=Path(__file__).with_name("core_mutations.txt"))
    parser.add_argument("--only", default="", help="run the mutations whose id contains this")
    parser.add_argument("--ctest", action="store_true", help="run the whole native suite")
    parser.add_argument("--golden", action="store_true", help="run the golden sessions alone")
    parser.add_argument("--scratch", type=Path, default=ROOT / "build" / "mutants")
    parser.add_argument("-j", "--jobs", type=int, default=8)
    parser.add_argument("--timeout", type=int, default=60, help="seconds per test run")
    parser.add_argument("--list", action="store_true", help="only check that every line exists")
    args = parser.parse_args()

    mutations = [m for m in parse_mutations(args.mutations) if args.only in m.ident]
    if not mutations:
        fail(f"no mutation matches {args.only!r}")
    args.scratch.mkdir(parents=True, exist_ok=True)
    sync_tree(args.scratch)
    if args.list:
        stale = [m for m in mutations if apply(args.scratch, m)[1] is None]
        for m in stale:
            print(f"stale  {m.ident}  {m.path}: {m.old!r} ({args.mutations.name}:{m.line})")
        print(f"{len(mutations) - len(stale)} of {len(mutations)} mutations apply")
        return 1 if stale else 0

    kind = "ctest" if args.ctest else "golden" if args.golden else "core"
    suite = Suite(args.scratch, kind, args.jobs, args.timeout)
    suite.configure()
    built = suite.build()
    if built.returncode != 0:
        fail("the unchanged tree does not build:\n" + built.stdout[-4000:])
    baseline = suite.test()
    if baseline:
        fail(f"the unchanged tree already fails: {', '.join(baseline)}")
    if baseline is None:
        fail("the unchanged tree's tests time out")

    counts = {}
    for m in mutations:
        outcome = try_mutation(suite, m)
        counts[outcome.status] = counts.get(outcome.status, 0) + 1
        detail = ", ".join(outcome.killers[:4])
        if len(outcome.killers) > 4:
            detail += f" and {len(outcome.killers) - 4} more"
        print(f"{outcome.status:8} {m.ident:42} {detail}", flush=True)
    # A last build puts the scratch copy's programs back to the unchanged sources.
    suite.build()
    print(", ".join(f"{n} {s}" for s, n in sorted(counts.items())))
    return 1 if any(counts.get(s) for s in ("survived", "stale", "no-build")) else 0


if __name__ == "__main__":
    sys.exit(main())
