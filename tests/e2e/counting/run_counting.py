#!/usr/bin/env python3
"""Runs the counting-line scripts with cadhost in fresh project folders and checks what they print,
the drawing dumps against NAME.expected, the settings they leave and the statistics workbook they
write (read back with openpyxl).

Arguments: cadhost, the module folder, this folder (the scripts), a scratch folder, and `--update`
to write the dumps over the expected files instead of comparing."""

import glob
import os
import shutil
import subprocess
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import dump_check  # noqa: E402  (the shared helper one folder up)

CADHOST, MODULES, SCRIPTS, WORK = sys.argv[1:5]
UPDATE = "--update" in sys.argv[5:]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(script):
    """Runs the script in its own project folder; its folder and what cadhost printed."""
    folder = os.path.join(WORK, os.path.splitext(script)[0])
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    result = subprocess.run(
        [CADHOST, "--modules", MODULES, "--project", folder, "--script", os.path.join(SCRIPTS, script)],
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{script} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
    expected = os.path.join(SCRIPTS, os.path.splitext(script)[0] + ".expected")
    difference = dump_check.compare_dumps(result.stdout, expected, UPDATE)
    check(difference is None, f"{script}: the dumps differ from the expected ones:\n{difference}")
    return folder, result.stdout


def in_order(output, expected, script):
    """Each expected text appears in the output after the one before it."""
    at = 0
    for text in expected:
        found = output.find(text, at)
        check(found >= 0, f"{script}: missing (in order) {text!r}")
        if found >= 0:
            at = found + len(text)


def counting_lines(block):
    """The counting lines of a dump's model space."""
    return [entry for entry in dump_check.parse(block)["model space"] if entry.kind == "FCountLine"]


def starts(lines):
    return [line.values(10)[0] for line in lines]


# A counting line lists its polyline's items up to the normal (210), then its data (15 items), then
# per record its 6 items and its counted values (their count under 90, then the texts).
DATA_ITEMS, RECORD_ITEMS = 15, 6


def data(line):
    """The items of the line's own data and records, after its polyline's."""
    codes = [code for code, _ in line.items]
    return line.items[codes.index(210) + 1:]


def records(line):
    """The line's records, each as (its items, its counted values); a record without its count ends
    the list."""
    rest, found = data(line)[DATA_ITEMS:], []
    while len(rest) > RECORD_ITEMS and rest[RECORD_ITEMS][0] == 90:
        count = int(rest[RECORD_ITEMS][1])
        values = rest[RECORD_ITEMS + 1:RECORD_ITEMS + 1 + count]
        found.append((rest[:RECORD_ITEMS], [value for _, value in values]))
        rest = rest[RECORD_ITEMS + 1 + count:]
    return found


def record_count(line):
    return len(records(line))


def check_statistics():
    folder, output = run("statistics.scr")
    books = glob.glob(os.path.join(folder, "*.xlsx"))
    check(len(books) == 1, f"statistics: one workbook expected, found {books}")
    if books:
        sheet = openpyxl.load_workbook(books[0])["统计表"]
        rows = [list(row) for row in sheet.iter_rows(values_only=True)]
        titles = ["起点x", "起点y", "线总长度", "楼层", "分区", "系统", "类型", "块名", "UTP", "KBG20", "KBG25"]
        run_m = 10.001234
        expected = [
            titles,
            # Totals are rounded to two decimals: 2 x 10.001234 + 1 x 5 gives 25.0.
            [0, 0, run_m + 5, "#F", "A区", "OTH", "水平", "301-吸顶喇叭出线盒", 25.0, 25.0, 0],
            # On a locked layer, still counted; its items come in another order.
            [100000, 0, run_m + 5, "#F", "A区", "OTH", "水平", None, 30.0, 0, 60.0],
            # A header without sections.
            [0, 50000, run_m + 5, "#F", "A区", "OTH", "水平", None, 0, 0, 0],
            # "utp" joins no column (case ignored) and its total counts nowhere (case kept).
            [0, 70000, run_m + 5, "#F", "A区", "OTH", "水平", None, 0, 10.0, 0],
        ]
        check(len(rows) == len(expected), f"statistics: {len(rows)} rows: {rows}")
        for r, (got, want) in enumerate(zip(rows, expected)):
            check(len(got) == len(want), f"statistics row {r + 1}: {got}")
            for c, (g, w) in enumerate(zip(got, want)):
                same = abs(g - w) < 1e-9 if isinstance(w, (int, float)) and isinstance(g, (int, float)) else g == w
                check(same, f"statistics cell {r + 1},{c + 1}: {g!r}, expected {w!r}")
    in_order(output, ["box:\n找到这段线有重复。", "view 0.00,50000.00 900.00", "box:\n没有找到有重复。"], "statistics")
    (dump,) = dump_check.dumps(output)
    lines = counting_lines(dump)
    # The lines at 0.005 and 0.02 are erased; a picked line on a locked layer stays.
    check(starts(lines) == ["0.0000,0.0000,0.0000", "100000.0000,0.0000,0.0000", "0.0000,50000.0000,0.0000",
                            "0.0000,70000.0000,0.0000"], f"statistics: the lines left: {starts(lines)}")
    layers = [line.values(8)[0] for line in lines]
    check(layers.count("锁定") == 2, f"statistics: the locked lines stay: {layers}")


def check_commands():
    folder, output = run("commands.scr")
    in_order(output, ["draw returned 0", "draw returned 1", "draw returned 1"], "commands")
    # The dumps show every line whole (commands.expected); the first after the copy and the dialog,
    # the second after the double-click edit, the third after DXFOUT and DXFIN.
    dumps = dump_check.dumps(output)
    check(len(dumps) == 3, f"commands: three dumps expected, found {len(dumps)}")
    if len(dumps) != 3:
        return
    made, edited, from_dxf = (counting_lines(dump) for dump in dumps)
    # The two-point line's counted items: the header's, then each section's quantities.
    values = [values for _, values in records(made[0])] if made else []
    check(values == [["UTP", "KBG20"], ["7", "1"], ["1", "0"]],
          f"commands: the two-point line's counted items after the copy and the dialog: {values}")
    # Re-typed, the counting line keeps its points and loses its records.
    check(len(made) > 2 and record_count(made[2]) == 0, "commands: the re-typed line kept its records")
    edited = [line for line in edited if line.values(10)[0] == "0.0000,10000.0000,0.0000"]
    # The zone is the second text of its data, after the floor.
    check(len(edited) == 1 and edited[0].values(1)[1] == "C区", f"commands: the double-clicked line's zone: {edited}")
    # A DXF file keeps the polylines only: the same points, no records.
    check([line.values(10) for line in from_dxf] == [line.values(10) for line in made],
          f"commands: the points from DXF {[line.values(10) for line in from_dxf]}")
    check([record_count(line) for line in from_dxf] == [0] * len(made),
          f"commands: records from DXF {[record_count(line) for line in from_dxf]}")
    with open(os.path.join(folder, "KORVA.ini"), encoding="utf-8") as f:
        settings = f.read()
    section = settings[settings.find("[FCOUNTLINE]"):].splitlines()[1:14]
    check(section == ["FL=二层", "FQ=A区", "SYS=OTH", "YC=5", "SHOW=垂直", "SHOWSYS=1", "SHOWNAME=1", "SHOWLEN=1",
                      "THIGHT=150.000000", "TCO=1", "TS=宋体0.8", "LWIFHT=2.500000", "LCO=1"],
          f"commands: the saved defaults: {section}")


check_statistics()
check_commands()
if failures:
    sys.exit("\n".join(failures))
print("counting scripts: all checks passed")
