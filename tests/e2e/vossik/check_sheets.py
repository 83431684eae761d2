#!/usr/bin/env python3
"""Drawing frames: frames of a sheet size and scale, their numbers and attributes, and the catalogue
of a saved drawing's frames."""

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


if __name__ == "__main__":
    scenario.main({"sheets": check_sheets})
