#!/usr/bin/env python3
"""Runs Vossik's scripts with cadhost, each in a fresh copy of the demo project, compares the drawing
dumps with NAME.expected and checks the facts each script is about in them.

Arguments: cadhost, the module folder, this folder (the scripts), the demo project, a scratch folder,
the demo project's drawings made at build time (laid over each copy), and `--update` to write the
dumps over the expected files instead of comparing."""

import os
import configparser
import re
import shutil
import sqlite3
import subprocess
import sys
from xml.etree import ElementTree

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import dump_check  # noqa: E402  (the shared helper one folder up)
import unwritable  # noqa: E402

CADHOST, MODULES, SCRIPTS, DEMO, WORK, DRAWINGS = sys.argv[1:7]
UPDATE = "--update" in sys.argv[7:]
failures = []

SYSTEM_LAYERS = ["00-桥架管路", "01-综合布线系统", "02-有线电视系统", "03-广播系统", "04-安防监控",
                 "05-智能一卡通", "06-多媒体会议", "07-病房呼叫", "08-排队叫号", "08防雷接地系统", "09UPS系统",
                 "10多媒体系统", "12KQBA系统", "14小区对讲系统", "16公共部分", "18其他"]
STYLES = ["宋体0.8", "宋体1.0", "KQ仿宋0.8", "KQ仿宋0.6"]
FROZEN, LOCKED = 1, 4


def check(condition, message):
    if not condition:
        failures.append(message)


def project(script):
    """The fresh copy of the demo project the script runs in."""
    return os.path.join(WORK, os.path.splitext(script)[0])


def fresh_project(script, prepare=None):
    """A fresh copy of the demo project for the script; `prepare` changes the demo project's folder."""
    folder = project(script)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(DEMO, folder)
    shutil.copytree(DRAWINGS, folder, dirs_exist_ok=True)
    if prepare:
        prepare(os.path.join(folder, "Projects", "Demo"))
    return folder


def run(script, prepare=None):
    """Runs the script in a fresh project, compares its dumps with the expected file and returns
    cadhost's output and the dumps, parsed. `prepare` changes the demo project's folder first."""
    folder = fresh_project(script, prepare)
    output = dump_check.run_cadhost(CADHOST, MODULES, folder, os.path.join(SCRIPTS, script))
    expected = os.path.join(SCRIPTS, os.path.splitext(script)[0] + ".expected")
    difference = dump_check.compare_dumps(output, expected, UPDATE)
    check(difference is None, f"{script}: the dumps differ from the expected ones:\n{difference}")
    return output, [dump_check.parse(block) for block in dump_check.dumps(output)]


def layers(dump):
    """Each layer by name: (colour, flags)."""
    return {entry.values(2)[0]: (int(entry.values(62)[0]), int(entry.values(70)[0]))
            for entry in dump["LayerTable"]}


def probe(dump, kind):
    return [entry for entry in dump["vossik"] if entry.kind == kind]


def layer_states(dump):
    """The rows of "KQFLAYERSSS" as name -> (off, locked, frozen)."""
    return {row.values(1)[0]: tuple(row.values(1)[1:]) for row in probe(dump, "TableRow")
            if row.name == "KQFLAYERSSS"}


def commands(dump):
    line = probe(dump, "Commands")[0]
    return line.values(1), line.values(70)


def check_start():
    output, dumps = run("start.scr")
    check(len(dumps) == 3, f"start: {len(dumps)} dumps")
    started, unloaded, new = dumps
    found = layers(started)
    check(all(name in found for name in SYSTEM_LAYERS), f"start: system layers {sorted(found)}")
    check(len(found) == 5 + 15, f"start: {len(found)} layers")
    check(found["00-桥架管路"][0] == 1 and found["01-综合布线系统"][0] == 3, f"start: colours {found}")
    check(all(flags & (FROZEN | LOCKED) == 0 for _, flags in found.values()), f"start: layers left {found}")
    check([name for name, (colour, _) in found.items() if colour < 0] == ["B"], f"start: off layers {found}")
    styles = [entry.values(2)[0] for entry in started["TextStyleTable"]]
    check(all(style in styles for style in STYLES), f"start: styles {styles}")
    check(probe(started, "SysVar")[0].values(1) == ["说明"], "start: the current text style changed")
    states = layer_states(started)
    check(states["A"] == ("0", "1", "1") and states["B"] == ("1", "0", "0") and states["C"] == ("0", "1", "0"),
          f"start: KQFLAYERSSS {states}")
    names, flags = commands(started)
    check(len(names) == 118 and set(flags) == {"3"}, f"start: {len(names)} commands, flags {set(flags)}")
    check("Command: (lispcall \"Getlogo\")\nnil\n" in output, "start: Getlogo does not give nil")
    check(commands(unloaded) == ([], []), f"start: commands left after the unload: {commands(unloaded)[0]}")
    check(list(layers(new)) == ["0"], f"start: a new drawing after the unload has {list(layers(new))}")


def check_reopen():
    _, dumps = run("reopen.scr")
    reopened, restored = dumps
    states = layer_states(reopened)
    check(states["A"] == ("0", "1", "1") and states["B"] == ("1", "0", "0") and states["C"] == ("0", "1", "0"),
          f"reopen: KQFLAYERSSS {states}")
    found = layers(restored)
    check(found["A"][1] == FROZEN | LOCKED and found["B"][0] < 0 and found["C"][1] == LOCKED,
          f"reopen: after kqrestl {found}")
    check(all(flags == 0 for name, (_, flags) in found.items() if name not in "ABC"), f"reopen: {found}")


def check_scope():
    _, dumps = run("scope.scr")
    for dump, trays, flags in ((dumps[0], 1, 0), (dumps[1], 2, LOCKED)):
        drawn = [entry for entry in dump["model space"] if entry.kind == "FCQJLine"]
        check(len(drawn) == trays and all(entry.values(8) == ["00-桥架管路"] for entry in drawn),
              f"scope: trays {drawn}")
        check(layers(dump)["00-桥架管路"][1] == flags, f"scope: the tray layer's flags {layers(dump)}")


