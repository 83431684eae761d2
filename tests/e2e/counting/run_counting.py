#!/usr/bin/env python3
"""Runs the counting-line scripts with cadhost in fresh project folders and checks what they print,
the settings they leave and the statistics workbook they write (read back with openpyxl).

Arguments: cadhost, the module folder, this folder (the scripts), a scratch folder."""

import glob
import os
import shutil
import subprocess
import sys

import openpyxl

CADHOST, MODULES, SCRIPTS, WORK = sys.argv[1:5]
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
    return folder, result.stdout


def in_order(output, expected, script):
    """Each expected text appears in the output after the one before it."""
    at = 0
    for text in expected:
        found = output.find(text, at)
        check(found >= 0, f"{script}: missing (in order) {text!r}")
        if found >= 0:
            at = found + len(text)


def dump_lines(output):
    return [line for line in output.splitlines() if line.startswith("FCOUNTLINE ")]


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
    lines = dump_lines(output)
    # The lines at 0.005 and 0.02 are erased; a picked line on a locked layer stays.
    starts = [line[line.find("vertices=("):].split(")")[0] for line in lines]
    check(starts == ["vertices=(0.00,0.00", "vertices=(100000.00,0.00", "vertices=(0.00,50000.00",
                     "vertices=(0.00,70000.00"], f"statistics: the lines left: {lines}")
    check(sum("layer=锁定" in line for line in lines) == 2, f"statistics: the locked lines stay: {lines}")


def check_commands():
    folder, output = run("commands.scr")
    in_order(output, ["draw returned 0", "draw returned 1", "draw returned 1"], "commands")
    dumps = output.split("Command: CDUMP")
    check(len(dumps) == 4, f"commands: three listings expected, found {len(dumps) - 1}")
    if len(dumps) != 4:
        return
    lines = dump_lines(dumps[1])
    common = " layer=KQ统计线 color=1 width=1.00 flag=1 closed=0 vertices="
    expected = [
        # The two-point line, after the copy and the dialog.
        " layer=KQ统计线 color=1 width=2.50 flag=1 closed=0 vertices=(0.00,0.00)(1000.00,0.00) system=OTH"
        " floor=二层 zone=A区 number= extra=5 type=垂直 show=111 height=150.00 textcolor=1"
        " records=[||0.00|UTP,KBG20,][桥架内||1.00|7,1,][桥架外1||0.00|1,0,]",
        common + "(0.00,10000.00)(1000.00,10000.00)(1000.00,11000.00) system=OTH",
        # Re-typed: the counting line keeps its points and loses its records.
        common + "(0.00,40000.00)(10001.23,40000.00)(10001.23,45000.00) system=PDS floor=#F zone=A区"
        " number= extra=5 type=水平 show=111 height=300.00 textcolor=1 records=",
        # A closed polyline gives an open line back to its first point; a line its two ends.
        common + "(0.00,20000.00)(1000.00,20000.00)(1000.00,21000.00)(0.00,20000.00) system=PDS",
        common + "(0.00,30000.00)(2000.00,30000.00) system=PDS",
        common + "(0.00,60000.00)(10001.23,60000.00)(10001.23,65000.00) system=OTH",
    ]
    check(len(lines) == len(expected), f"commands: {len(lines)} counting lines: {lines}")
    for got, want in zip(lines, expected):
        check(got.startswith("FCOUNTLINE" + want), f"commands: {got!r}\n  expected to start {want!r}")
    edited = [line for line in dump_lines(dumps[2]) if "(0.00,10000.00)" in line]
    check(len(edited) == 1 and " zone=C区 " in edited[0], f"commands: the double-clicked line: {edited}")
    from_dxf = dump_lines(dumps[3])
    check(len(from_dxf) == len(expected), f"commands: {len(from_dxf)} counting lines from DXF: {from_dxf}")
    for got, want in zip(from_dxf, expected):
        vertices = want[want.find("vertices="):].split(" ")[0]
        check(vertices in got and got.endswith(" records="), f"commands: from DXF {got!r}, expected {vertices}")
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
