#!/usr/bin/env python3
"""Outputs that cannot be written: every command that writes a file, run in a copy of the demo project
that refuses writes (every folder and file of it read-only, as a project on a read-only share is; the
host treats a mode without write bits as refusing the superuser too). Each row's command says why
and its line fails, and the copy is left exactly as it was: no file changed, none added. Two writes
fail nothing, as their dialogs have it: the counting configuration's copy of an imported workbook and
the block configuration's "保存数据".

The host reads each row's lines from standard input as typed at its command line, where a failing
line is reported ("input:N: ...") and the session goes on, so a `(dump)` after it shows the message
boxes the command showed."""

import os
import re
import shutil
import stat
import subprocess
from dataclasses import dataclass, field
from typing import Callable, List, Optional

import scenario
from check_diagram import saved_diagram
from scenario import check, exists, fresh_project

LOADS = ['(arxload "VossikProbe.arx")', '(arxload "Trelmo.arx")', '(arxload "Pardel.arx")',
         '(arxload "PardelProbe.arx")', '(arxload "Vossik.arx")']
SETTINGS = "Projects/Demo/kqcfg.ini"
# Outputs a user already has in the output folder (the project copy): shown workbooks and documents
# take the next free name, the count report and the diagram's workbook are written over theirs.
OLD_OUTPUTS = {"Book1.xlsx": b"old workbook", "Document1.docx": b"old document", "mmm.xls": b"old report",
               "written.xls": b"old diagram workbook"}


@dataclass
class Row:
    name: str
    lines: List[str]
    # The line that fails (its text), and what the host or the command says; None for a write
    # whose failure fails nothing.
    fails: Optional[str]
    message: str
    # Changes the demo project's folder (Projects/Demo) before it is made read-only.
    prepare: Optional[Callable[[str], None]] = None
    # Paths made read-only, relative to the project copy: all of it unless told.
    locked: List[str] = field(default_factory=lambda: ["."])
    # The probe's module folder "arx", which stands for the installation (where scratch databases
    # go), stays writable unless told.
    installation_locked: bool = False


def block(name, x, y):
    return ["T_INSREF", name, f"{x},{y}"]


def count_frame():
    return block("101-SK-1", 1000, 1000) + ["KQCRECT", "0,0", "10000,8000", "@dlg 207 type 研发楼",
                                            "@dlg 265 type 3", "@dlg 206 type 东区", "@dlg ok click"]


def number_line():
    return block("101-SK-1", 1000, 1000) + block("102-CAM#2", 2000, 3000) + ["kqdrawRect", "0,0", "10000,8000"]


def diagram_drawing(source):
    """Puts the drawing that the diagram script saved, which carries its workbook, into the copy."""
    def prepare(demo):
        shutil.copyfile(source, os.path.join(os.path.dirname(os.path.dirname(demo)), "diagram.dwg"))
    return prepare


def rows(diagram):
    shown = "cannot be shown: The file "
    book = "The workbook Book2 " + shown
    return [
        Row("qaz", count_frame() + ["qaz"], "qaz", "统计数据未能写入临时数据库"),
        Row("kqg2excel", ['(open "Projects/Demo/table.dwg")', "kqg2excel", "W", "-10,-10", "210,40", ""],
            "kqg2excel", book),
        Row("KQCBE", number_line() + ["KQCBE", "@dlg 226 select 2", "@dlg 232 click", "@dlg ok click",
                                      "*cancel*"], "KQCBE", "mmm.xls失败!"),
        Row("KQCBE's scratch database", number_line() + ["KQCBE"], "KQCBE",
            "编号线统计数据未能写入临时数据库", installation_locked=True),
        Row("room report", ["KQSYSPSET", "@dlg 555555 click"], "@dlg 555555 click", book),
        Row("tray statistics", ["DRAWQJ", "0,0", "10000,0", "", "kqtjQJ", "W", "-100,-100", "10100,100", ""],
            "kqtjQJ", book),
        Row("wiring-table export", ["kqtjCFG", "@dlg 244 click", "@dlg cancel click"], "kqtjCFG", book),
        Row("wiring tables saved", ["kqtjCFG", "@dlg 250 click", "@dlg cancel click"], "kqtjCFG",
            "数据表KQPIPLINE保存失败"),
        Row("counting-block export", ["KQCCFG", "@dlg 201 click", "@dlg cancel click"], "KQCCFG", book),
        Row("counting layout", ["KQCCFG", "@dlg ok click"], "KQCCFG", "配置项KQBLOCKCOUNTTITLE保存失败!"),
        Row("block table pruned", ["ZARADODI", "@dlg cancel click"], "ZARADODI", "数据表KQBLOCK保存失败"),
        Row("laying methods", ["ZARADODI", "@dlg 203 click", "@dlg ok click", "@dlg cancel click"], "ZARADODI",
            "配置项KQFCMODE保存失败!", locked=[SETTINGS]),
        Row("wall settings", ["kqcifmovq"], "kqcifmovq", "配置项KQBLOCK保存失败!"),
        Row("system layers", ["KQMLayCFG", "@dlg ok click"], "KQMLayCFG", "配置项KQLAYER保存失败!"),
        Row("texts to Word", ['(open "Projects/Demo/wordtexts.dwg")', "KQT2WORD", "1,11", "", "T", "T", "W"],
            "KQT2WORD", "The document Document2 " + shown),
        Row("block pictures", ["FMOutBmp", "@dlg 200 click", "@dlg ok click", "@dlg ok click"], "FMOutBmp",
            "无法写入文件:"),
        Row("block icons", ['(open "Projects/Demo/ZARADODI.dwg")', "kqmakebmp"], "kqmakebmp", "无法写入文件:"),
        Row("diagram workbook", ['(open "diagram.dwg")', "kqPDS2GRID", "@dlg file choose written.xls"],
            "kqPDS2GRID", "没有写出", diagram_drawing(diagram)),
        # Their dialogs ignore these failures.
        Row("imported workbook's copy", ["KQCCFG", "@dlg 235 click",
                                         "@dlg file choose Projects/Demo/pds自动生成图纸样例.XLS",
                                         "@dlg cancel click"], None, ""),
        Row("block configuration saved", ["ZARADODI", "@dlg 200 click", "@dlg cancel click"], None,
            "配置项KQCOUNTBLOCK保存失败!", locked=[SETTINGS]),
    ]


