#!/usr/bin/env python3
"""Runs the save-swap scripts with cadhost, in order, in one fresh copy of the demo project (each
script starts a host of its own), and checks what S_LIST, the drawing dumps with W_DRAWING and the
watcher printed; the dumps are also compared with NAME.expected.

Arguments: cadhost, the module folder, this folder (the scripts), the demo project, a scratch folder,
the demo project's drawings made at build time (laid over the copy), and `--update` to write the
dumps over the expected files instead of comparing."""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import dump_check  # noqa: E402  (the shared helper one folder up)

CADHOST, MODULES, SCRIPTS, DEMO, WORK, DRAWINGS = sys.argv[1:7]
UPDATE = "--update" in sys.argv[7:]
PROJECT = os.path.join(WORK, "project")
failures = []
FIVE = ["KQNINSERT", "FCQJLINE", "FCPASLINE", "FNCLEADER", "KQGPLINE"]
MARKS = {"KQNINSERT": "KQBLKCOPY", "FCQJLINE": "KQQJCOPY", "FCPASLINE": "KQPASCOPY", "FNCLEADER": "KQLEADCOPY",
         "KQGPLINE": "KQGLINECOPY"}
SWAPPED = "KQNINSERT=0 FCQJLINE=0 FCPASLINE=0 FNCLEADER=0 KQGPLINE=0 FNUMLINE=1 marked=5"
WHOLE = "KQNINSERT=1 FCQJLINE=1 FCPASLINE=1 FNCLEADER=1 KQGPLINE=1 FNUMLINE=1 marked=0"


def check(condition, message):
    if not condition:
        failures.append(message)


def run(script, status=0):
    """Runs the script in the project folder (automatic saves and the clipboard land in its "tmp");
    what cadhost printed."""
    result = subprocess.run(
        [CADHOST, "--modules", MODULES, "--project", PROJECT, "--script", os.path.join(SCRIPTS, script)],
        capture_output=True, text=True, env=dict(os.environ, TMPDIR=os.path.join(PROJECT, "tmp")))
    if result.returncode != status:
        sys.exit(f"{script} ended with {result.returncode}:\n{result.stdout}\n{result.stderr}")
    expected = os.path.join(SCRIPTS, os.path.splitext(script)[0] + ".expected")
    difference = dump_check.compare_dumps(result.stdout, expected, UPDATE)
    check(difference is None, f"{script}: the dumps differ from the expected ones:\n{difference}")
    return result.stdout


def sections(output, head, end):
    return [part.split(end)[0] for part in output.split(head)[1:]]


def entities(text, start):
    """The entities of a listing: per entity its head line's words and its indented lines by key."""
    found = []
    for line in text.splitlines():
        if line.startswith(start) and re.match(r"^[A-Z]+ #", line[len(start):]):
            words = line[len(start):].split(" ")
            entity = {"kind": words[0], "handle": words[1], "xdata": {}}
            entity.update(word.split("=", 1) for word in words[2:])
            found.append(entity)
        elif line.startswith("  xdata ") and found:
            app, items = line[len("  xdata "):].split("=", 1)
            found[-1]["xdata"][app] = items
        elif line.startswith("  insert ") and found:
            found[-1].update(word.split("=", 1) for word in line[len("  insert "):].split(" "))
        elif line.startswith("  ") and found:
            # "  key=value" or "  key value"
            key, rest = re.match(r"^\s+(\w+)[= ](.*)$", line).groups()
            found[-1][key] = rest
    return found


def listings(output):
    """Each S_LIST: its entities by kind (a list per kind)."""
    result = []
    for part in sections(output, "Command: S_LIST", "S_LIST end"):
        by_kind = {}
        for entity in entities(part, ""):
            by_kind.setdefault(entity["kind"], []).append(entity)
        result.append(by_kind)
    return result


# The DXF names the checks call the dump's classes by (a placeholder gives its own).
DXF_NAMES = {"BlockReference": "INSERT", "Polyline": "LWPOLYLINE", "FNCRef": "KQNINSERT", "FCQJLine": "FCQJLINE",
             "FCPASLine": "FCPASLINE", "FNCLeader": "FNCLEADER", "KQGPLine": "KQGPLINE", "FNUMLine": "FNUMLINE"}


def first(entry, code, default):
    values = entry.values(code)
    return values[0] if values else default


def xdata_by_app(pairs):
    """Extended data as {application: its items joined by "|"}."""
    apps = {}
    for code, value in pairs:
        if code == 1001:
            apps[value] = []
        elif apps:
            apps[list(apps)[-1]].append(value)
    return {app: "|".join(items) for app, items in apps.items()}