def check_layerscope():
    _, dumps = run("layerscope.scr")
    drawn, kept, all_on, restored = (layers(dump) for dump in dumps)
    trays = [entry for entry in dumps[0]["model space"] if entry.kind == "FCQJLine"]
    check(len(trays) == 1 and trays[0].values(8) == ["00-桥架管路"], f"layerscope: trays {trays}")
    check(all(drawn[name][1] == LOCKED for name in SYSTEM_LAYERS), f"layerscope: system layers {drawn}")
    check([name for name, (colour, _) in kept.items() if colour >= 0] == ["00-桥架管路"],
          f"layerscope: layers left on by KQ_s_layer_one {kept}")
    check(all(colour >= 0 and flags == 0 for colour, flags in all_on.values()), f"layerscope: {all_on}")
    check(restored["A"][1] == FROZEN | LOCKED and restored["B"][0] < 0 and restored["C"][1] == LOCKED,
          f"layerscope: after kqrestl {restored}")


def check_cleaning():
    output, dumps = run("cleaning.scr")
    texts = [entry.values(1)[0] for entry in dumps[0]["model space"] if entry.kind == "Text"]
    check(texts == ["A", "C1"], f"cleaning: texts left {texts}")
    prompts = [line for line in output.splitlines() if line.startswith("请选择要删除的字的前缀")]
    check(prompts == ["请选择要删除的字的前缀,*表示所有<M,FM>: ", "请选择要删除的字的前缀,*表示所有<A,B>: "],
          f"cleaning: prompts {prompts}")


def named(dump, kind, section="vossik"):
    """The probe's lines of that kind by their name."""
    return {entry.name: entry for entry in dump[section] if entry.kind == kind}


def check_palette():
    output, dumps = run("palette.scr")
    shown, placed = dumps
    check(named(shown, "PaletteSet")["图块管理"].values(290) == ["1"], "palette: the palette set is not shown")
    check(named(shown, "Palette")["PAS"].values(90) == ["20001", "20002"], f"palette: {named(shown, 'Palette')}")
    buttons = {name: (entry.values(1), entry.values(91), entry.values(92))
               for name, entry in named(shown, "BitmapButton").items()}
    check(buttons == {"20001": (["301-吸顶喇叭出线盒"], ["32"], ["32"]), "20002": (["308-端子箱"], ["32"], ["32"]),
                      "20003": (["101-SK-1"], ["32"], ["32"]), "20004": (["102-CAM#2"], ["32"], ["32"]),
                      "20005": (["103-TV-3"], ["32"], ["32"])},
          f"palette: buttons {buttons}")
    check("Tooltip: 301-吸顶喇叭出线盒\nTooltip: 308-端子箱\n" in output, "palette: the tooltips are not shown")
    check(named(placed, "SentStrings")["SENT"].values(1)[-2:] == ["^[^[", "kqinstrblk\\n"],
          f"palette: sent {named(placed, 'SentStrings')['SENT'].values(1)}")
    check("\n插入:308-端子箱,请选择插入点" in output, "palette: kqinstrblk does not ask for the box")
    boxes = [entry for entry in placed["model space"] if entry.kind == "FNCRef"]
    check(len(boxes) == 1, f"palette: {len(boxes)} equipment references")
    box = boxes[0]
    check(box.values(10)[0] == "1000.0000,1130.0000,0.0000" and box.values(40) == ["0.0000"],
          f"palette: the box is at {box.values(10)[0]}, turned {box.values(40)}")
    check(box.values(8) == ["03-广播系统"] and box.xdata == [(1001, "DEVERERE"), (1000, "PAS")],
          f"palette: the box is on {box.values(8)} with {box.xdata}")
    record = [entry for entry in box.entries if entry.name == "APP_KQDATA"]
    check(len(record) == 1 and record[0].values(1000) == ["PAS;308-端子箱;端子箱;个;挂墙安装;;;1;"],
          f"palette: the box's record {record}")
    check(named(placed, "BlockEntities")["308-端子箱"].values(8) == ["03-广播系统"],
          f"palette: the block's entities {named(placed, 'BlockEntities')}")


def check_panes():
    output, dumps = run("panes.scr")
    started, off, on, clicked, repeated, unloaded = dumps
    for dump, style, tray in ((started, "8", "1"), (off, "2", "0"), (on, "8", "1")):
        panes = named(dump, "StatusPane")
        check(list(panes) == ["自动桥架", "关联"], f"panes: {list(panes)}")
        check(panes["自动桥架"].values(70) == [style] and panes["关联"].values(70) == ["8"],
              f"panes: styles {[entry.values(70) for entry in panes.values()]}, expected {style}")
        check(named(dump, "Switch", "vossik recorder")["AUTOTRAY"].values(290) == [tray],
              f"panes: the automatic-tray switch is not {tray}")
    edits = [line for line in output.splitlines() if line.startswith("[")]
    frame = [line for line in edits if line.startswith("[frame editor]")]
    check(len(frame) == 201 and set(frame) == {frame[0]} and frame[0].endswith("document locked: Write"),
          f"panes: the frame editor ran {len(frame)} times: {set(frame)}")
    check(not [line for line in edits if line.startswith("[count-frame editor]")], "panes: the count-frame editor ran")
    check(edits.count("[host] double-click passed on") == 1, "panes: the double-click on the line was not passed on")
    for dump in (clicked, repeated):
        check(named(dump, "Document")["LOCK"].values(1) == ["None"], "panes: the lock is not given back")
        check(named(dump, "OpenSets")["SELECTIONSETS"].values(90) == ["0"], "panes: a selection set is left open")
    check(not named(unloaded, "StatusPane") and named(unloaded, "MessageFilters")["FILTERS"].values(90) == ["0"],
          "panes: a pane or filter is left after the unload")


