#!/usr/bin/env python3
"""Checks what a number-line or room-line script left behind: its transcript (the drawing dumps
against NAME.expected beside this file), the settings file of its installation and the workbook in
its project folder (read back with openpyxl, cell by cell).
Usage: check_lines.py NAME ROOT [--update]; with --update the dumps are written over the expected
file instead of compared; exits 1 with the differences."""

import os
import sys

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import dump_check  # noqa: E402  (the shared helper one folder up)

NAME, ROOT = sys.argv[1], sys.argv[2]
UPDATE = "--update" in sys.argv[3:]
PROJECT = os.path.join(ROOT, "project")
failures = []


def expect(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}:\n  got      {actual!r}\n  expected {expected!r}")


def transcript():
    with open(os.path.join(ROOT, "transcript.txt"), encoding="utf-8") as f:
        return f.read()


def transcript_lines(prefix):
    return [line for line in transcript().splitlines() if line.startswith(prefix)]


def check_dumps():
    """The dumps against the expected file; each dump's model space, an entry per line."""
    output = transcript()
    difference = dump_check.compare_dumps(output, os.path.join(HERE, NAME + ".expected"), UPDATE)
    if difference:
        failures.append(f"the dumps differ from the expected ones:\n{difference}")
    return [[entry.line for entry in dump_check.parse(block)["model space"]] for block in dump_check.dumps(output)]


def settings(section):
    """The keys of the section in file order, with their values."""
    found, current = [], None
    with open(os.path.join(ROOT, "app", "KORVA.ini"), encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("["):
                current = line.strip("[]")
            elif current == section and "=" in line:
                found.append(tuple(line.split("=", 1)))
    return dict(found), len(found)


def shown(value):
    """A cell as the user reads it: the spreadsheet application takes a text of digits as a number."""
    if value is None:
        return ""
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return str(value)


def sheet_rows(book, name):
    if name not in book.sheetnames:
        return f"no sheet {name}"
    return [[shown(cell) for cell in row] for row in book[name].iter_rows(values_only=True)]


def workbooks():
    return sorted(f for f in os.listdir(PROJECT) if f.endswith(".xlsx"))


if NAME == "dialog":
    # The number line's records (dialog.expected): ##F/A区/#房间/B/1, 5F/A区/#房间/A/2, ##F/A区/#房间/B/3.
    saved, reopened = check_dumps()
    expect("the line after reopening", reopened, saved)
    values, count = settings("FNUMLINE")
    expect("saved defaults", (values, count),
           ({"LW": "0.000000", "LC": "1", "TC": "1", "TS": "", "SN": "1", "SXN": "0", "RT": "0", "SR": "0",
             "SF": "0", "SL": "1", "txth": "300.00"}, 11))
    expect("workbooks", workbooks(), ["Book1.xlsx"])
    book = openpyxl.load_workbook(os.path.join(PROJECT, "Book1.xlsx"))
    expect("sheet 竖基本数据", sheet_rows(book, "竖基本数据"), [
        ["'序号'", "楼层", "分区", "房间", "名称", "数量"],
        ["1", "##F", "A区", "#房间", "B", "1"],
        ["2", "##F", "A区", "#房间", "A", "1"],
        ["3", "##F", "A区", "#房间", "B", "1"],
    ])
    expect("sheet 横基本数据", sheet_rows(book, "横基本数据"), [
        ["'序号'", "楼层", "分区", "房间", "A", "B"],
        ["1", "##F", "A区", "#房间", "", "1"],
        ["2", "##F", "A区", "#房间", "1", ""],
        ["3", "##F", "A区", "#房间", "", "1"],
    ])
    expect("scratch database", os.path.exists(os.path.join(ROOT, "app", "arx", "kqtemp.db")), False)
elif NAME == "menu":
    expect("queued commands that ran", transcript_lines("kqdraw"), ["kqdrawfyc ran", "kqdrawRyc ran"])
    # The lines' records (menu.expected): the first ##F/A区/#房间/Z/1, ##F/A区/#房间/A/2,
    # ##F/A区/#房间/B/3; the second ##F/A区/#房间/B/, ##F/A区/#房间/A/, ##F/A区/#房间/B/.
    check_dumps()
elif NAME == "room":
    # The room line kept (room.expected): 1F//房间1//, 1F//房间2//, 1F//房间3//.
    kept, reopened = check_dumps()
    expect("the line after reopening", reopened, kept)
    values, count = settings("FROOMLINE")
    expect("saved defaults", (values, count),
           ({"LW": "0.000000", "LC": "1", "TC": "1", "TS": "", "SN": "1", "SXN": "0", "RT": "0", "SR": "1",
             "SF": "0", "SL": "1"}, 10))
    expect("workbooks", workbooks(), [])
else:
    failures.append(f"unknown script {NAME}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
