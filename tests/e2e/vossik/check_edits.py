#!/usr/bin/env python3
"""Commands that edit the drawing: the texts cleaned by prefix, the references aligned and the
cut-out copied."""

import scenario
from scenario import check, run


def check_cleaning():
    output, dumps = run("cleaning.scr")
    texts = [entry.values(1)[0] for entry in dumps[0]["model space"] if entry.kind == "Text"]
    check(texts == ["A", "C1"], f"cleaning: texts left {texts}")
    prompts = [line for line in output.splitlines() if line.startswith("请选择要删除的字的前缀")]
    check(prompts == ["请选择要删除的字的前缀,*表示所有<M,FM>: ", "请选择要删除的字的前缀,*表示所有<A,B>: "],
          f"cleaning: prompts {prompts}")


def check_align():
    _, dumps = run("align.scr")
    placed = [entry.values(10)[0] for entry in dumps[0]["model space"] if entry.kind == "FNCRef"]
    check(placed == ["1000.0000,1500.0000,0.0000", "1000.0000,1000.0000,0.0000"], f"align: positions {placed}")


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


if __name__ == "__main__":
    scenario.main({"cleaning": check_cleaning, "align": check_align, "cutout": check_cutout})
