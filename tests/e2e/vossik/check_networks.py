#!/usr/bin/env python3
"""Tray networks: the connection lines routed from boxes to trays and connection points, the networks
checked and the counting lines drawn along them."""

import scenario
from scenario import check, message_boxes, run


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
        return message_boxes(dump)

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


if __name__ == "__main__":
    scenario.main({"route": check_route, "trays": check_trays})
