"""Writes the demo project's cabling-diagram workbook, a legacy .xls made by xlwt (a writer
independent of the platform, which writes only .xlsx):
    python3 make_pds_workbook.py <project folder>
Sheet "表定义" says what each IDF frame block shows: one row per attribute or group of the frame
templates in "PDSBLK.dwg" (the reader drops rows whose first cell is empty, so IFMOVE and MOVE hold
"0"). Sheet "数据表" lists the IDFs 1A, 1B, 2A and 3A with their floors and counts; IFGET 1 takes a
row into the diagram."""

import os
import sys

import xlwt

DEFINITIONS = [
    ["IFMOVE", "MOVE", "IFSHOW", "GROUPNAME", "GRIDID", "ATTID", "FORMAT",
     "LINETYPE", "LINECO", "LINEWEIGHT", "LINEBILI"],
    ["0", "0", "", "", "", "DATA0", "$IDFNUM", "", "", "", ""],
    ["0", "0", "", "", "", "DATA1", "$FLOOR", "", "", "", ""],
    ["0", "0", "", "", "", "DATA2", "第$IFLOOR层", "", "", "", ""],
    ["0", "0", "VOICE", "", "VOICE", "DATA3", "语音$NUM", "", "", "", ""],
    ["0", "0", "UTP", "PDSINF0", "UTP", "D0", "$NUM", "", "", "", ""],
    ["0", "0", "FIBER", "PDSINF1", "FIBER", "D1", "$NUM", "", "", "", ""],
    ["0", "0", "VOICE", "PDSINF2", "VOICE", "D2", "$NUM", "", "", "", ""],
    ["0", "0", "", "PDSIN1", "", "", "", "01-综合布线系统", "3", "0.5", "1"],
]

# Counts are numbers, as a designer types them; the IDF of 1B has no voice lines.
DATA = [
    ["IDFNUM", "IFGET", "FLOOR", "IFLOOR", "UTP", "FIBER", "VOICE"],
    ["1A", 1, "1F", 1, 48, 2, 24],
    ["1B", 1, "1F", 1, 36, 2, 0],
    ["2A", 1, "2F", 2, 60, 4, 12],
    ["3A", 1, "3F", 3, 24, 2, 8],
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_pds_workbook.py <project folder>")
    book = xlwt.Workbook(encoding="utf-8")
    for name, rows in (("表定义", DEFINITIONS), ("数据表", DATA)):
        sheet = book.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                sheet.write(r, c, value)
    os.makedirs(sys.argv[1], exist_ok=True)
    book.save(os.path.join(sys.argv[1], "pds自动生成图纸样例.XLS"))


if __name__ == "__main__":
    main()