def dumped_entity(entry, blocks, contents):
    """A model-space entry of a dump as the checks read an entity: kind, class, layer and look,
    extended data, "APP_KQDATA", a reference's block and its contents, a polyline's vertices."""
    entity = {"kind": first(entry, 0, None) if entry.kind == "PlaceholderEntity" else DXF_NAMES.get(entry.kind, entry.kind),
              "class": entry.kind, "handle": entry.handle, "layer": first(entry, 8, ""),
              "color": first(entry, 62, "256"), "linetype": first(entry, 6, "ByLayer"),
              "ltscale": "%.2f" % float(first(entry, 48, "1")), "xdata": xdata_by_app(entry.xdata)}
    for record in entry.entries:
        if record.name == "APP_KQDATA":
            # The record's chain follows its own cloning flag (280).
            entity["xrecord"] = "APP_KQDATA=" + "|".join(value for _, value in record.items[1:])
    if entry.kind == "BlockReference":
        name = first(entry, 2, "")
        entity.update(block=name, anonymous="1" if name.startswith("*U") else "0", origin=blocks.get(name),
                      position=first(entry, 10, ""), contents=contents.get(name, ""))
    if entity["kind"] == "LWPOLYLINE":
        entity["vertices"] = entry.vertices()
    return entity


def drawings(output):
    """Each W_DRAWING: the contents of each block by name, and its drawing lines (clayer=, summary)."""
    result = []
    for part in sections(output, "[W_DRAWING]", "[W_DRAWING end]"):
        lines = part.strip("\n").splitlines()
        contents = dict(line[len("block "):].split(":", 1) for line in lines if line.startswith("block "))
        result.append(({name: items.strip() for name, items in contents.items()},
                       [line for line in lines if not line.startswith("block ")]))
    return result


def dumps(output):
    """Each dump with the W_DRAWING after it: its entities, its layers ("layer <name> locked=0/1
    frozen=0/1") and its drawing lines (clayer=, anonymous blocks=, summary)."""
    result = []
    for block, (contents, drawing) in zip(dump_check.dumps(output), drawings(output)):
        parsed = dump_check.parse(block)
        blocks = {first(record, 2, ""): first(record, 10, "") for record in parsed["BlockTable"]}
        layers = [(first(layer, 2, ""), int(first(layer, 70, "0"))) for layer in parsed["LayerTable"]]
        anonymous = sum(name.startswith("*U") for name in blocks)
        result.append({"entities": [dumped_entity(entry, blocks, contents) for entry in parsed["model space"]],
                       "layers": [f"layer {name} locked={flags >> 2 & 1} frozen={flags & 1}" for name, flags in layers],
                       "drawing": [drawing[0], f"anonymous blocks={anonymous}", drawing[1]]})
    return result


def watched(output):
    return [line[len("watch "):] for line in output.splitlines() if line.startswith("watch ")]


def one(by_kind, kind):
    found = by_kind.get(kind, [])
    return found[0] if len(found) == 1 else {}


def shifted(items, dx, dy):
    """Save items with every point text ("x#P#y#P#z#P#") moved."""
    def move(item):
        if not item.endswith("#P#"):
            return item
        x, y, z = item.split("#P#")[:3]
        return f"{float(x) + dx:.6f}#P#{float(y) + dy:.6f}#P#{z}#P#"
    return "|".join(move(item) for item in items.split("|"))


def leader_style(items, style):
    """A leader's save items with its text style (the item after the three short integers) set."""
    parts = items.split("|")
    count = int(parts[0])
    parts[count + 8] = style
    return "|".join(parts)


def check_fixture(listing):
    five = listing[0]
    for kind in FIVE + ["FNUMLINE"]:
        check(len(five.get(kind, [])) == 1, f"five.dwg: one {kind} expected: {five.get(kind)}")
    leader, connection = one(five, "FNCLEADER"), one(five, "KQGPLINE")
    check(leader.get("save", "").startswith("2|B|A|") and leader.get("color") == "3"
          and leader.get("linetype") == "DASHED", f"five.dwg: the leader {leader}")
    check(connection.get("ents") == "ARC|LWPOLYLINE|LWPOLYLINE|LWPOLYLINE", f"five.dwg: broken and bent {connection}")
    check(one(five, "KQNINSERT").get("xrecord") is not None, "five.dwg: the equipment reference's APP_KQDATA")


