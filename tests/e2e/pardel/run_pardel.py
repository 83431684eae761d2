#!/usr/bin/env python3
"""Runs the Pardel scripts with cadhost, each in a fresh copy of the demo project, and checks the
drawing dumps against NAME.expected, what T_LAYOUT and LIST print, and the statistics workbook
(read back with openpyxl).

Arguments: cadhost, the module folder, this folder (the scripts), the demo project, a scratch folder,
the demo project's drawings made at build time (laid over each copy), and `--update` to write the
dumps over the expected files instead of comparing."""

import glob
import os
import shutil
import subprocess
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import dump_check  # noqa: E402  (the shared helper one folder up)

CADHOST, MODULES, SCRIPTS, DEMO, WORK, DRAWINGS = sys.argv[1:7]
UPDATE = "--update" in sys.argv[7:]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def fresh_project(name):
    folder = os.path.join(WORK, name)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(DEMO, folder)
    shutil.copytree(DRAWINGS, folder, dirs_exist_ok=True)
    return folder


def run(script, folder):
    """Runs the script in the project folder and compares its dumps with the script's expected file;
    what cadhost printed."""
    result = subprocess.run(
        [CADHOST, "--modules", MODULES, "--project", folder, "--script", os.path.join(SCRIPTS, script)],
        capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{script} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
    expected = os.path.join(SCRIPTS, os.path.splitext(script)[0] + ".expected")
    difference = dump_check.compare_dumps(result.stdout, expected, UPDATE)
    check(difference is None, f"{script}: the dumps differ from the expected ones:\n{difference}")
    return result.stdout


def model_spaces(output):
    """Each dump's model space: its entries."""
    return [dump_check.parse(block)["model space"] for block in dump_check.dumps(output)]


def of_kind(entries, kind):
    return [entry for entry in entries if entry.kind == kind]


def lines(entries):
    """Entries as their dump lines without the handles (a drawing read again gives new ones)."""
    return [entry.body for entry in entries]


def commands(output, name):
    """What each run of the command printed: the text after its echo up to the next command's."""
    return [part.split("\nCommand: ")[0] for part in output.split("Command: " + name)[1:]]


def layouts(output):
    """Each T_LAYOUT: per line ("layout #<handle>") its indented lines."""
    listings = []
    for part in commands(output, "T_LAYOUT"):
        found = []
        for line in part.splitlines():
            if line.startswith("layout #"):
                found.append([])
            elif line.startswith("  ") and found:
                found[-1].append(line.strip())
        listings.append(found)
    return listings


def check_extend():
    # The tray continued: layer KQ桥架, mark 1, vertices (0,0)(3000,0)(3000,2000), two segments of
    # 300 by 200 (extend.expected).
    trays = [of_kind(space, "FCQJLine") for space in model_spaces(run("extend.scr", fresh_project("extend")))]
    check(len(trays) == 1 and len(trays[0]) == 1, f"extend: one tray expected: {trays}")
    if trays and trays[0]:
        check(trays[0][0].vertices() == ["0.0000,0.0000,0.0000", "3000.0000,0.0000,0.0000", "3000.0000,2000.0000,0.0000"],
              f"extend: {trays[0][0]}")


def check_convert():
    # The converted tray on layer 0 with widths 600 and 300, the other on KQ桥架 with the copied
    # width 600 (convert.expected).
    trays = [of_kind(space, "FCQJLine") for space in model_spaces(run("convert.scr", fresh_project("convert")))]
    check(len(trays) == 1 and len(trays[0]) == 2, f"convert: two trays in one dump expected: {trays}")


def check_merge():
    # Each time one tray is left, of widths 300 and 400 (merge.expected).
    trays = [of_kind(space, "FCQJLine") for space in model_spaces(run("merge.scr", fresh_project("merge")))]
    check(len(trays) == 3, f"merge: three dumps expected: {len(trays)}")
    expected = [["0.0000,0.0000,0.0000", "2000.0000,0.0000,0.0000", "3000.0000,0.0000,0.0000"]] + \
        [["1000.0000,0.0000,0.0000", "2000.0000,0.0000,0.0000", "3000.0000,0.0000,0.0000"]] * 2
    for how, left, vertices in zip(["grip", "MOVE", "MOVE of both"], trays, expected):
        check(len(left) == 1 and left[0].vertices() == vertices, f"merge by {how}: {left}")


def check_dialog():
    folder = fresh_project("dialog")
    output = run("dialog.scr", folder)
    # The edited tray: vertices (0,0)(3000,3000)(6000,3000), widths 300 and 400 (dialog.expected).
    spaces = model_spaces(output)
    check(len(spaces) == 2, f"dialog: two dumps expected: {len(spaces)}")
    if len(spaces) != 2:
        return
    edited = spaces[0]
    trays = of_kind(edited, "FCQJLine")
    check(len(trays) == 1 and trays[0].vertices() == ["0.0000,0.0000,0.0000", "3000.0000,3000.0000,0.0000",
                                                      "6000.0000,3000.0000,0.0000"], f"dialog: {trays}")
    check(lines(spaces[1]) == lines(edited), f"dialog: deleting every segment changed the tray: {spaces[1]}")
    depths = [line for line in output.splitlines() if line.startswith("resources ")]
    check(len(depths) == 3 and len(set(depths)) == 1, f"dialog: the resource stack: {depths}")
    check("box:\n不能删除全部,至少要保留一段" in output, "dialog: the refusal's message box")
    reopened = model_spaces(run("reopen.scr", folder))
    check(len(reopened) == 2 and lines(reopened[0]) == lines(edited), f"reopen: {reopened}\n  expected {edited}")
    # The DXF file the reopened drawing wrote reads back: the tray keeps its vertices and extended data.
    read = of_kind(reopened[-1], "FCQJLine")
    check(len(read) == 1 and read[0].vertices() == trays[0].vertices() and read[0].xdata == trays[0].xdata,
          f"reopen: read back from DXF {read}\n  expected {trays}")


def piece_ends(space):
    """The piece ends each connection line of a model space stores, in drawing order."""
    return [entry.counted(-1) for entry in of_kind(space, "KQGPLine")]


def check_connections():
    output = run("connections.scr", fresh_project("connections"))
    # Both lines keep the gap 250 (connections.expected); the restored flat one has its rest flag.
    spaces = model_spaces(output)
    check(len(spaces) == 3 and lines(spaces[1]) == lines(spaces[0]), f"connections: reopened {spaces[1:2]}")
    if len(spaces) != 3:
        return
    broken, reopened = piece_ends(spaces[0]), piece_ends(spaces[1])
    check(broken == [["0.0000,0.0000,0.0000", "250.0000,0.0000,0.0000", "750.0000,0.0000,0.0000", "1000.0000,0.0000,0.0000"],
                     ["500.0000,-500.0000,0.0000", "500.0000,500.0000,0.0000"]], f"connections: broken {broken}")
    check(reopened == broken, f"connections: reopened {reopened}")
    drawn = layouts(output)
    check(len(drawn) == 1, f"connections: one layout expected: {len(drawn)}")
    restored = drawn[0] if drawn else []
    check(len(restored) == 2 and restored[0] == ["piece (0.00,0.00)(1000.00,0.00)"], f"connections: restored {restored}")


def check_leaders():
    output = run("leaders.scr", fresh_project("leaders"))
    # The placed leader: points (0,0) and (1000,500), text height 300, distance 150, arrow size 5,
    # modes 0, mark KQLINELEAD 1, lines B over A (leaders.expected); EXPLODE, the cancelled dialog
    # and the save leave it as it is.
    spaces = [of_kind(space, "FNCLeader") for space in model_spaces(output)]
    check(len(spaces) == 3 and len(spaces[0]) == 1 and all(lines(space) == lines(spaces[0]) for space in spaces),
          f"leaders: {spaces}")
    check("1 could not be exploded." in output, "leaders: EXPLODE left the leader")


def check_refs():
    folder = fresh_project("refs")
    output = run("refs.scr", folder)
    reopened = run("refsreopen.scr", folder)
    # The link points in block coordinates, in the dumps after the insertion, after each MOVE and of
    # the reopened drawing.
    spaces = model_spaces(output)
    linked = [[entry.counted(-1) for entry in of_kind(space, "FNCRef")] for space in spaces + model_spaces(reopened)]
    points = [f"{x}.0000,{y}.0000,0.0000" for x, y in [(100, 50), (0, 0), (200, 0), (200, 100), (0, 100), (100, 0),
                                                        (200, 50), (100, 100), (0, 50)]]
    check(linked == [[points]] * 4, f"refs: the link points {linked}")
    # The reference of 308-端子箱 on layer 0 at (1000,1000), then (1000,1100), then (1000,1200), scale
    # 1, rotation 0 (refs.expected); the polyline, drawn after the first dump, dragged by the first
    # MOVE only.
    polylines = [[entry.vertices() for entry in of_kind(space, "Polyline")] for space in spaces]
    dragged = ["1200.0000,1150.0000,0.0000", "2000.0000,1150.0000,0.0000", "2000.0000,2000.0000,0.0000"]
    check(polylines == [[], [dragged], [dragged]], f"refs: the linked polyline {polylines}")
    settings = open(os.path.join(folder, "Projects", "Demo", "KORVA.ini"), encoding="utf-8").read()
    check("[SREFDATA]\nREFLINGX=1" in settings, "refs: REFLINGX not stored")
    # The reference is rebuilt from what the save wrote when the drawing opens: it comes last.
    check([sorted(lines(space)) for space in model_spaces(reopened)] == [sorted(lines(spaces[-1]))],
          "refs reopened: not as saved")


def check_trayline():
    output = run("trayline.scr", fresh_project("trayline"))
    listings = commands(output, "ttt")
    line1 = "1" + " " * 12 + "X=0.0 Y=0.0" + " " * 14 + "X=1000.0 Y=0.0\n"
    line2 = "{n}" + " " * 12 + "X=1000.0 Y={a}" + " " * 14 + "X=1000.0 Y={b}\n"
    expected = ["    线\n" + line1 + line2.format(n=2, a="0.0", b="1000.0"),
                "    线\n" + line2.format(n=1, a="0.0", b="1000.0"),
                "    线\n" + line2.format(n=1, a="500.0", b="1500.0")]
    got = [listing.rstrip("\n") + "\n" for listing in listings]
    check(got == expected, f"trayline: {got}\n  expected {expected}")


def broadcast_parts(listing):
    """The layout parts of the one broadcast line of a T_LAYOUT, by their first word."""
    if len(listing) != 1:
        return {}
    parts = {}
    for part in listing[0]:
        parts.setdefault(part.split(" ")[0], []).append(part)
    return parts


def setting(folder, key):
    text = open(os.path.join(folder, "Projects", "Demo", "KORVA.ini"), encoding="utf-8").read()
    section = text.split("[PASLINE]")[1].split("\n[")[0] if "[PASLINE]" in text else ""
    for line in section.splitlines():
        if line.startswith(key + "="):
            return line.split("=", 1)[1]
    return None


def check_broadcast():
    folder = fresh_project("broadcast")
    output = run("broadcast.scr", folder)
    # The line's record (broadcast.expected): 5 middle speakers, the length labels shown, then
    # switched off (290=0) and on again, then 2 middle speakers.
    spaces = [of_kind(space, "FCPASLine") for space in model_spaces(output)]
    drawn = layouts(output)
    check(len(spaces) == 4 and len(drawn) == 4, f"broadcast: four dumps and layouts expected: {len(spaces)}, {len(drawn)}")
    if len(spaces) != 4 or len(drawn) != 4:
        return
    shown = broadcast_parts(drawn[0])
    devices = [line.counted(-1) for line in spaces[0]]
    speakers = [f"{x}.0000,0.0000,0.0000" for x in range(0, 12001, 2000)]
    check(devices == [speakers], f"broadcast: devices {devices}")
    check(len(shown.get("symbol", [])) == 7, f"broadcast: symbols {shown.get('symbol')}")
    check(len(shown.get("piece", [])) == 8, f"broadcast: pieces {shown.get('piece')}")
    labels = [part.split(" ")[1] for part in shown.get("label", [])]
    check(labels == ["2.0m"] * 6, f"broadcast: labels {labels}")
    for line in ["\n喇叭数量\t7\t个", "\n接线盒数量\t0\t个", "\n喇叭线长度\t12000\tmm", "\n喇叭平均距离\t2000\tmm"]:
        check(line in output, f"broadcast: LIST lacks {line!r}")
    check(setting(folder, "PASNUM") == "2", f"broadcast: PASNUM after the edit {setting(folder, 'PASNUM')}")
    check("label" not in broadcast_parts(drawn[1]) and lines(spaces[1]) != lines(spaces[0]),
          f"broadcast: labels switched off {drawn[1]}")
    check(drawn[2] == drawn[0] and lines(spaces[2]) == lines(spaces[0]), f"broadcast: labels back {drawn[2]}")
    check(setting(folder, "IFSHOWLEN") == "1", f"broadcast: IFSHOWLEN {setting(folder, 'IFSHOWLEN')}")
    edited = [line.counted(-1) for line in spaces[3]]
    check(edited == [[f"{x}.0000,0.0000,0.0000" for x in range(0, 12001, 4000)]],
          f"broadcast: double-click edit {edited}")
    reopened = run("broadcastreopen.scr", folder)
    check([lines(of_kind(space, "FCPASLine")) for space in model_spaces(reopened)] == [lines(spaces[3])]
          and layouts(reopened) == drawn[3:], f"broadcast reopened: {model_spaces(reopened)} {layouts(reopened)}")
    cancelled = model_spaces(run("broadcastcancel.scr", fresh_project("broadcastcancel")))
    check([of_kind(space, "FCPASLine") for space in cancelled] == [[]], f"broadcast cancel: {cancelled}")


def check_disline():
    output = run("disline.scr", fresh_project("disline"))
    text = "\n你选择绘制的线共长：7000.00mm"
    check(text in output, "disline: the command line lacks the length")
    check("box:" + text in output, "disline: the message box")
    check([of_kind(space, "Polyline") for space in model_spaces(output)] == [[]], "disline: the polyline stayed")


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
check_refs()
check_trayline()
check_broadcast()
check_disline()
if failures:
    sys.exit("\n".join(failures))
print("pardel scripts: all checks passed")
