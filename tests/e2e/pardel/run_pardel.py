#!/usr/bin/env python3
"""Runs the Pardel scripts with cadhost, each in a fresh copy of the demo project, and checks what
T_DUMP prints and the statistics workbook (read back with openpyxl).

Arguments: cadhost, the module folder, this folder (the scripts), the demo project, a scratch folder."""

import glob
import os
import shutil
import subprocess
import sys

import openpyxl

CADHOST, MODULES, SCRIPTS, DEMO, WORK = sys.argv[1:6]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def fresh_project(name):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(DEMO, folder)
    return folder


def run(script, folder):
    """Runs the script in the project folder; what cadhost printed."""
    result = subprocess.run(
        [CADHOST, "--modules", MODULES, "--project", folder, "--script", os.path.join(SCRIPTS, script)],
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{script} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
    return result.stdout


def dumps(output):
    """Each T_DUMP's trays: per tray its head line (without the handle) and its indented lines."""
    listings = []
    for part in output.split("Command: T_DUMP")[1:]:
        part = part.split("T_DUMP end")[0]
        trays = []
        for line in part.splitlines():
            if line.startswith("FCQJLINE "):
                trays.append([line.split(" ", 2)[2]])
            elif line.startswith("  ") and trays:
                trays[-1].append(line.strip())
        listings.append(trays)
    return listings


def field(line, name):
    return line.split(f" {name}=")[1].split(" ")[0]


def widths(tray):
    return [field(" " + line, "width") for line in tray if line.startswith("segment ")]


def check_extend():
    listing = dumps(run("extend.scr", fresh_project("extend")))
    check(len(listing) == 1 and len(listing[0]) == 1, f"extend: one tray expected: {listing}")
    if not listing or not listing[0]:
        return
    tray = listing[0][0]
    check(tray[0] == "layer=KQ桥架 KQLINEM=1 vertices=(0.00,0.00)(3000.00,0.00)(3000.00,2000.00)",
          f"extend: {tray[0]}")
    segments = [line for line in tray if line.startswith("segment ")]
    check(len(segments) == 2, f"extend: two records: {tray}")
    for line in segments:
        check(" width=300.00 height=200.00 " in line, f"extend: record {line}")


def check_convert():
    listing = dumps(run("convert.scr", fresh_project("convert")))
    check(len(listing) == 1, f"convert: one listing expected: {len(listing)}")
    if not listing:
        return
    trays = listing[0]
    check([tray[0] for tray in trays] == [
        "layer=0 KQLINEM=1 vertices=(0.00,10000.00)(2000.00,10000.00)(2000.00,12000.00)",
        "layer=KQ桥架 KQLINEM=1 vertices=(0.00,0.00)(3000.00,0.00)"], f"convert: {trays}")
    if len(trays) == 2:
        check(widths(trays[0]) == ["600.00", "300.00"], f"convert: the converted tray's widths {widths(trays[0])}")
        check(widths(trays[1]) == ["600.00"], f"convert: the copied settings {widths(trays[1])}")


def check_merge():
    listing = dumps(run("merge.scr", fresh_project("merge")))
    check(len(listing) == 3, f"merge: three listings expected: {len(listing)}")
    expected = ["(0.00,0.00)(2000.00,0.00)(3000.00,0.00)", "(1000.00,0.00)(2000.00,0.00)(3000.00,0.00)",
                "(1000.00,0.00)(2000.00,0.00)(3000.00,0.00)"]
    for how, trays, vertices in zip(["grip", "MOVE", "MOVE of both"], listing, expected):
        check(len(trays) == 1, f"merge by {how}: one tray left: {trays}")
        if trays:
            check(trays[0][0].endswith("vertices=" + vertices), f"merge by {how}: {trays[0][0]}")
            check(widths(trays[0]) == ["300.00", "400.00"], f"merge by {how}: widths {widths(trays[0])}")


def check_dialog():
    folder = fresh_project("dialog")
    output = run("dialog.scr", folder)
    listing = dumps(output)
    check(len(listing) == 2, f"dialog: two listings expected: {len(listing)}")
    if len(listing) != 2:
        return
    edited = listing[0]
    check(len(edited) == 1 and edited[0][0].endswith("vertices=(0.00,0.00)(3000.00,3000.00)(6000.00,3000.00)"),
          f"dialog: {edited}")
    if edited:
        check(widths(edited[0]) == ["300.00", "400.00"], f"dialog: widths {widths(edited[0])}")
    check(listing[1] == edited, f"dialog: deleting every segment changed the tray: {listing[1]}")
    depths = [line for line in output.splitlines() if line.startswith("resources ")]
    check(len(depths) == 3 and len(set(depths)) == 1, f"dialog: the resource stack: {depths}")
    check("box:\n不能删除全部,至少要保留一段" in output, "dialog: the refusal's message box")
    reopened = dumps(run("reopen.scr", folder))
    check(reopened == [edited], f"reopen: {reopened}\n  expected {edited}")


def connection_dumps(output):
    """Each T_DUMP's connection lines: per line its head (without the handle) and its pieces."""
    listings = []
    for part in output.split("Command: T_DUMP")[1:]:
        lines = []
        for line in part.split("T_DUMP end")[0].splitlines():
            if line.startswith("KQGPLINE "):
                lines.append([line.split(" ", 2)[2]])
            elif line.startswith("  piece ") and lines:
                lines[-1].append(line.strip())
        listings.append(lines)
    return listings


def check_connections():
    listing = connection_dumps(run("connections.scr", fresh_project("connections")))
    check(len(listing) == 3, f"connections: three listings expected: {len(listing)}")
    if len(listing) != 3:
        return
    broken, reopened, restored = listing
    flat = "isK=1 kLength=250.00 rest=0 vertices=(0.00,0.00)(1000.00,0.00)"
    steep = "isK=1 kLength=250.00 rest=0 vertices=(500.00,-500.00)(500.00,500.00)"
    check(broken == [[flat, "piece (0.00,0.00)(250.00,0.00)", "piece (750.00,0.00)(1000.00,0.00)"],
                     [steep, "piece (500.00,-500.00)(500.00,500.00)"]], f"connections: broken {broken}")
    check(reopened == broken, f"connections: reopened {reopened}")
    check(len(restored) == 2 and restored[0][1:] == ["piece (0.00,0.00)(1000.00,0.00)"]
          and "rest=1" in restored[0][0], f"connections: restored {restored}")


def check_leaders():
    output = run("leaders.scr", fresh_project("leaders"))
    listings = [[line.split(" ", 2)[2] for line in part.split("T_DUMP end")[0].splitlines()
                 if line.startswith("FNCLEADER ")] for part in output.split("Command: T_DUMP")[1:]]
    placed = ("points=(0.00,0.00)(1000.00,500.00) TEXTH=300.00 DISTEXT=150.00 TMODE=0 TSIZE=5.00 MODE=0 "
              "MODELINE=0 KQLINELEAD=1 lines=[B][A]")
    check(listings == [[placed]] * 3, f"leaders: {listings}")
    check("1 could not be exploded." in output, "leaders: EXPLODE left the leader")


def cells(sheet):
    return {cell.coordinate: cell.value for row in sheet.iter_rows() for cell in row if cell.value not in (None, "")}


def check_statistics():
    folder = fresh_project("statistics")
    output = run("statistics.scr", folder)
    books = glob.glob(os.path.join(folder, "**", "*.xlsx"), recursive=True)
    check(len(books) == 1, f"statistics: one workbook expected (none after Escape): {books}")
    if len(books) != 1:
        return
    book = openpyxl.load_workbook(books[0])
    detail = cells(book["统计表"])
    expected = {"A1": "楼层", "B1": "分区", "C1": "类别", "D1": "类型", "E1": "长度"}
    for row, (size, length) in enumerate([("300*100", 3), ("300*100", 2), ("400*200", 1)], start=2):
        expected.update({f"A{row}": "#F", f"B{row}": "A区", f"C{row}": "水平桥架", f"D{row}": size, f"E{row}": length})
    check(detail == expected, f"statistics 统计表: {detail}")
    table = book["桥架统计表"]
    check(table.max_column == 24, f"statistics 桥架统计表: {table.max_column} columns")
    got = cells(table)
    horizontal = "800*250;800*100;600*200;600*100;500*200;400*200;400*100;300*200;300*100;250*150;" \
                 "200*150;200*100;100*100;100*50".split(";")
    vertical = "100*100;200*100;200*150;300*100;300*200;400*200;400*250;600*300".split(";")
    expected = {"A1": "楼层", "B1": "位置", "C1": "桥架规格", "C2": "水平部分", "Q2": "垂直部分",
                "A4": "#F", "B4": "A区", "K4": 3, "A5": "#F", "B5": "A区", "K5": 2, "A6": "#F", "B6": "A区", "H6": 1}
    for i, size in enumerate(horizontal + vertical):
        expected[openpyxl.utils.get_column_letter(3 + i) + "3"] = size
    check(got == expected, f"statistics 桥架统计表: {got}")
    for coordinate in ("K4", "K5", "H6"):
        check(isinstance(got.get(coordinate), (int, float)), f"statistics: {coordinate} is no number")


check_extend()
check_convert()
check_merge()
check_dialog()
check_statistics()
check_connections()
check_leaders()
if failures:
    sys.exit("\n".join(failures))
print("pardel scripts: all checks passed")
