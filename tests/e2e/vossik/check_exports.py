#!/usr/bin/env python3
"""Outputs to office files: the table to a workbook, the wiring tables exported and imported, the
number-line report as an XML spreadsheet and the texts to a document, each read back."""

import os
import sqlite3
import subprocess
import sys

import scenario
from scenario import check, exists, message_boxes, probe, project, read_workbook, run


def check_excel():
    _, dumps = run("excel.scr")
    drawn = [entry.kind for entry in dumps[0]["model space"]]
    check(drawn == ["Line"] * 7 + ["Text"] * 5, f"excel: the drawing holds {drawn}")
    book = os.path.join(project("excel.scr"), "Book1.xlsx")
    if not exists(book, "excel: no Book1.xlsx was written"):
        return
    read = read_workbook(book)
    expected = repr(("cad输出", [("A1", "名称"), ("B1", "数量"), ("A2", "A"), ("B2", 1), ("A3", "合计3")], ["A3:B3"]))
    check(read.stdout.splitlines() == [expected], f"excel: the workbook reads {read.stdout}{read.stderr}")


CORNER_BLOCK_LINES = [["块名", "名称", "UTP", "FIBER"], ["1", "308-端子箱", "4", "2"], ["2", "101-SK-1", "2", "0"]]
CORNER_PIPE_LINES = [["线数", "KBG20"], ["2", "1"], ["6", "1"]]


def corner_tables(demo):
    """The project's wiring tables with texts in their first row and column, the corner included."""
    with sqlite3.connect(os.path.join(demo, "KORVA.db")) as db:
        for table, rows in (("KQBLKLINE", CORNER_BLOCK_LINES), ("KQPIPLINE", CORNER_PIPE_LINES)):
            columns = [f"KQ{k}" for k in range(len(rows[0]))]
            db.execute(f"DROP TABLE IF EXISTS {table}")
            db.execute(f"CREATE TABLE {table} ({', '.join(c + ' TEXT' for c in columns)})")
            db.executemany(f"INSERT INTO {table} VALUES ({', '.join('?' * len(columns))})", rows)


def check_wiring():
    _, dumps = run("wiring.scr", corner_tables)

    def table(dump, name):
        return [row.values(1) for row in probe(dump, "TableRow") if row.name == name]

    for k, dump in enumerate(dumps):
        check(table(dump, "KQBLKLINE") == CORNER_BLOCK_LINES,
              f"wiring: the drawing's block-line table in dump {k} is {table(dump, 'KQBLKLINE')}")
        check(table(dump, "KQPIPLINE") == CORNER_PIPE_LINES,
              f"wiring: the drawing's pipe-line table in dump {k} is {table(dump, 'KQPIPLINE')}")
    book = os.path.join(project("wiring.scr"), "Book1.xlsx")
    if not exists(book, "wiring: no Book1.xlsx was written"):
        return
    read = read_workbook(book)

    def sheet(title, rows):
        cells = [(f"{chr(ord('A') + c)}{r + 1}", int(v) if v.isdigit() else v)
                 for r, row in enumerate(rows) for c, v in enumerate(row)]
        return repr((title, cells, []))

    expected = [sheet("PDSGXCFG", CORNER_PIPE_LINES), sheet("BPDSCFG", CORNER_BLOCK_LINES)]
    check(read.stdout.splitlines() == expected, f"wiring: the workbook reads {read.stdout}{read.stderr}")


def xml_spreadsheet_rows(path):
    """Each worksheet of an XML-spreadsheet file by name: its rows as lists of cell texts."""
    import xml.etree.ElementTree as ElementTree
    ns = {"ss": "urn:schemas-microsoft-com:office:spreadsheet"}
    with open(path, "rb") as file:
        root = ElementTree.fromstring(file.read().decode("gb18030").split("?>", 1)[1])
    return {sheet.get(f"{{{ns['ss']}}}Name"): [[data.text or "" for data in row.iter(f"{{{ns['ss']}}}Data")]
                                               for row in sheet.iter(f"{{{ns['ss']}}}Row")]
            for sheet in root.iter(f"{{{ns['ss']}}}Worksheet")}


def check_report():
    _, dumps = run("report.scr")
    drawn, filtered = dumps

    def number_lines(dump):
        """Each number line as (its vertices, the block names of its records)."""
        return [(entry.values(10), [text for text in entry.values(1) if text in ("101-SK-1", "102-CAM#2")])
                for entry in dump["model space"] if entry.kind == "FNUMLine"]

    sockets = ["1050.0000,1043.3000,0.0000", "3050.0000,1043.3000,0.0000", "5050.0000,1043.3000,0.0000"]
    all_five = (["1050.0000,1043.3000,0.0000", "3050.0000,1043.3000,0.0000", "2075.0000,3025.0000,0.0000",
                 "5050.0000,1043.3000,0.0000", "4075.0000,3025.0000,0.0000"],
                ["101-SK-1", "101-SK-1", "102-CAM#2", "101-SK-1", "102-CAM#2"])
    check(number_lines(drawn) == [all_five], f"report: kqdrawRect drew {number_lines(drawn)}")
    only_sockets = (sockets, ["101-SK-1"] * 3)
    check(number_lines(filtered) == [all_five, only_sockets, only_sockets],
          f"report: kqdrawFBE drew {number_lines(filtered)}")
    ignored = [row.values(1) for row in probe(filtered, "TableRow") if row.name == "KQ_NOUSEBLKTABLE"]
    check(ignored == [["102-CAM#2"]], f"report: the ignore table holds {ignored}")
    path = os.path.join(project("report.scr"), "mmm.xls")
    if not exists(path, "report: no mmm.xls was written"):
        return
    sheets = xml_spreadsheet_rows(path)
    rows = sheets.get("汇总表", [])
    check(list(sheets) == ["汇总表"], f"report: the file holds the sheets {list(sheets)}")
    check(rows[:1] == [["序号", "楼层", "分区", "房间", "插座", "摄像机"]], f"report: the summary's header is {rows[:1]}")
    check(["1", "##F", "A区", "##房间", "3", "2"] in rows, f"report: the summary reads {rows}")
    check(rows[-1:] == [["SUM31", "汇总", "", "", "3", "2"]], f"report: the summary ends with {rows[-1:]}")


# Reads the document with python-docx: its paragraphs' texts.
READ_DOCUMENT = """
import sys, docx
print(repr([paragraph.text for paragraph in docx.Document(sys.argv[1]).paragraphs]))
"""


def check_word():
    output, dumps = run("word.scr")
    folder = project("word.scr")
    document = os.path.join(folder, "Document1.docx")
    if not exists(document, "word: no Document1.docx was written"):
        return
    read = subprocess.run([sys.executable, "-c", READ_DOCUMENT, document], capture_output=True, text=True)
    expected = repr(["A1", "    B1", "    C1", "    A2", "    B2", "    C2", "    "])
    check(read.stdout.splitlines() == [expected], f"word: the document reads {read.stdout}{read.stderr}")
    check(not os.path.exists(os.path.join(folder, "Document2.docx")), "word: a second document was written")
    check("\n输出模式:[Word<W> 屏幕<P> 同时显示<A>]<W>: 100%d%s\n" in output, "word: the text is not printed as it is")
    check(message_boxes(dumps[0]) == ["创建Word服务失败!"],
          f"word: message boxes {message_boxes(dumps[0])}")


if __name__ == "__main__":
    scenario.main({"excel": check_excel, "wiring": check_wiring, "report": check_report, "word": check_word})
