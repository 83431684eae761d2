#!/usr/bin/env python3
"""Counting: the counting configuration stored and imported, the statistics tables of the count frames
and their workbook, and the counting tool's palette, tables and counting line."""

import configparser
import os
import sqlite3

import scenario
from scenario import check, demo_folder, exists, named, probe, project, read_workbook, run, run_in, table_rows


def check_countcfg():
    _, dumps = run("countcfg.scr")

    def counting(dump):
        return [entry.values(1) for entry in probe(dump, "DrawingString") if entry.name == "KQCOUNDATA"]

    changed = [["101-SK-1;插座甲;个;;;;|102-CAM#2;摄像机;台;;;;|103-TV-3;电视插座;个;;;;|"]]
    check(counting(dumps[0]) == changed, f"countcfg: KQCOUNDATA after the edit {counting(dumps[0])}")
    check(counting(dumps[1]) == changed, f"countcfg: KQCOUNDATA after the import {counting(dumps[1])}")
    check(os.path.exists(os.path.join(demo_folder("countcfg.scr"), "kqcountcfg", "Book1.xlsx")),
          "countcfg: the imported workbook was not copied into kqcountcfg")


def count_tables(dump):
    """Each statistics table by its frame's handle: the box of its cells and its texts as rows read
    from the top, each row left to right."""
    tables = {}
    for entry in dump["model space"]:
        if (1001, "KQXCOUNTGRID") not in entry.xdata:
            continue
        table = tables.setdefault(dict(entry.xdata).get(1000), {"box": None, "texts": []})
        if entry.kind == "Polyline":
            for vertex in entry.values(10):
                x, y, _ = (float(v) for v in vertex.split(","))
                box = table["box"] or (x, y, x, y)
                table["box"] = (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
        elif entry.kind == "Text":
            x, y, _ = (float(v) for v in entry.values(11)[0].split(","))
            table["texts"].append((-y, x, entry.values(1)[0]))
    for table in tables.values():
        rows = {}
        for y, _, text in sorted(table["texts"]):
            rows.setdefault(y, []).append(text)
        table["rows"] = list(rows.values())
    return tables


def check_counting():
    output, dumps = run("counting.scr")
    shown, edited, _ = dumps
    frames = [entry.handle for entry in shown["model space"]
              if entry.kind == "Polyline" and (1001, "KQXCOUNT") in entry.xdata]
    check(len(frames) == 2, f"counting: frames {frames}")
    if len(frames) != 2:
        return
    tables = count_tables(shown)
    check(sorted(tables) == sorted(frames), f"counting: tables of {sorted(tables)}")
    first, second = tables.get(frames[0], {}), tables.get(frames[1], {})
    check(first.get("box") == (12000, 5000, 57800, 8000), f"counting: the first table spans {first.get('box')}")
    rows = [[text for text in row if text][:4] for row in first.get("rows", [])]
    # The "SK-1" turned 30 degrees near the frame's top edge counts: it draws inside.
    check(rows[1:] == [["1", "插座", "个", "4"], ["2", "摄像机", "台", "2"]], f"counting: the first table reads {rows}")
    check((second.get("box") or (None,) * 4)[:2] == (20000, 0), f"counting: the second table spans {second.get('box')}")
    rows = [[text for text in row if text][:4] for row in second.get("rows", [])]
    check(rows[1:] == [["1", "插座", "个", "1"], ["2", "电视插座", "个", "1"]], f"counting: the second table reads {rows}")
    again = count_tables(edited).get(frames[1], {})
    check(again.get("rows") == second.get("rows") and again.get("box") == second.get("box"),
          f"counting: after the edit the second table reads {again.get('rows')}")
    check(not os.path.exists(os.path.join(demo_folder("counting.scr"), "COUNTTTD.db")), "counting: COUNTTTD.db is left")
    book = os.path.join(project("counting.scr"), "Book1.xlsx")
    check(output.count(f'Workbook written to "{book}".') == 1, f"counting: qaz did not name its workbook once:\n{output}")
    if not exists(book, "counting: no Book1.xlsx was written"):
        return
    read = read_workbook(book)
    # The count columns follow the drawing's counting-block table, which the configuration store
    # sorts by the number in front of a name's "-": "101-SK-1", "102-CAM#2", "103-TV-3".
    cells = []
    for row, values in enumerate([("楼名", "楼层", "分区", "插座", "摄像机", "电视插座"),
                                  ("研发楼", "3F", "东区", 1, 0, 1),
                                  ("研发楼", "B1F", "东区", 4, 2, 0),
                                  ("研发楼", "B2F", "东区", 4, 2, 0)], start=1):
        cells += [(f"{column}{row}", value) for column, value in zip("ABCDEF", values)]
    expected = repr(("统计表", cells, []))
    check(read.stdout.splitlines() == [expected], f"counting: the workbook reads {read.stdout}{read.stderr}")


SYSTEM_ABBREVIATIONS = ["CPS", "PDS", "CATV", "PAS", "SAS", "ICS", "MAS", "HCS", "LED", "TNS", "UPS", "PSS", "BAS",
                        "TCS", "WWW", "OTH"]


def check_ctool():
    output, dumps = run("ctool.scr")
    (drawn,) = dumps
    specs = table_rows("ctool.scr", "countbase")
    check(len(specs) == 54, f"ctool: countbase has {len(specs)} rows")
    items = {row[2]: row[3] for row in specs if row[:2] == ("PDS", "5UTP2管1")}
    check(items == {"UTP": "5", "KBG20": "1", "KBG25": "1"}, f"ctool: 5UTP2管1 holds {items}")
    with sqlite3.connect(os.path.join(demo_folder("ctool.scr"), "KORVA.db")) as db:
        columns = [row[1] for row in db.execute('PRAGMA table_info("LINECFGBASE")')]
    check(columns == ["NAME", "R"] + SYSTEM_ABBREVIATIONS, f"ctool: LINECFGBASE columns {columns}")
    pipes = table_rows("ctool.scr", "PIPCFGBASE")
    check(len(pipes) == 7, f"ctool: PIPCFGBASE {pipes}")
    check('palette set "统计工具": shown, docked right' in output and 'palette "格式刷工具" active' in output,
          "ctool: the palette set is not listed as shown")
    check(named(drawn, "SentStrings")["SENT"].values(1)[-2:] == ["^[^[", "kqfcdraw\\n"],
          f"ctool: sent {named(drawn, 'SentStrings')['SENT'].values(1)}")
    lines = [entry for entry in drawn["model space"] if entry.kind == "FCountLine"]
    check(len(lines) == 1, f"ctool: {len(lines)} counting lines")
    if lines:
        texts = lines[0].values(1)
        check(texts[2] == "PDS" and texts[-3:] == ["KBG20", "KBG25", "UTP"], f"ctool: the line holds {texts}")
        check(lines[0].values(10)[:2] == ["0.0000,0.0000,0.0000", "5000.0000,0.0000,0.0000"],
              f"ctool: the line runs through {lines[0].values(10)}")
    settings = configparser.ConfigParser(interpolation=None)
    settings.read(os.path.join(demo_folder("ctool.scr"), "KORVA.ini"), encoding="utf-8")
    check(settings.get("kqcountline", "drawmode", fallback=None) == "0", "ctool: drawmode is not 0")

    # A second process finds "countbase" with rows, one of them changed, and leaves it so.
    with sqlite3.connect(os.path.join(demo_folder("ctool.scr"), "KORVA.db")) as db:
        db.execute("UPDATE countbase SET NUMS = '9' WHERE name = '1UTP'")
    changed = table_rows("ctool.scr", "countbase")
    again = run_in(project("ctool.scr"), "ctool-again.scr")
    check('palette set "统计工具": shown' in again, "ctool: the second ShowCTool shows no palette")
    check(table_rows("ctool.scr", "countbase") == changed, "ctool: the second process changed countbase")


if __name__ == "__main__":
    scenario.main({"countcfg": check_countcfg, "counting": check_counting, "ctool": check_ctool})
