#!/usr/bin/env python3
"""Vossik's layers: the system layers and styles made at the load, the flags kept and restored, the
tray layer's lock around a tray, and the layer commands."""

import scenario
from scenario import check, probe, run


SYSTEM_LAYERS = ["00-桥架管路", "01-综合布线系统", "02-有线电视系统", "03-广播系统", "04-安防监控",
                 "05-智能一卡通", "06-多媒体会议", "07-病房呼叫", "08-排队叫号", "08防雷接地系统", "09UPS系统",
                 "10多媒体系统", "12KQBA系统", "14小区对讲系统", "16公共部分", "18其他"]
STYLES = ["宋体0.8", "宋体1.0", "KQ仿宋0.8", "KQ仿宋0.6"]
FROZEN, LOCKED = 1, 4


def layers(dump):
    """Each layer by name: (colour, flags)."""
    return {entry.values(2)[0]: (int(entry.values(62)[0]), int(entry.values(70)[0]))
            for entry in dump["LayerTable"]}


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


if __name__ == "__main__":
    scenario.main({"start": check_start, "reopen": check_reopen, "scope": check_scope,
                   "layerscope": check_layerscope})
