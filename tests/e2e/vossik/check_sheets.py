#!/usr/bin/env python3
"""Drawing frames: frames of a sheet size and scale, their numbers and attributes, and the catalogue
of a saved drawing's frames."""

import os

import scenario
from scenario import check, probe, run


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


def check_frameclicks():
    output, dumps = run("frameclicks.scr")
    (framed,) = dumps
    # Each frame's outer border, 420 x 297 at its scale from its insertion point, by handle.
    borders = {}
    for frame in (entry for entry in framed["model space"] if entry.kind == "BlockReference"):
        x, y, _ = (float(value) for value in frame.values(10)[0].split(","))
        scale = float(frame.values(41)[0])
        borders[frame.handle] = (x, y, x + 420 * scale, y + 297 * scale)

    def on_border(point, border):
        px, py = point
        left, bottom, right, top = border
        return ((px in (left, right) and bottom <= py <= top) or (py in (bottom, top) and left <= px <= right))

    with open(os.path.join(scenario.setup.scripts, "frameclicks.scr"), encoding="utf-8") as script:
        clicks = [tuple(float(value) for value in line[len("(dblclick "):-1].split(","))
                  for line in script.read().splitlines() if line.startswith("(dblclick ")]
    expected = []
    for point in clicks:
        frames = [handle for handle, border in borders.items() if on_border(point, border)]
        check(len(frames) == 1, f"frameclicks: {point} lies on the borders of {frames}")
        expected += [f"[frame editor] #{frame}, document locked: Write" for frame in frames]
    edits = [line for line in output.splitlines() if line.startswith("[") and "dump]" not in line]
    check(len(borders) == 3, f"frameclicks: the frames {borders}")
    check(edits == expected, "frameclicks: the double-clicks opened\n" + "\n".join(edits) +
          "\ninstead of\n" + "\n".join(expected))


if __name__ == "__main__":
    scenario.main({"sheets": check_sheets, "frameclicks": check_frameclicks})
