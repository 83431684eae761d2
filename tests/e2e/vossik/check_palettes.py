#!/usr/bin/env python3
"""The palettes and panes: the block palette's buttons and the box placed from it, the status-bar panes,
the double-clicks passed to the frame editor and what is left after the unload."""

import scenario
from scenario import check, named, run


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


if __name__ == "__main__":
    scenario.main({"palette": check_palette, "panes": check_panes})
