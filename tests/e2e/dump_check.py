#!/usr/bin/env python3
"""Runs cadhost on a script and compares the drawing dumps it prints with an expected file.

cadhost's `(dump)` directive prints the canonical listing of the current drawing between the lines
`[dump]` and `[end dump]` (host/cadhost/README.md). This helper keeps those blocks, in order, and
compares them with the expected file, printing a unified diff when they differ. Runners import
`run_cadhost`, `dumps`, `compare` and `compare_dumps`, and read single facts from a dump with
`parse`; run as a program it checks one script:

    dump_check.py --cadhost CADHOST --modules DIR --work DIR --script FILE --expected FILE [--update]

Exit status 0 when the dumps match (or were written with --update), 1 otherwise.
"""

import argparse
import difflib
import pathlib
import re
import shutil
import subprocess
import sys

BEGIN, END = "[dump]", "[end dump]"


def run_cadhost(cadhost, modules, work, script):
    """Runs the script (copied into the scratch folder `work`, which is the project and current
    folder) and returns cadhost's standard output; a failed run raises SystemExit with its output."""
    work = pathlib.Path(work)
    work.mkdir(parents=True, exist_ok=True)
    copy = work / pathlib.Path(script).name
    if pathlib.Path(script).resolve() != copy.resolve():
        shutil.copyfile(script, copy)
    command = [str(cadhost), "--modules", str(modules), "--project", str(work), "--script", str(copy)]
    done = subprocess.run(command, capture_output=True, text=True, cwd=work)
    if done.returncode != 0:
        raise SystemExit("%s failed (%d):\n%s\n%s" % (copy.name, done.returncode, done.stdout, done.stderr))
    return done.stdout


def dumps(output):
    """The dump blocks of cadhost's output, in order, each a list of its lines (markers left out)."""
    blocks, block = [], None
    for line in output.splitlines():
        if line == BEGIN:
            block = []
        elif line == END and block is not None:
            blocks.append(block)
            block = None
        elif block is not None:
            block.append(line)
    return blocks


# One item of a dump line: a group code, "=", and a quoted text (blanks kept) or a bare value.
ITEM = re.compile(r'(-?\d+)=("[^"]*"|\S+)')


class Entry:
    """One line of a dump: an object with its handle, class, name (for a dictionary entry, else
    None), its items and extended data as (code, value) pairs in order (texts without their quotes),
    its line with and without the handle (`line`, `body`), and the entries indented below it."""

    def __init__(self, line):
        self.line = line = line.strip()
        self.name = None
        if line.startswith('"'):
            self.name, _, line = line[1:].partition('" ')
        head, _, rest = line.partition(":")
        self.handle, _, self.kind = head.partition(" ")
        # The line without its handle, to compare an object with one saved and read again.
        self.body = line[len(self.handle):].lstrip()
        own, _, xdata = rest.partition(" xdata:")
        self.items, self.xdata = pairs(own), pairs(xdata)
        self.entries = []

    def __repr__(self):
        return self.line

    def values(self, code):
        """The values of the items with that group code, in order."""
        return [value for item_code, value in self.items if item_code == code]

    def counted(self, which):
        """The values of a list the entry's class lists after its own items as a count (90) and that
        many values: the list whose count is the entry's 90 numbered `which` (0 the first, -1 the
        last); None when the entry has no such count."""
        counts = [index for index, (code, _) in enumerate(self.items) if code == 90]
        if not -len(counts) <= which < len(counts):
            return None
        at = counts[which]
        return [value for _, value in self.items[at + 1:at + 1 + int(self.items[at][1])]]

    def vertices(self):
        """A polyline's vertices: as many of its points (code 10) as its vertex count (90) gives,
        before the points a class of its own lists after them."""
        count = self.values(90)
        return self.values(10)[:int(count[0])] if count else []


def pairs(text):
    return [(int(code), value[1:-1] if value.startswith('"') else value) for code, value in ITEM.findall(text)]


def parse(block):
    """A dump block as {heading: [Entry]}: "model space", "paper space", each table by its class,
    "named objects"; an entry's indented lines are its `entries`."""
    sections, heading, stack = {}, None, []
    for line in block:
        depth = (len(line) - len(line.lstrip(" "))) // 2
        if depth == 0:
            heading, stack = line, []
            sections[heading] = []
            continue
        entry = Entry(line)
        del stack[depth - 1:]
        (stack[-1].entries if stack else sections[heading]).append(entry)
        stack.append(entry)
    return sections


def dump_text(blocks):
    """The blocks as the expected file holds them: each between its markers."""
    return "".join("%s\n%s%s\n" % (BEGIN, "".join(line + "\n" for line in block), END) for block in blocks)


def compare(actual, expected_path, update=False):
    """Compares the text with the expected file; returns None when they match, else a unified diff.
    With `update` the text is written over the expected file instead."""
    expected_path = pathlib.Path(expected_path)
    if update:
        expected_path.write_text(actual)
    expected = expected_path.read_text() if expected_path.exists() else ""
    if actual == expected:
        return None
    return "".join(difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                        str(expected_path), "actual"))


def compare_dumps(output, expected_path, update=False):
    """Compares the dump blocks of cadhost's output with the expected file, as `compare` does; an
    output without dumps matches when there is no expected file (and writes none)."""
    blocks = dumps(output)
    if not blocks and not pathlib.Path(expected_path).exists():
        return None
    return compare(dump_text(blocks), expected_path, update)


def main():
    parser = argparse.ArgumentParser()
    for option in ("cadhost", "modules", "work", "script", "expected"):
        parser.add_argument("--" + option, type=pathlib.Path, required=True)
    parser.add_argument("--update", action="store_true", help="write the dumps over the expected file")
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    output = run_cadhost(args.cadhost.resolve(), args.modules.resolve(), args.work.resolve(), args.script.resolve())
    difference = compare_dumps(output, args.expected, args.update)
    if difference:
        print(difference)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