def same_entity(got, expected, what, save=None):
    for key in ("layer", "color", "linetype", "ltscale", "block", "xrecord", "xdata"):
        check(got.get(key) == expected.get(key), f"{what}: {key} {got.get(key)!r}, expected {expected.get(key)!r}")
    check(got.get("save") == (save if save is not None else expected.get("save")),
          f"{what}: save items {got.get('save')!r}\n  expected {save if save is not None else expected.get('save')!r}")


def check_save(output):
    before, after = listings(output)
    shown_before, shown_after = dumps(output)
    events = watched(output)
    qsave = [event for event in events if "QSAVE" in event or "five.dwg" in event]
    check([event.split(" ")[0] for event in qsave] == ["commandWillStart", "beginSave", "saveComplete", "commandEnded"],
          f"save: events {qsave}")
    check(any(event.startswith("beginSave") and event.endswith(SWAPPED) for event in qsave),
          f"save: swap at beginSave {qsave}")
    check(any(event.startswith("saveComplete") and event.endswith(WHOLE) for event in qsave),
          f"save: restore at saveComplete {qsave}")
    check("\nasked hello" in output, "save: the prompt after QSAVE did not take its own answer")
    for kind in FIVE:
        old, new = one(before, kind), one(after, kind)
        # A leader read from a drawing has no text style of its base (its record does not carry the
        # base's data); the rebuilt one takes the drawing's current style when it is appended.
        save = leader_style(old.get("save", ""), "Standard") if kind == "FNCLEADER" else None
        same_entity(new, old, f"save: the session's {kind}", save)
        check(new.get("handle") != old.get("handle"), f"save: {kind} is not a new object")
    check(shown_after["layers"] == shown_before["layers"], f"save: layers {shown_after['layers']}")
    check(shown_after["drawing"][:2] == ["clayer=0", "anonymous blocks=0"], f"save: {shown_after['drawing']}")
    check("summary author=korva " in shown_after["drawing"][2], f"save: summary {shown_after['drawing']}")
    return before


def check_absent(output, before):
    written, moved = dumps(output)
    inserts = [entity for entity in written["entities"] if entity["kind"] == "INSERT"]
    check(len(inserts) == 5, f"absent: five references expected: {inserts}")
    for kind in FIVE:
        entity = one(before, kind)
        marked = [insert for insert in inserts if MARKS[kind] in insert["xdata"]]
        check(len(marked) == 1, f"absent: one reference marked {MARKS[kind]}: {marked}")
        if not marked or not entity:
            continue
        insert = dict(marked[0])
        mark = insert["xdata"].pop(MARKS[kind])
        check(insert["xdata"] == entity["xdata"], f"absent: {kind}'s other extended data {insert['xdata']}")
        check(insert["layer"] == entity["layer"], f"absent: {kind}'s layer {insert['layer']}")
        if kind == "KQNINSERT":
            check(mark == "1" and insert["block"] == entity["block"].split(" ")[0] and insert["anonymous"] == "0"
                  and insert["xrecord"] == entity["xrecord"] and insert["color"] == "256",
                  f"absent: the equipment reference {insert}\n  of {entity}")
            continue
        check(mark == entity["save"], f"absent: {kind}'s mark {mark}\n  expected {entity['save']}")
        contents = insert["contents"].split(" ")
        check(insert["anonymous"] == "1" and insert["origin"] == insert["position"],
              f"absent: {kind}'s anonymous block {insert}")
        check(sorted(part.split("@")[0] for part in contents) == entity["ents"].split("|")
              and {part.split("@")[1] for part in contents} == {entity["layer"]},
              f"absent: {kind}'s graphics {contents}\n  expected {entity['ents']} on {entity['layer']}")
        look = {"FCQJLINE": ("0", "ByLayer", "1.00"),
                "FNCLEADER": ("3", "DASHED", "2.00")}.get(kind, ("256", "ByLayer", "1.00"))
        check((insert["color"], insert["linetype"], insert["ltscale"]) == look, f"absent: {kind}'s look {insert}")
    numbers = [entity for entity in written["entities"] if entity["kind"] == "FNUMLINE"]
    check(len(numbers) == 1 and numbers[0]["class"] == "PlaceholderEntity", f"absent: the number line itself {numbers}")
    check("summary author=korva " in written["drawing"][2], f"absent: the summary {written['drawing']}")
    check("layer KQ桥架 locked=1 frozen=1" in written["layers"], f"absent: the tray's layer {written['layers']}")
    leader = [entity for entity in moved["entities"] if "KQLEADCOPY" in entity["xdata"]]
    check(len(leader) == 1 and leader[0]["position"] == "100.0000,8050.0000,0.0000", f"absent: the moved leader {leader}")