def check_align():
    _, dumps = run("align.scr")
    placed = [entry.values(10)[0] for entry in dumps[0]["model space"] if entry.kind == "FNCRef"]
    check(placed == ["1000.0000,1500.0000,0.0000", "1000.0000,1000.0000,0.0000"], f"align: positions {placed}")


# Reads the workbook with openpyxl: each sheet's title, its cells with a value and its merged ranges.
READ_WORKBOOK = """
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for sheet in book.worksheets:
    print(repr((sheet.title, [(c.coordinate, c.value) for row in sheet.iter_rows() for c in row if c.value is not None],
                [merged.coord for merged in sheet.merged_cells.ranges])))
"""


def check_excel():
    _, dumps = run("excel.scr")
    drawn = [entry.kind for entry in dumps[0]["model space"]]
    check(drawn == ["Line"] * 7 + ["Text"] * 5, f"excel: the drawing holds {drawn}")
    book = os.path.join(project("excel.scr"), "Book1.xlsx")
    if not os.path.exists(book):
        failures.append("excel: no Book1.xlsx was written")
        return
    read = subprocess.run([sys.executable, "-c", READ_WORKBOOK, book], capture_output=True, text=True)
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
    if not os.path.exists(book):
        failures.append("wiring: no Book1.xlsx was written")
        return
    read = subprocess.run([sys.executable, "-c", READ_WORKBOOK, book], capture_output=True, text=True)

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
    if not os.path.exists(path):
        failures.append("report: no mmm.xls was written")
        return
    sheets = xml_spreadsheet_rows(path)
    rows = sheets.get("汇总表", [])
    check(list(sheets) == ["汇总表"], f"report: the file holds the sheets {list(sheets)}")
    check(rows[:1] == [["序号", "楼层", "分区", "房间", "插座", "摄像机"]], f"report: the summary's header is {rows[:1]}")
    check(["1", "##F", "A区", "##房间", "3", "2"] in rows, f"report: the summary reads {rows}")
    check(rows[-1:] == [["SUM31", "汇总", "", "", "3", "2"]], f"report: the summary ends with {rows[-1:]}")


def check_route():
    output, dumps = run("route.scr")
    joined, extended, refused, picked = dumps

    def lines(dump):
        return [(entry.values(10), entry.values(8), entry.xdata) for entry in dump["model space"]
                if entry.kind == "KQGPLine"]

    def connection_points(dump):
        return [(entry.values(10), entry.xdata) for entry in dump["model space"]
                if entry.kind == "BlockReference" and entry.values(2) == ["桥架连接点"]]

    down = ["1100.0000,1000.0000,0.0000", "1100.0000,0.0000,0.0000"]
    tagged = [(1001, "KQLINEC"), (1000, "1")]
    check(lines(joined) == [(down, ["03-广播系统"], tagged)], f"route: kqconnbl drew {lines(joined)}")
    routed = (down + ["6000.0000,0.0000,0.0000"], ["03-广播系统"], tagged)
    check(lines(extended) == [routed], f"route: kqcoline made {lines(extended)}")
    marked = [(1001, "DEVERERECONN"), (1000, "1")]
    check(connection_points(extended) == [(["6000.0000,0.0000,0.0000"], marked)],
          f"route: kqDRAWCONN placed {connection_points(extended)}")
    check(len(connection_points(refused)) == 2 and lines(refused) == [routed],
          f"route: after the second connection point {connection_points(refused)}, {lines(refused)}")
    check("\n找到桥架连接点大于1,请删除多余的连接点" in output, "route: kqcoline did not refuse two connection points")
    check("\n请选择指定的桥架:" in output, "route: kqconnbl did not ask for the tray with the switch off")
    check(lines(picked) == [routed, (down, ["03-广播系统"], tagged)], f"route: with the tray picked {lines(picked)}")
def check_trays():
    output, dumps = run("trays.scr")
    stray, joined, counted = dumps

    def boxes(dump):
        return named(dump, "MessageBoxes")["BOXES"].values(1)

    check(boxes(stray) == ["\\n找到这根桥架连接不正确，在修改好这段桥架后再检测"],
          f"trays: the stray tray gave {boxes(stray)}")
    check(boxes(joined) == ["\\n桥架和楼层连接点正确，可以进行统计."], f"trays: once joined {boxes(joined)}")

    def point(x, y):
        return f"{x:.4f},{y:.4f},0.0000"

    lines = [entry for entry in counted["model space"] if entry.kind == "FCountLine"]
    vertices = [entry.values(10) for entry in lines]
    expected = [
        [point(5000, -1050), point(5000, 0), point(0, 0)],
        [point(10400, 2050), point(10000, 0), point(0, 0)],
        [point(7700, 500), point(7700, 0), point(0, 0)],
        [point(0, -5000), point(5000, -5000)],
        [point(25000, -1050), point(25000, 0), point(20000, 0)],
        [point(14000, -2000), point(20000, 0), point(20000, 0)],
    ]
    check(vertices == expected, f"trays: the counting lines run through {vertices}")
    if len(lines) == len(expected):
        drawn = lines[3].values(1)
        fixed = ["KBG16", "KBG20", "KBG25", "LINE1", "LINE2", "LINE3", "LINE4", "LINE5"]
        section = ["统计线", "统计线", "1", "1", "1", "0", "0", "0", "0", "0"]
        check(drawn[-10:] == section and drawn[-18:-10] == fixed, f"trays: kqtjLL's line holds {drawn}")
        check(lines[0].values(1)[-3:] == ["4", "2", "1"], f"trays: kqtjbbb's outside section {lines[0].values(1)}")
    check("尚未提供" not in output, "trays: a command had no worker")


# Reads the document with python-docx: its paragraphs' texts.
READ_DOCUMENT = """
import sys, docx
print(repr([paragraph.text for paragraph in docx.Document(sys.argv[1]).paragraphs]))
"""


