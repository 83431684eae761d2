#!/usr/bin/env python3
"""The block configuration: the analysis of the drawing's blocks and the ignore table, the block
table pruned against the library, and a block configured, exported, imported and saved."""

import configparser
import os
import shutil

import scenario
from scenario import check, demo_folder, probe, project, run, table_rows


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


def ini_value(script, section):
    """The value "KQDATA" of the section of the project's "kqcfg.ini"."""
    settings = configparser.ConfigParser(interpolation=None)
    settings.optionxform = str
    settings.read(os.path.join(demo_folder(script), "kqcfg.ini"), encoding="utf-8")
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


if __name__ == "__main__":
    scenario.main({"analysis": check_analysis, "pruning": check_pruning,
                   "configuration": check_configuration})
