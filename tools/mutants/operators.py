"""One-line faults made by operator over the code, for mutate.py --generate: each relational,
logical and arithmetic operator turned into its neighbour, each whole number one greater, each
truth value turned round, each negation dropped and each plain statement deleted, one at a time,
on every line of code of the folders asked for. The faults come out as a mutation file's
blocks, each line's text taken from the code as it is now, so that they always apply; the ones
listed in equivalent_mutations.txt (the same blocks, each with why no test can tell it from the
code) are left out.

The code is C++ formatted by clang-format, which puts one space on each side of a binary
operator: that space tells `a < b` from a template's `vector<int>`, and `a - b` from `-1`."""

import re
from pathlib import Path

SOURCE_SUFFIXES = (".h", ".cpp")

# (name, pattern, replacement): a binary operator stands between spaces.
BINARY = [
    ("less-or-equal", " < ", " <= "),
    ("less", " <= ", " < "),
    ("greater-or-equal", " > ", " >= "),
    ("greater", " >= ", " > "),
    ("not-equal", " == ", " != "),
    ("equal", " != ", " == "),
    ("or", " && ", " || "),
    ("and", " || ", " && "),
    ("minus", " + ", " - "),
    ("plus", " - ", " + "),
    ("divided", " * ", " / "),
    ("times", " / ", " * "),
    ("minus-assign", " += ", " -= "),
    ("plus-assign", " -= ", " += "),
]
WORDS = [("false", re.compile(r"\btrue\b"), "false"), ("true", re.compile(r"\bfalse\b"), "true")]
# A whole number in code: not part of a name, a hex number's digits or a decimal fraction.
NUMBER = re.compile(r"(?<![\w.])(\d+)([uU]?)(?![\w.'])")
NEGATION = re.compile(r"!(?=[\w(])")
# A line that is a statement of its own: a call or an assignment, not a declaration (which
# would not build without its name), a return, a jump or a closing of a list.
STATEMENT = re.compile(r"^[\w.\->\[\]]+(\(.*\)| [+\-*/|&]?= .*);$")


def code_spans(line):
    """The parts of a line that are code, as (start, end): outside string and character
    literals and before a comment."""
    spans = []
    start = 0
    at = 0
    while at < len(line):
        char = line[at]
        if line.startswith("//", at):
            break
        if char in "\"'":
            spans.append((start, at))
            at += 1
            while at < len(line) and line[at] != char:
                at += 2 if line[at] == "\\" else 1
            start = at + 1
        at += 1
    spans.append((start, min(at, len(line))))
    return [(a, b) for a, b in spans if b > a]


def in_code(spans, start, end):
    return any(a <= start and end <= b for a, b in spans)


def line_faults(line):
    """(operator, faulty line) for each fault of one line of code."""
    stripped = line.strip()
    if not stripped or stripped.startswith(("#", "//", "/*", "*", "static_assert")):
        return []
    spans = code_spans(line)
    faults = []
    for name, old, new in BINARY:
        for match in re.finditer(re.escape(old), line):
            if in_code(spans, match.start(), match.end()):
                faults.append((name, line[:match.start()] + new + line[match.end():]))
    for name, pattern, new in WORDS:
        for match in pattern.finditer(line):
            if in_code(spans, match.start(), match.end()):
                faults.append((name, line[:match.start()] + new + line[match.end():]))
    for match in NUMBER.finditer(line):
        if in_code(spans, match.start(), match.end()):
            bigger = str(int(match[1]) + 1) + match[2]
            faults.append(("one-more", line[:match.start()] + bigger + line[match.end():]))
    for match in NEGATION.finditer(line):
        if in_code(spans, match.start(), match.end()) and line[match.start() + 1] != "=":
            faults.append(("not-negated", line[:match.start()] + line[match.end():]))
    if STATEMENT.match(stripped) and not stripped.startswith(("return", "break", "continue")):
        faults.append(("deleted", ""))
    return faults


def unique_piece(lines, index):
    """The shortest piece ending with line `index` that stands once in the file: the line's
    text without its indentation, with as many whole lines before it as that needs. None when
    even the whole file before it does not make it unique."""
    text = "\n".join(lines)
    for first in range(index, -1, -1):
        piece = "\n".join([lines[first].strip()] + lines[first + 1:index + 1])
        if text.count(piece) == 1:
            return first, piece
    return None


def file_faults(root, path):
    """The blocks of the faults of one file: dicts of id, path, old and new text."""
    relative = path.relative_to(root).as_posix()
    lines = path.read_text().splitlines()
    blocks = []
    in_comment = False
    for index, line in enumerate(lines):
        stripped = line.strip()
        if in_comment or stripped.startswith("/*"):
            in_comment = "*/" not in stripped
            continue
        faults = line_faults(line)
        if not faults:
            continue
        found = unique_piece(lines, index)
        if found is None:
            continue
        first, piece = found
        before = piece.rsplit("\n", 1)[0] + "\n" if first < index else ""
        counts = {}
        for name, faulty in faults:
            counts[name] = counts.get(name, 0) + 1
            if first < index:
                new = before + faulty
            else:
                new = faulty.strip()
            blocks.append({"id": f"{relative}:{index + 1}:{name}.{counts[name]}",
                           "path": relative, "old": piece, "new": new})
    return blocks


def generated_faults(root, folders):
    """The faults of every source file in the folders (paths relative to `root`)."""
    blocks = []
    for folder in folders:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                blocks.extend(file_faults(root, path))
    return blocks


def normal(text):
    return " ".join(text.split())


def without_equivalents(blocks, equivalents):
    """The blocks less those whose change an equivalent mutation names (the same text turned
    into the same text, whatever the spaces, in the same top folder)."""
    known = {(Path(m.path).parts[:2], normal(m.old), normal(m.new)) for m in equivalents}
    return [b for b in blocks
            if (Path(b["path"]).parts[:2], normal(b["old"]), normal(b["new"])) not in known]


def stale_equivalents(blocks, equivalents):
    """The equivalent mutations that match none of the blocks: their line was changed."""
    made = {(Path(b["path"]).parts[:2], normal(b["old"]), normal(b["new"])) for b in blocks}
    return [m for m in equivalents
            if (Path(m.path).parts[:2], normal(m.old), normal(m.new)) not in made]


def write_list(blocks, path):
    """The blocks as a mutation file."""
    out = ["# Made by mutate.py --generate from the code as it is: do not edit."]
    for b in blocks:
        out.append("")
        out.append(f"[{b['id']}] {b['path']}")
        out.extend("- " + line for line in b["old"].split("\n"))
        # A deleted line ends the new text with an empty line: "+" alone.
        out.extend("+ " + line if line else "+" for line in b["new"].split("\n"))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(out) + "\n")