def check_word():
    output, dumps = run("word.scr")
    folder = project("word.scr")
    document = os.path.join(folder, "Document1.docx")
    if not os.path.exists(document):
        failures.append("word: no Document1.docx was written")
        return
    read = subprocess.run([sys.executable, "-c", READ_DOCUMENT, document], capture_output=True, text=True)
    expected = repr(["A1", "    B1", "    C1", "    A2", "    B2", "    C2", "    "])
    check(read.stdout.splitlines() == [expected], f"word: the document reads {read.stdout}{read.stderr}")
    check(not os.path.exists(os.path.join(folder, "Document2.docx")), "word: a second document was written")
    check("\n输出模式:[Word<W> 屏幕<P> 同时显示<A>]<W>: 100%d%s\n" in output, "word: the text is not printed as it is")
    check(named(dumps[0], "MessageBoxes")["BOXES"].values(1) == ["创建Word服务失败!"],
          f"word: message boxes {named(dumps[0], 'MessageBoxes')}")


def check_cutout():
    _, dumps = run("cutout.scr")
    drawn, escaped, cut = ([(entry.kind, entry.values(10), entry.values(11), entry.values(2)) for entry in dump["model space"]]
                           for dump in dumps)
    check(escaped == drawn, f"cutout: escape at the drag left {escaped}")
    check(cut[:2] == drawn, f"cutout: the originals changed to {cut[:2]}")
    frame = ["999.9990,-0.0010,0.0000", "999.9990,100.0010,0.0000", "1100.0010,100.0010,0.0000",
             "1100.0010,-0.0010,0.0000"]
    check(cut[2][:2] == ("Polyline", frame), f"cutout: the frame is {cut[2]}")
    check(cut[3][:3] == ("Line", ["1050.0000,50.0000,0.0000"], ["1100.0010,50.0000,0.0000"]),
          f"cutout: the line's copy is {cut[3]}")
    check(cut[4][0] == "BlockReference" and cut[4][1] == ["999.9990,-0.0010,0.0000"] and cut[4][3][0].startswith("*U"),
          f"cutout: the circle's copy is {cut[4]}")
    boundary = [spatial.values(10) for filters in dumps[2]["model space"][4].entries if filters.name == "ACAD_FILTER"
                for spatial in filters.entries if spatial.name == "SPATIAL"]
    check(boundary == [["0.0000,0.0000,0.0000", "0.0000,100.0020,0.0000", "100.0020,100.0020,0.0000",
                        "100.0020,0.0000,0.0000"]], f"cutout: the circle's copy is clipped to {boundary}")
    check(len(cut) == 5, f"cutout: model space holds {cut}")


LIBRARY_BLOCKS = ["301-吸顶喇叭出线盒", "308-端子箱", "桥架连接点", "101-SK-1", "102-CAM#2", "103-TV-3"]


def bmp_size(path):
    """The width and height of a BMP file; nothing when the file is none."""
    with open(path, "rb") as file:
        header = file.read(26)
    if len(header) < 26 or header[:2] != b"BM":
        return None
    return int.from_bytes(header[18:22], "little", signed=True), abs(int.from_bytes(header[22:26], "little", signed=True))


