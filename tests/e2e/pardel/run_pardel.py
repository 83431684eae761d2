#!/usr/bin/env python3
"""Runs the Pardel scripts with cadhost, each in a fresh copy of the demo project, and checks what
T_DUMP prints and the statistics workbook (read back with openpyxl).

Arguments: cadhost, the module folder, this folder (the scripts), the demo project, a scratch folder,
the demo project's drawings made at build time (laid over each copy)."""

import glob
import os
import shutil
import subprocess
import sys

import openpyxl

CADHOST, MODULES, SCRIPTS, DEMO, WORK, DRAWINGS = sys.argv[1:7]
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


def dumped_lines(output, kinds):
    """Each T_DUMP's lines of the given kinds (handles dropped), with their indented lines."""
    listings = []
    for part in output.split("Command: T_DUMP")[1:]:
        part = part.split("T_DUMP end")[0]
        lines = []
        for line in part.splitlines():
            if line.split(" ")[0] in kinds:
                lines.append(line.split(" ", 2)[2])
            elif line.startswith("  ") and lines:
                lines[-1] += " | " + line.strip()
        listings.append(lines)
    return listings


def check_connections():
    listing = dumped_lines(run("connections.scr", fresh_project("connections")), ("KQGPLINE",))
    check(len(listing) == 3, f"connections: three listings expected: {len(listing)}")
    if len(listing) != 3:
        return
    broken, reopened, restored = listing
    flat = "isK=1 kLength=250.00 rest=0 vertices=(0.00,0.00)(1000.00,0.00)"
    steep = "isK=1 kLength=250.00 rest=0 vertices=(500.00,-500.00)(500.00,500.00)"
    check(broken == [flat + " | piece (0.00,0.00)(250.00,0.00) | piece (750.00,0.00)(1000.00,0.00)",
                     steep + " | piece (500.00,-500.00)(500.00,500.00)"], f"connections: broken {broken}")
    check(reopened == broken, f"connections: reopened {reopened}")
    check(len(restored) == 2 and restored[0].split(" | ")[1:] == ["piece (0.00,0.00)(1000.00,0.00)"]
          and "rest=1" in restored[0].split(" | ")[0], f"connections: restored {restored}")


def check_leaders():
    output = run("leaders.scr", fresh_project("leaders"))
    listings = dumped_lines(output, ("FNCLEADER",))
    placed = ("points=(0.00,0.00)(1000.00,500.00) TEXTH=300.00 DISTEXT=150.00 TMODE=0 TSIZE=5.00 MODE=0 "
              "MODELINE=0 KQLINELEAD=1 lines=[B][A]")
    check(listings == [[placed]] * 3, f"leaders: {listings}")
    check("1 could not be exploded." in output, "leaders: EXPLODE left the leader")


def check_refs():
    folder = fresh_project("refs")
    output = run("refs.scr", folder)
    for number, (x, y) in enumerate([(100, 50), (0, 0), (200, 0), (200, 100), (0, 100), (100, 0), (200, 50),
                                     (100, 100), (0, 50)], start=1):
        line = f"\n点{number}\tx={x:.6f}\ty={y:.6f}\tz=0.000000"
        check(line in output, f"refs: LIST lacks {line!r}")
    links = "links=(100.00,50.00)(0.00,0.00)(200.00,0.00)(200.00,100.00)(0.00,100.00)(100.00,0.00)" \
            "(200.00,50.00)(100.00,100.00)(0.00,50.00)"
    kinds = ("KQNINSERT", "LWPOLYLINE")
    reference = "layer=0 block=308-端子箱 position=(1000.00,{y}) scale=(1.00,1.00,1.00) rotation=0.00 | " + links
    dragged = "vertices=(1200.00,1150.00)(2000.00,1150.00)(2000.00,2000.00)"
    expected = [[reference.format(y="1100.00"), dragged], [reference.format(y="1200.00"), dragged]]
    listing = dumped_lines(output, kinds)
    check(listing == expected, f"refs: {listing}\n  expected {expected}")
    settings = open(os.path.join(folder, "Projects", "Demo", "KORVA.ini"), encoding="utf-8").read()
    check("[SREFDATA]\nREFLINGX=1" in settings, "refs: REFLINGX not stored")
    reopened = dumped_lines(run("refsreopen.scr", folder), kinds)
    check(reopened == expected[1:], f"refs reopened: {reopened}")