def contents(folder):
    """Every entry under the folder but the probe's module folder: a file's bytes, None for a folder
    (a file: its bytes by "")."""
    if os.path.isfile(folder):
        with open(folder, "rb") as file:
            return {"": file.read()}
    found = {}
    for root, folders, files in os.walk(folder):
        if root == folder and "arx" in folders:
            folders.remove("arx")
        for name in folders:
            found[os.path.relpath(os.path.join(root, name), folder)] = None
        for name in files:
            with open(os.path.join(root, name), "rb") as file:
                found[os.path.relpath(os.path.join(root, name), folder)] = file.read()
    return found


def set_writable(folder, writable):
    """Gives every entry under the folder (or the file), and the folder, its write bits or takes them
    away."""
    entries = [folder] + [os.path.join(root, name) for root, folders, files in os.walk(folder)
                          for name in folders + files]
    write = stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH
    for entry in entries:
        mode = os.stat(entry).st_mode
        os.chmod(entry, (mode | stat.S_IWUSR) if writable else (mode & ~write))


def check_rows():
    if not exists(saved_diagram(), "unwritable: no drawing from diagramdrawing to start from"):
        return
    for row in rows(saved_diagram()):
        folder = fresh_project("unwritable-" + row.name.replace(" ", "-").replace("'", "") + ".scr",
                               row.prepare)
        # The test-only probe's module folder, which it makes when it is missing.
        os.makedirs(os.path.join(folder, "arx"), exist_ok=True)
        for name, data in OLD_OUTPUTS.items():
            with open(os.path.join(folder, name), "wb") as file:
                file.write(data)
        locked = [os.path.normpath(os.path.join(folder, path)) for path in row.locked]
        before = [contents(path) for path in locked]
        for path in locked:
            set_writable(path, False)
        if not row.installation_locked:
            set_writable(os.path.join(folder, "arx"), True)
        # A dump after the loads marks where the row's own output begins (loading the configuration
        # store in a read-only project says what it could not store), one at the end shows the
        # message boxes.
        lines = LOADS + ["(dump)"] + row.lines + ["(dump)"]
        try:
            done = subprocess.run([scenario.setup.cadhost, "--modules", scenario.setup.modules, "--project", folder],
                                  input="\n".join(lines) + "\n", capture_output=True, text=True, cwd=folder)
        finally:
            set_writable(folder, True)
        failed = re.findall(r"^cadhost: input:(\d+): (.*)$", done.stderr, re.MULTILINE)
        expected = []
        if row.fails:
            line = len(LOADS) + 1 + row.lines.index(row.fails) + 1
            action = row.fails.removeprefix("@dlg ")
            expected = [(str(line), f'the action "{action}" failed' if action != row.fails
                         else f'command "{row.fails}" failed')]
        check(failed == expected, f"unwritable {row.name}: the lines failing are {failed}, not {expected}")
        output = done.stdout.partition("[end dump]")[2]
        check(row.message in output, f"unwritable {row.name}: no \"{row.message}\" in:\n{output}")
        for path, old in zip(locked, before):
            new = contents(path)
            changed = sorted(entry for entry in set(old) | set(new) if old.get(entry, 0) != new.get(entry, 0))
            check(not changed, f"unwritable {row.name}: {path} changed: {changed}")


if __name__ == "__main__":
    scenario.main({"unwritable": check_rows})