def check_reopen(output, before):
    (rebuilt,), (shown,) = listings(output), dumps(output)
    for kind in FIVE:
        save = None
        if kind == "FNCLEADER":
            save = shifted(leader_style(one(before, kind).get("save", ""), "Standard"), 100, 50)
        same_entity(one(rebuilt, kind), one(before, kind), f"reopen: {kind}", save)
    check(all(not set(entity["xdata"]) & set(MARKS.values()) for entity in shown["entities"]),
          f"reopen: marks left {shown['entities']}")
    check(shown["drawing"][1] == "anonymous blocks=0", f"reopen: {shown['drawing']}")


def check_skips(output, failed, written, kept):
    events = [event for event in watched(output) if event.startswith("beginSave")]
    check(len(events) == 3 and all(event.endswith("marked=0") and "FNCLEADER=1" in event for event in events),
          f"skips: the saves swapped {events}")
    check(events and ".sv$" in events[0] and "cadclip" in events[1] and "readonly.dwg" in events[2], f"skips: {events}")
    check(dumps(output)[0]["drawing"][2].startswith("summary author= "), f"skips: the summary {dumps(output)}")
    for what, shown in zip(["the automatic save", "the read-only SAVEAS"], dumps(written)[:2]):
        kinds = sorted(entity["kind"] for entity in shown["entities"])
        check(kinds == sorted(FIVE + ["FNUMLINE"]) and shown["drawing"][2].startswith("summary author= "),
              f"skips: {what} wrote {kinds} {shown['drawing']}")
    events = watched(failed)
    check(any(event.startswith("beginSave") and event.endswith(SWAPPED) for event in events)
          and events[-1] == "commandFailed QSAVE: " + WHOLE, f"failed save: {events}")
    check(kept, "failed save: the old file changed")


def check_copy(output):
    polylines = [[entity["vertices"] for entity in shown["entities"] if entity["kind"] == "LWPOLYLINE"]
                 for shown in dumps(output)]
    starts = [[f"5200.0000,{y}.0000,0.0000", f"6000.0000,{y}.0000,0.0000", "6000.0000,9000.0000,0.0000"]
              for y in (8050, 8150, 8250, 8250, 8350)]
    check(polylines == [[start] for start in starts], f"copy: the linked polyline {polylines}")
    references = [sum(entity["kind"] == "KQNINSERT" for entity in shown["entities"]) for shown in dumps(output)]
    check(references == [2, 2, 2, 3, 3], f"copy: equipment references {references}")
    check("watch commandCancelled COPY" in output, "copy: the cancelled COPY")


def check_copy_failed(output):
    for line in ["probe commandWillStart COPYCLIP: auto=0", "probe commandFailed COPYCLIP: auto=1"]:
        check("\n" + line in output, f"failed copy: {line!r} missing")


def check_clip(output, plain):
    (pasted,) = listings(output)
    check(all(len(pasted.get(kind, [])) == 1 for kind in FIVE + ["FNUMLINE"]), f"clip: {pasted}")
    # The clipboard's base is the lower-left corner of what the entities draw: the labels and symbols
    # at the starts of the lines (x = 0) reach 150 further left.
    check(one(pasted, "KQNINSERT").get("block") == "308-端子箱 position=(6150.00,8000.00) rotation=0.00 "
          "scale=(1.00,1.00,1.00)", f"clip: the pasted equipment reference {one(pasted, 'KQNINSERT')}")
    check(all(not set(entity["xdata"]) & set(MARKS.values()) for kind in FIVE for entity in pasted.get(kind, [])),
          "clip: marks left")
    events = watched(plain)
    starts = [i for i, event in enumerate(events) if event.startswith("commandWillStart PASTECLIP")]
    paste = events[starts[0] + 1:] if starts else []
    appended = [event for event in paste if event.startswith("appended") and event != "appended FNUMLINE"]
    check(appended[:5] == ["appended INSERT"] * 5
          and sorted(appended[5:]) == sorted("appended " + kind for kind in FIVE),
          f"paste without Pardel's copy: appends {appended}")
    ended = [event for event in paste if event.startswith("commandEnded PASTECLIP")]
    check(ended == ["commandEnded PASTECLIP: " + WHOLE], f"paste without Pardel's copy: {ended}")
    (rebuilt, undone), (shown,) = listings(plain), dumps(plain)
    check(all(len(rebuilt.get(kind, [])) == 1 for kind in FIVE), f"paste without Pardel's copy: {rebuilt}")
    check(shown["drawing"][1] == "anonymous blocks=0", f"paste without Pardel's copy: {shown['drawing']}")
    check(not undone, f"paste without Pardel's copy: U left {undone}")