def bmp_colours(path):
    """The distinct colours of an uncompressed BMP file of 4, 8 or 24 bits per pixel, read from its
    headers, colour table and rows as the file format lays them out."""
    with open(path, "rb") as file:
        data = file.read()
    offset = int.from_bytes(data[10:14], "little")
    header = int.from_bytes(data[14:18], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = abs(int.from_bytes(data[22:26], "little", signed=True))
    bits = int.from_bytes(data[28:30], "little")
    used = int.from_bytes(data[46:50], "little") if bits <= 8 else 0
    table_start = 14 + header
    table = [tuple(data[table_start + 4 * i:table_start + 4 * i + 3])
             for i in range(used or (1 << bits if bits <= 8 else 0))]
    stride = (width * bits + 31) // 32 * 4
    colours = set()
    for row in range(height):
        line = data[offset + row * stride:offset + (row + 1) * stride]
        for x in range(width):
            if bits == 24:
                colours.add(tuple(line[3 * x:3 * x + 3]))
            else:
                bit = x * bits
                colours.add(table[(line[bit // 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1)])
    return colours


def pictures(script):
    folder = os.path.join(project(script), "Projects", "Demo", "blkbmp")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def check_icons():
    run("icons.scr", lambda demo: shutil.rmtree(os.path.join(demo, "blkbmp")))
    folder = os.path.join(project("icons.scr"), "Projects", "Demo", "blkbmp")
    check(pictures("icons.scr") == sorted(name + ".bmp" for name in LIBRARY_BLOCKS),
          f"icons: pictures {pictures('icons.scr')}")
    contents = set()
    for name in pictures("icons.scr"):
        path = os.path.join(folder, name)
        check(bmp_size(path) == (32, 32), f"icons: {name} is {bmp_size(path)}")
        with open(path, "rb") as file:
            contents.add(file.read())
    # Each block's own icon: no two pictures alike.
    check(len(contents) == len(LIBRARY_BLOCKS), "icons: two blocks have the same picture")


def check_pictures():
    _, dumps = run("pictures.scr", lambda demo: shutil.rmtree(os.path.join(demo, "blkbmp")))
    folder = os.path.join(project("pictures.scr"), "Projects", "Demo", "blkbmp")
    found = {name: bmp_size(os.path.join(folder, name)) for name in pictures("pictures.scr")}
    check(found == {name + ".bmp": (32, 32) for name in LIBRARY_BLOCKS}, f"pictures: {found}")
    # The library's blocks are drawn in colour 7 or ByLayer on layers of colour 7: each picture
    # shows its block bright on the host's black background, not one colour all over.
    for name in pictures("pictures.scr"):
        colours = bmp_colours(os.path.join(folder, name))
        check((0, 0, 0) in colours and any(sum(colour) > 3 * 128 for colour in colours),
              f"pictures: {name} shows no drawing on black ({sorted(colours)[:4]})")
    check(named(dumps[0], "MessageBoxes")["BOXES"].values(1) == ["输出成功"],
          f"pictures: message boxes {named(dumps[0], 'MessageBoxes')}")


def check_nolibrary():
    _, dumps = run("nolibrary.scr", lambda demo: os.remove(os.path.join(demo, "ZARADODI.dwg")))
    check(named(dumps[0], "MessageBoxes")["BOXES"].values(1) == ["没有找块文件"],
          f"nolibrary: message boxes {named(dumps[0], 'MessageBoxes')}")


def check_analysis():
    _, dumps = run("analysis.scr")

    def references(dump):
        return [(entry.values(2), entry.values(10), entry.values(41), entry.values(42), entry.values(43))
                for entry in dump["model space"] if entry.kind == "BlockReference"]

    def ignored(dump):
        return [row.values(1) for row in probe(dump, "TableRow") if row.name == "KQ_NOUSEBLKTABLE"]

    removed, unchanged, replaced = dumps
    one = ["1.0000"]
    of_b = (["B"], ["100.0000,0.0000,0.0000"], one, one, one)
    check(ignored(removed) == [["B"]], f"analysis: ignored after the removal {ignored(removed)}")
    check(references(removed)[2] == of_b, f"analysis: B's reference {references(removed)}")
    check(references(unchanged) == references(removed) and ignored(unchanged) == [["B"]],
          f"analysis: the second dialog listed B: {references(unchanged)}, {ignored(unchanged)}")
    check(not ignored(replaced), f"analysis: still ignored {ignored(replaced)}")
    check(references(replaced)[2] == (["A"], ["100.0000,0.0000,0.0000"], ["2.0000"], one, one),
          f"analysis: B's reference became {references(replaced)[2]}")
    check(references(replaced)[:2] == references(removed)[:2], f"analysis: A's references {references(replaced)}")


def unreconciled_library(demo):
    """The library gains "12-插座", which the block table lacks; the block table gains "99-旧", which
    the library lacks."""
    shutil.copyfile(os.path.join(demo, "configlib.dwg"), os.path.join(demo, "ZARADODI.dwg"))
    settings = os.path.join(demo, "kqcfg.ini")
    with open(settings, encoding="utf-8") as file:
        text = file.read()
    with open(settings, "w", encoding="utf-8") as file:
        file.write(text.replace("挂墙安装;;;1;|", "挂墙安装;;;1;|OTH;99-旧;旧;个;未说明;未说明;WC;1;|"))


def table_rows(script, table):
    """The rows of a table of the project's "KORVA.db", in order."""
    with sqlite3.connect(os.path.join(project(script), "Projects", "Demo", "KORVA.db")) as db:
        return [tuple(row) for row in db.execute(f'SELECT * FROM "{table}"')]


def ini_value(script, section):
    """The value "KQDATA" of the section of the project's "kqcfg.ini"."""
    settings = configparser.ConfigParser(interpolation=None)
    settings.optionxform = str
    settings.read(os.path.join(project(script), "Projects", "Demo", "kqcfg.ini"), encoding="utf-8")
    return settings.get(section, "KQDATA", fallback=None)


def check_pruning():
    run("pruning.scr", unreconciled_library)
    blocks = [row[1] for row in table_rows("pruning.scr", "KQBLOCK")]
    check(blocks == ["301-吸顶喇叭出线盒", "308-端子箱", "101-SK-1", "102-CAM#2", "103-TV-3"], f"pruning: KQBLOCK holds {blocks}")


def check_configuration():
    run("configuration.scr", unreconciled_library)
    blocks = {row[1]: row for row in table_rows("configuration.scr", "KQBLOCK")}
    check(list(blocks) == ["12-插座", "301-吸顶喇叭出线盒", "308-端子箱", "101-SK-1", "102-CAM#2", "103-TV-3"],
          f"configuration: KQBLOCK {list(blocks)}")
    socket = blocks.get("12-插座", ())
    check(socket[:9] == ("PDS", "12-插座", "插座", "个", "未说明", "未说明", "WC", "1", "12"),
          f"configuration: the socket's record {socket}")
    # The save files every block under the system the tree lists it in: the library's counted blocks
    # stay in the system their palette shows.
    systems = {name: blocks.get(name, ("",))[0] for name in ("101-SK-1", "102-CAM#2", "103-TV-3")}
    check(set(systems.values()) == {"PDS"}, f"configuration: the counted blocks' systems after the save {systems}")
    counts = table_rows("configuration.scr", "KQCOUNTBLOCK")
    check(("12-插座", "插座", "个", "未说明", "未说明", "WC") in counts, f"configuration: KQCOUNTBLOCK {counts}")
    check(("308-端子箱", "端子箱", "个", "挂墙安装", "", "") in counts, f"configuration: KQCOUNTBLOCK {counts}")
    text = "".join(";".join(row) + ";|" for row in counts)
    check(ini_value("configuration.scr", "KQCOUNTBLOCK") == text,
          f"configuration: the INI value {ini_value('configuration.scr', 'KQCOUNTBLOCK')} is not the table {text}")
    check(os.path.exists(os.path.join(project("configuration.scr"), "Book1.xlsx")), "configuration: nothing exported")


def check_countcfg():
    _, dumps = run("countcfg.scr")

    def counting(dump):
        return [entry.values(1) for entry in probe(dump, "DrawingString") if entry.name == "KQCOUNDATA"]

    changed = [["101-SK-1;插座甲;个;;;;|102-CAM#2;摄像机;台;;;;|103-TV-3;电视插座;个;;;;|"]]
    check(counting(dumps[0]) == changed, f"countcfg: KQCOUNDATA after the edit {counting(dumps[0])}")
    check(counting(dumps[1]) == changed, f"countcfg: KQCOUNDATA after the import {counting(dumps[1])}")
    check(os.path.exists(os.path.join(project("countcfg.scr"), "Projects", "Demo", "kqcountcfg", "Book1.xlsx")),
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
    _, dumps = run("counting.scr")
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
    folder = project("counting.scr")
    check(not os.path.exists(os.path.join(folder, "Projects", "Demo", "COUNTTTD.db")), "counting: COUNTTTD.db is left")
    book = os.path.join(folder, "Book1.xlsx")
    if not os.path.exists(book):
        failures.append("counting: no Book1.xlsx was written")
        return
    read = subprocess.run([sys.executable, "-c", READ_WORKBOOK, book], capture_output=True, text=True)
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
    with sqlite3.connect(os.path.join(project("ctool.scr"), "Projects", "Demo", "KORVA.db")) as db:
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
    settings.read(os.path.join(project("ctool.scr"), "Projects", "Demo", "KORVA.ini"), encoding="utf-8")
    check(settings.get("kqcountline", "drawmode", fallback=None) == "0", "ctool: drawmode is not 0")

    # A second process finds "countbase" with rows, one of them changed, and leaves it so.
    with sqlite3.connect(os.path.join(project("ctool.scr"), "Projects", "Demo", "KORVA.db")) as db:
        db.execute("UPDATE countbase SET NUMS = '9' WHERE name = '1UTP'")
    changed = table_rows("ctool.scr", "countbase")
    again = dump_check.run_cadhost(CADHOST, MODULES, project("ctool.scr"), os.path.join(SCRIPTS, "ctool-again.scr"))
    check('palette set "统计工具": shown' in again, "ctool: the second ShowCTool shows no palette")
    check(table_rows("ctool.scr", "countbase") == changed, "ctool: the second process changed countbase")


def check_sheets():
    _, dumps = run("sheets.scr")
    framed, catalogued = dumps

    def attributes(dump):
        """Each block reference's attributes by handle: (tag, text) pairs in order."""
        return {entry.name: list(zip(entry.values(2), entry.values(1))) for entry in probe(dump, "Attributes")}

    frames = [entry for entry in framed["model space"] if entry.kind == "BlockReference"]
    check([frame.values(2)[0] for frame in frames] == ["KQTK-A31A30", "KQTK-A31A30", "KQTK-A31A30.5"],
          f"sheets: the frames' definitions {[frame.values(2) for frame in frames]}")
    check(all(frame.values(41) == ["50.0000"] for frame in frames), "sheets: a frame not at scale 50")
    texts = attributes(framed)
    expected = [("DS-007", "A3=420,297 1/50.00"), ("DS-008", "A3=420,297 1/50.00"), ("DS-009", "A3=630,297 1/50.00")]
    for frame, (number, sheet) in zip(frames, expected):
        tags = dict(texts.get(frame.handle, []))
        check(tags.get("TH") == number and tags.get("TZINFO") == sheet and tags.get("BL") == "1:50",
              f"sheets: frame {frame.handle} has {tags}")
        check(tags.get("SJ") == "张工", f"sheets: kqtkBat did not set SJ on {frame.handle}: {tags}")
    pages = [entry for entry in catalogued["model space"] if entry.kind == "BlockReference"][3:]
    check([page.values(10) for page in pages] == [["0.0000,-30000.0000,0.0000"], ["120.0000,-30000.0000,0.0000"]],
          f"sheets: the catalogue's pages {[page.values(10) for page in pages]}")
    listed = attributes(catalogued)
    ids = [[text for tag, text in listed.get(page.handle, []) if tag == "#ID" and text] for page in pages]
    check(ids == [["1", "2"], ["1"]], f"sheets: the catalogue's IDs {ids}")


def check_rooms():
    _, dumps = run("rooms.scr")
    check(len(dumps) == 4, f"rooms: {len(dumps)} dumps")
    if len(dumps) != 4:
        return

    def room_lines(dump):
        """Each room-number line as (handle, its room texts, its numbers as (text, at its vertex))."""
        texts = {entry.handle: entry for entry in dump["model space"] if entry.kind == "Text"}
        found = []
        for entry in dump["model space"]:
            if entry.kind != "Polyline" or ("1001", "KQXNUMLTXT") not in [(str(c), v) for c, v in entry.xdata]:
                continue
            lists, current = {}, None
            for code, value in entry.xdata:
                if str(code) == "1001":
                    current = lists.setdefault(value, [])
                elif current is not None:
                    current.append(value)
            vertices = entry.values(10)
            rooms = [texts[h].values(1)[0] if h in texts else "(gone)" for h in lists.get("KQXNUMLTXT", [])]
            numbers = [(texts[h].values(1)[0], texts[h].values(11)[0] == vertex) if h in texts else ("(gone)", False)
                       for h, vertex in zip(lists.get("KQXNUMLNUM", []), vertices)]
            found.append((entry.handle, rooms, numbers))
        return found

    def numbered(count):
        return [(str(k), True) for k in range(1, count + 1)]

    made, extended, deleted, copied = (room_lines(dump) for dump in dumps)
    check([(rooms, numbers) for _, rooms, numbers in made] == [(["102", "103"], numbered(2))], f"rooms: 新建 {made}")
    check([(rooms, numbers) for _, rooms, numbers in extended] == [(["101", "102", "103"], numbered(3))],
          f"rooms: 延长 {extended}")
    check([(rooms, numbers) for _, rooms, numbers in deleted] == [(["101", "103"], numbered(2))],
          f"rooms: 删除 {deleted}")
    check([(rooms, numbers) for _, rooms, numbers in copied] ==
          [(["101", "103"], numbered(2)), (["101", "104", "103"], numbered(3))], f"rooms: the copy {copied}")
    numbers = [entry for entry in dumps[3]["model space"] if entry.kind == "Text" and entry.values(72) == ["4"]]
    check(len(numbers) == 5, f"rooms: {len(numbers)} number texts left")
    book = os.path.join(project("rooms.scr"), "Book1.xlsx")
    if not os.path.exists(book):
        failures.append("rooms: no Book1.xlsx was written")
        return
    read = subprocess.run([sys.executable, "-c", READ_WORKBOOK, book], capture_output=True, text=True)
    sheet = eval(read.stdout) if read.returncode == 0 else (None, [], [])
    cells = dict(sheet[1])
    check(sheet[0] == "信息点统计", f"rooms: the sheet {sheet[0]} {read.stderr}")
    # Room 101's first item was typed into the table: 3.
    check([cells.get(f"{column}2") for column in "ABCD"] == ["5F", 1, 101, 3] and
          [cells.get(f"{column}3") for column in "ABCD"] == ["5F", 2, 103, 0], f"rooms: the rooms of 5F {cells}")
    check(cells.get("A4") == "5F汇总" and cells.get("D4") == "=SUM(D2:D3)" and cells.get("O4") == "=SUM(O2:O3)",
          f"rooms: the subtotal of 5F {cells}")
    check(cells.get("A5") == "6F汇总" and all(cells.get(f"{column}5") == 0 for column in "DEFGHIJKLMNO"),
          f"rooms: the subtotal of 6F {cells}")
    check(not any(name.endswith("6") for name in cells), f"rooms: a row after the subtotals {cells}")


# The demo's frame block "KQPDSBASEBLK" is 100 x 60 (examples/demo/generator/PdsDrawings.cpp).
FRAME_W, FRAME_H = 100, 60
GENERATOR = os.path.join(DEMO, "generator")


def write_edited_workbook(demo):
    """The demo workbook with 1A's UTP count changed from 48 to 50, as "edited.xls" of the project
    (written by xlwt, as the demo's own)."""
    sys.path.insert(0, GENERATOR)
    import make_pds_workbook as pds
    import xlwt
    data = [row[:] for row in pds.DATA]
    data[1][4] = 50
    book = xlwt.Workbook(encoding="utf-8")
    for name, rows in (("表定义", pds.DEFINITIONS), ("数据表", data)):
        sheet = book.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                sheet.write(r, c, value)
    book.save(os.path.join(demo, "edited.xls"))


def diagram_frames(dump):
    """The frame references of model space by IDF: the entry, its position, definition and mirror flag."""
    frames = {}
    for entry in dump["model space"]:
        xdata = {entry.xdata[i][1]: entry.xdata[i + 1][1]
                 for i in range(len(entry.xdata) - 1) if entry.xdata[i][0] == 1001}
        if entry.kind == "BlockReference" and "PDSIDFNAME" in xdata:
            frames[xdata["PDSIDFNAME"]] = (entry, entry.values(10)[0], entry.values(2)[0], xdata.get("PDSIDFMIRR"))
    return frames


def check_diagram():
    _, (drawn, updated) = run("diagram.scr", write_edited_workbook)
    folder = project("diagram.scr")

    def point(x, y):
        return f"{x:.4f},{y:.4f},0.0000"

    frames = diagram_frames(drawn)
    expected = {"1A": (point(0, 0), "0"), "1B": (point(0, FRAME_H), "0"),
                "2A": (point(1.25 * FRAME_W, 0), "1"), "3A": (point(1.25 * FRAME_W, FRAME_H), "1")}
    check({idf: (at, mirror) for idf, (_, at, _, mirror) in frames.items()} == expected,
          f"diagram: the frames {[(idf, at, mirror) for idf, (_, at, _, mirror) in frames.items()]}")
    check(len({name for _, _, name, _ in frames.values()}) == 4, "diagram: the frames share a definition")
    lines = [entry.vertices() for entry in drawn["model space"] if entry.kind == "Polyline"]
    risers = [line for line in lines if line[0].split(",")[0] == line[1].split(",")[0]]
    buses = [line for line in lines if line not in risers]
    feet = sorted(line[1] for line in risers)
    check(len(risers) == 2 and len(buses) == 1 and sorted(buses[0]) == feet,
          f"diagram: the risers {risers} and the bus {buses}")
    strings = [entry.name for section in drawn["named objects"] for entry in section.entries]
    check("pdsexcelfile" in strings and "PDSFILEXLS" in strings, f"diagram: the drawing keeps {strings}")

    rebuilt = diagram_frames(updated)
    texts = {entry.name: dict(zip(entry.values(2), entry.values(1))) for entry in probe(updated, "Attributes")}
    check({idf: (at, mirror) for idf, (_, at, _, mirror) in rebuilt.items()} == expected,
          f"diagram: the rebuilt frames {[(idf, at, mirror) for idf, (_, at, _, mirror) in rebuilt.items()]}")
    check(all(rebuilt[idf][0].handle != frames[idf][0].handle for idf in frames),
          "diagram: kqpdsup left a frame as it was")
    check(texts.get(rebuilt["1A"][0].handle, {}).get("D0") == " 50",
          f"diagram: 1A after kqpdsup shows {texts.get(rebuilt['1A'][0].handle)}")
    with open(os.path.join(folder, "written.xls"), "rb") as written, \
            open(os.path.join(folder, "Projects", "Demo", "edited.xls"), "rb") as edited:
        check(written.read() == edited.read(), "diagram: kqPDS2GRID changed the workbook's bytes")


def check_diagramkeep():
    def prepare(demo):
        write_edited_workbook(demo)
        shutil.copyfile(os.path.join(project("diagram.scr"), "diagram.dwg"),
                        os.path.join(os.path.dirname(os.path.dirname(demo)), "diagram.dwg"))
        os.rename(os.path.join(demo, "PDSBLK.dwg"), os.path.join(demo, "PDSBLK.dwg.away"))

    _, (before, after) = run("diagramkeep.scr", prepare)
    kept, left = diagram_frames(before), diagram_frames(after)
    check(len(kept) == 4 and {idf: entry.line for idf, (entry, _, _, _) in left.items()} ==
          {idf: entry.line for idf, (entry, _, _, _) in kept.items()},
          f"diagramkeep: the frames {sorted(left)} are not those of {sorted(kept)}")


def page_of(pdf):
    """The PDF's "Pages" and "Page size" (pdfinfo) and its first page as rows of grey levels
    (pdftoppm at 20 pixels an inch)."""
    info = dict(line.split(":", 1) for line in
                subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout.splitlines() if ":" in line)
    grey = subprocess.run(["pdftoppm", "-gray", "-r", "20", "-f", "1", "-l", "1", pdf], capture_output=True).stdout
    _, dimensions, _, pixels = grey.split(b"\n", 3)
    width, height = (int(n) for n in dimensions.split())
    rows = [pixels[row * width:(row + 1) * width] for row in range(height)]
    return info.get("Pages", "").strip(), info.get("Page size", "").split(), rows


def check_plot():
    run("plot.scr")
    folder = project("plot.scr")
    for name in ("sheets-Model.pdf", "sheets-Model-2.pdf", "sheets-Model-3.pdf"):
        pdf = os.path.join(folder, name)
        if not os.path.exists(pdf):
            failures.append(f"plot: {name} was not written")
            continue
        pages, size, rows = page_of(pdf)
        check(pages == "1", f"plot: {name} has {pages} pages")
        check(size[:3] == ["1190.55", "x", "841.89"], f"plot: {name} has the page size {size}")
        height, width = len(rows), len(rows[0])
        # The inner border runs 25 mm from the left edge and 5 mm from the top, over most of the
        # sheet; the middle of the sheet is blank paper.
        left = round(width * 25 / 420)
        top = round(height * 5 / 297)
        ink_left = sum(1 for row in rows if min(row[left - 1:left + 2]) < 128)
        ink_top = sum(1 for x in range(width) if min(rows[y][x] for y in range(top - 1, top + 2)) < 128)
        middle = rows[height // 2][width // 3:2 * width // 3]
        check(ink_left > height * 0.8, f"plot: {name} shows no inner border on the left ({ink_left} of {height})")
        check(ink_top > width * 0.8, f"plot: {name} shows no inner border at the top ({ink_top} of {width})")
        check(min(middle) > 200, f"plot: {name} is not blank in the middle")
    check(not os.path.exists(os.path.join(folder, "sheets-Model-4.pdf")), "plot: a fourth page was written")


def drawing_size_mm(pdf):
    """Width and height in millimetres of the lines the PDF's page draws: the box around every point
    of its stroked paths (the paper's fill left out), read from pdftocairo's SVG at the page's own
    size with every transform applied."""
    svg = pdf + ".svg"
    subprocess.run(["pdftocairo", "-svg", "-nocenter", "-noshrink", pdf, svg], check=True)
    xs, ys = [], []

    def walk(node, matrix):
        if node.tag.endswith("defs"):
            return
        for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", node.get("transform", "")):
            values = [float(v) for v in re.split(r"[\s,]+", args.strip())]
            if name == "matrix":
                a, b, c, d, e, f = matrix
                A, B, C, D, E, F = values
                matrix = [a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
                          a * E + c * F + e, b * E + d * F + f]
        if node.tag.endswith("path") and "stroke:none" not in node.get("style", ""):
            numbers = [float(n) for n in re.findall(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", node.get("d", ""))]
            for x, y in zip(numbers[0::2], numbers[1::2]):
                xs.append(matrix[0] * x + matrix[2] * y + matrix[4])
                ys.append(matrix[1] * x + matrix[3] * y + matrix[5])
        for child in node:
            walk(child, matrix)

    walk(ElementTree.parse(svg).getroot(), [1, 0, 0, 1, 0, 0])
    to_mm = 25.4 / 72
    return (max(xs) - min(xs)) * to_mm, (max(ys) - min(ys)) * to_mm


def check_plot_scale():
    run("plotscale.scr")
    pdf = os.path.join(project("plotscale.scr"), "scaled-Model.pdf")
    if not os.path.exists(pdf):
        failures.append("plotscale: scaled-Model.pdf was not written")
        return
    width, height = drawing_size_mm(pdf)
    check(abs(width - 420) < 0.01 and abs(height - 297) < 0.01,
          f"plotscale: the frame at 1:300 plots {width:.3f} x {height:.3f} mm, not 420 x 297")


def check_plot_refused():
    folder = fresh_project("plotrefused.scr")
    script = os.path.join(folder, "plotrefused.scr")
    shutil.copyfile(os.path.join(SCRIPTS, "plotrefused.scr"), script)
    done = subprocess.run([CADHOST, "--modules", MODULES, "--project", folder, "--script", script],
                          capture_output=True, text=True, cwd=folder)
    check(done.returncode == 1, f"plotrefused: cadhost ended with {done.returncode}:\n{done.stdout}\n{done.stderr}")
    check('plotrefused.scr:13: command "KQPLOT" failed' in done.stderr,
          f"plotrefused: the KQPLOT line did not fail: {done.stderr}")
    check("批量打印没有完成" in done.stdout, "plotrefused: KQPLOT did not say that the batch did not finish")
    # PLOT refused the scale once and asked nothing more: no later question took the script's lines.
    check(done.stdout.count("Requires a positive scale") == 1 and "Invalid" not in done.stdout,
          f"plotrefused: PLOT went on asking:\n{done.stdout}")
    check(not os.path.exists(os.path.join(folder, "refused.dxf")), "plotrefused: the script ran on after the failure")


check_pruning()
check_configuration()
check_countcfg()
check_icons()
check_pictures()
check_nolibrary()
check_analysis()
check_start()
check_reopen()
check_scope()
check_layerscope()
check_cleaning()
check_palette()
check_panes()
check_align()
check_excel()
check_report()
check_route()
check_trays()
check_word()
check_cutout()
check_counting()
check_ctool()
check_sheets()
check_plot()
check_plot_scale()
check_plot_refused()
check_rooms()
check_wiring()
check_diagram()
check_diagramkeep()
unwritable.check_rows(CADHOST, MODULES, fresh_project, os.path.join(project("diagram.scr"), "diagram.dwg"), check)
if failures:
    sys.exit("\n".join(failures))
print("vossik scripts: all checks passed")
