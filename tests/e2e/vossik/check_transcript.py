#!/usr/bin/env python3
"""What the designer sees reaches the transcript: message boxes with their answers, what an open
dialog shows (`@dlg * show`, `@dlg ID show`), and failures that say what to do."""

import os
import subprocess

import scenario
from scenario import check, fresh_project, run_in


def check_transcript():
    folder = fresh_project("transcript.scr")
    output = run_in(folder, "transcript.scr")

    # KQTKML's dialog, whole: its buttons with their states, the tree of drawings and the summary, each
    # control with its place in the dialog.
    start = output.find('[dialog "图纸目录生成"]')
    listing = output[start:output.find("[end dialog]", start)]
    check(start >= 0, f"transcript: KQTKML's dialog was not listed:\n{output}")
    summary = '215 edit "共找到2个图框\\r\\n 每页显示2条信息\\r\\n 总共1页\\r\\n ", read-only, at 7,180 size 200x55'
    check(summary in listing, f"transcript: the listing lacks the summary 215:\n{listing}")
    check('211 button "选择文件", at 7,7 size 60x14' in listing
          and '217 button "输出查看", at 81,240 size 60x14' in listing,
          f"transcript: the listing lacks the buttons:\n{listing}")
    # The mapping grid's rows, the check cell "多页连续" with its state.
    check('  row 1: "#ID" | "序号" | "多页连续" unchecked\n  row 2: "#TH" | "图号" | ""' in listing,
          f"transcript: the listing lacks the mapping grid's rows:\n{listing}")
    # The drawing chosen by its name alone is listed by its full path, in the project folder.
    drawing = os.path.join(os.path.abspath(folder), "framed.dwg")
    check(f'214 tree, at 7,25 size 200x150\n  item "{drawing}"' in listing,
          f"transcript: the tree does not list the drawing by its full path:\n{listing}")
    # The summary alone.
    check(f'[dialog "图纸目录生成"]\n{summary}\n[end dialog]' in output,
          f"transcript: `@dlg 215 show` did not list the summary alone:\n{output}")

    # KQPLOT without sheets: the count, the devices with the one selected, and the box OK shows.
    check("224 static \"要打印的图纸共有0张\"" in output, f"transcript: KQPLOT's count was not listed:\n{output}")
    check('[dialog "KQ批量打印"]\n201 drop-down list "PDF", at 60,7 size 193x100\n  entry 0: "PDF" selected\n  entry 1: "Fax"\n[end dialog]'
          in output, f"transcript: `@dlg 201 show` did not list the devices:\n{output}")
    box = '[message box "": "你没有选择对应的打印对象"]\n[message box ""]\ntext "你没有选择对应的打印对象"\n' \
          '1 button "ok"\n[end message box]\n[message box answered ok]'
    check(box in output, f"transcript: the box, its listing and its answer are not on the transcript:\n{output}")


# Scripts whose last line fails, each with what the failure must say: the drawing that is not there,
# a list choice the list lacks (naming the entries it has), a command no loaded module defines.
FAILING = [
    ("missing", '(open "missing.dwg")\n', 1,
     'cannot open drawing "{folder}/missing.dwg": the file is not there (status 76)'),
    ("refused", '(arxload "VossikProbe.arx")\n(arxload "Trelmo.arx")\n(arxload "Pardel.arx")\n'
                '(arxload "Vossik.arx")\nKQPLOT\n@dlg 201 select NoSuchDevice\n', 6,
     'dialog "KQ批量打印" cannot take select "NoSuchDevice" on control 201: the control does not take it: '
     'it offers "PDF", "Fax"'),
    ("unknown", '(arxload "Trelmo.arx")\nKQPLOT\n', 2,
     'unknown command "KQPLOT": neither the host nor a loaded module defines it (loaded: Trelmo.arx, '
     'lunmarR16.arx); a module is loaded from the module folder with (arxload "NAME.arx")'),
]


def check_failures():
    for name, text, line, message in FAILING:
        folder = fresh_project(f"failing-{name}.scr")
        script = os.path.join(folder, "failing.scr")
        with open(script, "w", encoding="utf-8") as file:
            file.write(text)
        done = subprocess.run([scenario.setup.cadhost, "--modules", scenario.setup.modules, "--project", folder,
                               "--script", script], capture_output=True, text=True, cwd=folder)
        expected = f"cadhost: {script}:{line}: " + message.format(folder=folder)
        check(done.returncode == 1 and expected in done.stderr,
              f"failures: {name} ended with {done.returncode}, not with\n{expected}\nbut:\n{done.stderr}")


if __name__ == "__main__":
    scenario.main({"transcript": check_transcript, "failures": check_failures})
