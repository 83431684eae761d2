#!/usr/bin/env python3
"""Runs cadhost on the probe's scripts and checks what they print against the expected tables.

Each case is a script NAME.scr with its expected digest NAME.expected beside it (README.md says
what a digest holds). The runs share one scratch folder, in the order of CASES, so a later script
opens what an earlier one saved. Exit status 0 when every digest matches and every check holds.
"""

import argparse
import pathlib
import re
import shutil
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import dump_check  # noqa: E402  (the shared helper one folder up)

# The scripts in the order they run, each in a cadhost of its own with the probe's module folder
# (a script loads the module itself where it wants it).
CASES = ["edits", "polyline", "keep-save", "keep-without", "keep-whole"]

# Commands that change nothing (the probe's read-out and the host's dump) and those that undo.
READ_OUTS = {"PROBECALLS", "(DUMP)"}
UNDOS = {"U", "UNDO"}
# Commands whose printed result the digest keeps (what follows their prompts).
PRINTING = {"LIST"}


def digest(output):
    """The digest of cadhost's output: each command or directive echoed, what LIST printed (its
    prompts left out), each calls block, each dump. The first dump of a run is shown whole; a later
    one as the lines it drops (-) and adds (+) against the dump before it. A dump that equals the
    dump before the last command (the read-outs and undos aside) is shown as "dump: unchanged by
    COMMAND"; right after U or UNDO it must equal the dump before the command undone, else it is a
    failure. Returns the digest lines, the dumps in order and the undo failures."""
    lines = output.splitlines()
    result, dumps, failures = [], [], []
    last_dump = None
    before = None  # (command, the dump before it) of the last command that may change the drawing
    undone = None  # that pair when an undo ran since
    printing = False  # whether the lines that follow are a printing command's result
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("Command: "):
            command = line[len("Command: "):]
            result.append("> " + command)
            name = command.upper()
            printing = name in PRINTING
            if printing:
                result.append("printed:")
            if name in UNDOS:
                undone = before
            elif name not in READ_OUTS:
                before = (command, last_dump)
                undone = None
        elif line in ("[calls]", dump_check.BEGIN):
            end = "[end " + line[1:]
            block = []
            i += 1
            while i < len(lines) and lines[i] != end:
                block.append(lines[i])
                i += 1
            if line == "[calls]":
                result.append("calls:")
                result.extend("  " + entry for entry in block)
            else:
                dumps.append(block)
                reference = undone or before
                if reference and reference[1] == block:
                    result.append("dump: %s %s" % ("as before" if undone else "unchanged by", reference[0]))
                else:
                    if undone:
                        failures.append("the dump after undoing %s differs from the dump before it" % undone[0])
                    result.extend(dump_lines(last_dump, block))
                last_dump = block
                undone = None
        elif printing and line.strip() and not line.endswith(": ") and not re.fullmatch(r"\d+ found", line):
            result.append("  " + line)
        i += 1
    return result, dumps, failures


def dump_lines(previous, block):
    """A dump in the digest: whole when it is the run's first, else its changes against `previous`."""
    if previous is None:
        return ["dump:"] + ["  " + entry for entry in block]
    kept = set(previous) & set(block)
    return (["dump changed:"] + ["  - " + entry for entry in previous if entry not in kept] +
            ["  + " + entry for entry in block if entry not in kept])


def run(args, name):
    # Paths a command is given (DXFOUT's file) are taken from the current folder: the scratch one.
    output = dump_check.run_cadhost(args.cadhost, args.modules, args.work, args.cases / (name + ".scr"))
    (args.work / (name + ".out")).write_text(output)
    return digest(output)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cadhost", type=pathlib.Path, required=True)
    parser.add_argument("--modules", type=pathlib.Path, required=True)
    parser.add_argument("--cases", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    parser.add_argument("--update", action="store_true",
                        help="write each digest over its expected table instead of comparing")
    args = parser.parse_args()
    for folder in ("cadhost", "modules", "cases", "work"):
        setattr(args, folder, getattr(args, folder).resolve())
    shutil.rmtree(args.work, ignore_errors=True)
    args.work.mkdir(parents=True)

    problems = []
    dumps = {}
    for name in CASES:
        lines, dumps[name], failures = run(args, name)
        problems.extend("%s: %s" % (name, failure) for failure in failures)
        actual = "\n".join(lines) + "\n"
        (args.work / (name + ".digest")).write_text(actual)
        difference = dump_check.compare(actual, args.cases / (name + ".expected"), args.update)
        if difference:
            problems.append("%s: the digest differs from the expected one:\n%s" % (name, difference))

    # Saved without the module, the drawing is the same file; with the module back it is whole.
    saved = (args.work / "with-module.dwg").read_bytes()
    if (args.work / "without-module.dwg").read_bytes() != saved:
        problems.append("the drawing saved without the module differs from the one saved with it")
    if dumps["keep-whole"][-1:] != dumps["keep-save"][-1:]:
        problems.append("the drawing opened with the module again dumps differently from the one saved")

    if problems:
        print("\n\n".join(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