def check_trayline():
    output = run("trayline.scr", fresh_project("trayline"))
    listings = [part.split("\nCommand:")[0] for part in output.split("Command: ttt")[1:]]
    line1 = "1" + " " * 12 + "X=0.0 Y=0.0" + " " * 14 + "X=1000.0 Y=0.0\n"
    line2 = "{n}" + " " * 12 + "X=1000.0 Y={a}" + " " * 14 + "X=1000.0 Y={b}\n"
    expected = ["    线\n" + line1 + line2.format(n=2, a="0.0", b="1000.0"),
                "    线\n" + line2.format(n=1, a="0.0", b="1000.0"),
                "    线\n" + line2.format(n=1, a="500.0", b="1500.0")]
    got = [listing.rstrip("\n") + "\n" for listing in listings]
    check(got == expected, f"trayline: {got}\n  expected {expected}")


def broadcast_parts(listing):
    """The indented parts of the one broadcast line of a listing, by their first word."""
    if len(listing) != 1:
        return {}
    parts = {}
    for part in listing[0].split(" | ")[1:]:
        parts.setdefault(part.split(" ")[0].split("=")[0], []).append(part)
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
    listings = dumped_lines(output, ("FCPASLINE",))
    check(len(listings) == 4, f"broadcast: four listings expected: {len(listings)}")
    if len(listings) != 4:
        return
    shown = broadcast_parts(listings[0])
    speakers = "".join(f"({x}.00,0.00)" for x in range(0, 12001, 2000))
    check(shown.get("devices") == ["devices=" + speakers], f"broadcast: devices {shown.get('devices')}")
    check(len(shown.get("symbol", [])) == 7, f"broadcast: symbols {shown.get('symbol')}")
    check(len(shown.get("piece", [])) == 8, f"broadcast: pieces {shown.get('piece')}")
    labels = [part.split(" ")[1] for part in shown.get("label", [])]
    check(labels == ["2.0m"] * 6, f"broadcast: labels {labels}")
    for line in ["\n喇叭数量\t7\t个", "\n接线盒数量\t0\t个", "\n喇叭线长度\t12000\tmm", "\n喇叭平均距离\t2000\tmm"]:
        check(line in output, f"broadcast: LIST lacks {line!r}")
    check(setting(folder, "PASNUM") == "2", f"broadcast: PASNUM after the edit {setting(folder, 'PASNUM')}")
    hidden = broadcast_parts(listings[1])
    check("label" not in hidden and "IFSHOWLEN=0" in listings[1][0], f"broadcast: labels switched off {listings[1]}")
    check(listings[2] == listings[0], f"broadcast: labels back {listings[2]}")
    check(setting(folder, "IFSHOWLEN") == "1", f"broadcast: IFSHOWLEN {setting(folder, 'IFSHOWLEN')}")
    edited = broadcast_parts(listings[3])
    check(edited.get("devices") == ["devices=(0.00,0.00)(4000.00,0.00)(8000.00,0.00)(12000.00,0.00)"],
          f"broadcast: double-click edit {edited.get('devices')}")
    reopened = dumped_lines(run("broadcastreopen.scr", folder), ("FCPASLINE",))
    check(reopened == listings[3:], f"broadcast reopened: {reopened}")
    cancelled = dumped_lines(run("broadcastcancel.scr", fresh_project("broadcastcancel")), ("FCPASLINE",))
    check(cancelled == [[]], f"broadcast cancel: {cancelled}")


def check_disline():
    output = run("disline.scr", fresh_project("disline"))
    text = "\n你选择绘制的线共长：7000.00mm"
    check(text in output, "disline: the command line lacks the length")
    check("box:" + text in output, "disline: the message box")
    check(dumped_lines(output, ("LWPOLYLINE",)) == [[]], "disline: the polyline stayed")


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
