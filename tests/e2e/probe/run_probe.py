#!/usr/bin/env python3
"""Runs cadhost on the probe's scripts and checks what they print against the expected tables.

Each case is a script NAME.scr with its expected digest NAME.expected beside it (README.md says
what a digest holds). The runs share one scratch folder, in the order of CASES, so a later script
opens what an earlier one saved. Exit status 0 when every digest matches and every check holds.
"""

import argparse
import difflib
import pathlib
import re
import shutil
import subprocess
import sys

# The scripts in the order they run, each in a cadhost of its own with the probe's module folder
# (a script loads the module itself where it wants it).
CASES = ["edits", "polyline", "keep-save", "keep-without", "keep-whole"]

# Commands that change nothing (the probe's own read-outs) and those that undo.
READ_OUTS = {"PROBECALLS", "PROBEDUMP"}
UNDOS = {"U", "UNDO"}
# Commands whose printed result the digest keeps (what follows their prompts).
PRINTING = {"LIST"}


def digest(output):
    """The digest of cadhost's output: each command or directive echoed, what LIST printed (its
    prompts left out), each calls block, each dump block. A dump that equals the dump before the last command (the probe's read-outs and
    undos aside) is shown as "dump: unchanged by COMMAND"; right after U or UNDO it must equal the
    dump before the command undone, else it is a failure. Returns the digest lines, the dumps in
    order and the undo failures."""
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
        elif line in ("[calls]", "[dump]"):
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
                    result.append("dump:")
                    result.extend("  " + entry for entry in block)
                last_dump = block
                undone = None
        elif printing and line.strip() and not line.endswith(": ") and not re.fullmatch(r"\d+ found", line):
            result.append("  " + line)
        i += 1
    return result, dumps, failures


def run(args, name):
    script = args.work / (name + ".scr")
    shutil.copyfile(args.cases / (name + ".scr"), script)
    command = [str(args.cadhost), "--modules", str(args.modules), "--project", str(args.work), "--script",
               str(script)]
    # Paths a command is given (DXFOUT's file) are taken from the current folder: the scratch one.
    done = subprocess.run(command, capture_output=True, text=True, cwd=args.work)
    (args.work / (name + ".out")).write_text(done.stdout)
    if done.returncode != 0:
        raise SystemExit("%s.scr failed (%d):\n%s\n%s" % (name, done.returncode, done.stdout, done.stderr))
    return digest(done.stdout)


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
        expected_path = args.cases / (name + ".expected")
        if args.update:
            expected_path.write_text(actual)
        expected = expected_path.read_text() if expected_path.exists() else ""
        if actual != expected:
            diff = difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                        name + ".expected", name + ".digest")
            problems.append("%s: the digest differs from the expected one:\n%s" % (name, "".join(diff)))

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