def check_placeholder_clip(output):
    (read,), (pasted,) = dumps(output), listings(output)
    kinds = sorted(entity["kind"] for entity in read["entities"] if entity["class"] == "PlaceholderEntity")
    check(kinds == sorted(FIVE + ["FNUMLINE"]), f"placeholder clip: read without Pardel {read['entities']}")
    check("cannot be read" not in output, "placeholder clip: the clipboard file was refused")
    check(all(len(pasted.get(kind, [])) == 1 for kind in FIVE + ["FNUMLINE"]), f"placeholder clip: {pasted}")
    check(one(pasted, "KQNINSERT").get("block") == "308-端子箱 position=(6150.00,8000.00) rotation=0.00 "
          "scale=(1.00,1.00,1.00)", f"placeholder clip: the pasted equipment reference {one(pasted, 'KQNINSERT')}")


def check_undo(output):
    before, after = listings(output)
    for kind in FIVE + ["FNUMLINE"]:
        check(len(after.get(kind, [])) == 1, f"undo: one {kind} expected after U: {after.get(kind)}")
        same_entity(one(after, kind), one(before, kind), f"undo: {kind} after U")


def check_old(fixture, output):
    (old,), (new,) = listings(fixture), listings(output)
    leader, reference = one(new, "FNCLEADER"), one(new, "KQNINSERT")
    same_entity(leader, one(old, "FCLEADER"), "old leader")
    check("FCLEADER" not in new and "KQINSERT" not in new, f"old classes left: {new}")
    expected = dict(one(old, "KQINSERT")["xdata"], KQBLKCOPY="1")
    check(reference.get("xdata") == expected and reference.get("layer") == "KQ旧"
          and reference.get("xrecord") == "APP_KQDATA=OLDBOX"
          and reference.get("block") == "OLDBOX position=(3000.00,0.00) rotation=0.50 scale=(2.00,2.00,1.00)",
          f"old reference: {reference}")


def check_bad(output, written):
    rebuilt, shown = listings(output)[0], dumps(output)[0]
    check(len(rebuilt.get("FNCLEADER", [])) == 1 and len(rebuilt.get("KQGPLINE", [])) == 1,
          f"bad marks: rebuilt {rebuilt}")
    # The references that stay, by their marks' first item (the count of text lines); the short one
    # lacks its last item.
    marks = [entity["xdata"].get("KQLEADCOPY", "") for entity in shown["entities"] if entity["kind"] == "INSERT"]
    check([mark.split("|")[0] for mark in marks] == ["2", "-1", "1000000000", "two"],
          f"bad marks: references kept {marks}")
    check(marks and marks[0].count("|") == 12, f"bad marks: the short mark {marks[:1]}")
    long_leader = dumps(written)[2]["entities"]
    check([entity["kind"] for entity in long_leader] == ["FNCLEADER"], f"long line: {long_leader}")


shutil.rmtree(WORK, ignore_errors=True)
shutil.copytree(DEMO, PROJECT)
shutil.copytree(DRAWINGS, PROJECT, dirs_exist_ok=True)
os.makedirs(os.path.join(PROJECT, "tmp"))
check_fixture(listings(run("fixtures.scr")))
old_fixture = run("fixtures-old.scr")
fresh = os.path.join(PROJECT, "fresh.dwg")
shutil.copyfile(os.path.join(PROJECT, "five.dwg"), fresh)
before_save = check_save(run("save.scr"))
check_absent(run("absent.scr"), before_save)
check_reopen(run("reopen.scr"), before_save)
skipped = run("skips.scr")
kept_bytes = open(fresh, "rb").read()
failed_save = run("failsave.scr", status=1)
same_file = open(fresh, "rb").read() == kept_bytes
bad = run("bad.scr")
written = run("written.scr")
check_skips(skipped, failed_save, written, same_file)
check_copy(run("copy.scr"))
check_copy_failed(run("copyfail.scr", status=1))
check_clip(run("clip.scr"), run("plainclip.scr"))
check_placeholder_clip(run("placeholderclip.scr"))
check_undo(run("undo.scr"))
check_old(old_fixture, run("old.scr"))
check_bad(bad, written)
if failures:
    sys.exit("\n".join(failures))
print("save-swap scripts: all checks passed")
