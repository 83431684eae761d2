#!/usr/bin/env python3
"""The system diagram: frames drawn from the demo workbook, rebuilt from an edited one and written back,
and kept as they are when the frame block's drawing is missing."""

import os
import shutil
import sys

import scenario
from scenario import check, demo_folder, exists, fresh_project, probe, project, run, run_in


# The demo's frame block "KQPDSBASEBLK" is 100 x 60 (examples/demo/generator/PdsDrawings.cpp).
FRAME_W, FRAME_H = 100, 60
# The copy the diagram script runs in only for the drawing it saves.
DRAWING_RUN = "diagram-drawing"


def write_edited_workbook(demo):
    """The demo workbook with 1A's UTP count changed from 48 to 50, as "edited.xls" of the project
    (written by xlwt, as the demo's own)."""
    sys.path.insert(0, os.path.join(scenario.setup.demo, "generator"))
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


def saved_diagram():
    """The drawing the diagram script saves, which scenarios of a drawing with a diagram start from."""
    return os.path.join(project(DRAWING_RUN), "diagram.dwg")


def save_diagram():
    """Runs the diagram script for the drawing it saves, apart from the diagram scenario: its dumps and
    facts are that scenario's to check, so a difference there fails that test alone."""
    run_in(fresh_project(DRAWING_RUN, write_edited_workbook), "diagram.scr")
    check(os.path.exists(saved_diagram()), "diagramdrawing: the diagram script saved no diagram.dwg")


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
            open(os.path.join(demo_folder("diagram.scr"), "edited.xls"), "rb") as edited:
        check(written.read() == edited.read(), "diagram: kqPDS2GRID changed the workbook's bytes")


def check_diagramkeep():
    if not exists(saved_diagram(), "diagramkeep: no drawing from diagramdrawing to start from"):
        return

    def prepare(demo):
        write_edited_workbook(demo)
        shutil.copyfile(saved_diagram(), os.path.join(os.path.dirname(os.path.dirname(demo)), "diagram.dwg"))
        os.rename(os.path.join(demo, "PDSBLK.dwg"), os.path.join(demo, "PDSBLK.dwg.away"))

    _, (before, after) = run("diagramkeep.scr", prepare)
    kept, left = diagram_frames(before), diagram_frames(after)
    check(len(kept) == 4 and {idf: entry.line for idf, (entry, _, _, _) in left.items()} ==
          {idf: entry.line for idf, (entry, _, _, _) in kept.items()},
          f"diagramkeep: the frames {sorted(left)} are not those of {sorted(kept)}")


if __name__ == "__main__":
    scenario.main({"diagramdrawing": save_diagram, "diagram": check_diagram, "diagramkeep": check_diagramkeep})
