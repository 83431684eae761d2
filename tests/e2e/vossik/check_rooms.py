#!/usr/bin/env python3
"""Room numbering: room-number lines made, extended, cut and copied, the rooms' items and the report
workbook, read back with openpyxl."""

import os

import scenario
from scenario import check, exists, project, read_workbook, run


def check_rooms():
    _, dumps = run("rooms.scr")
    check(len(dumps) == 4, f"rooms: {len(dumps)} dumps")
    if len(dumps) != 4:
        return

    def room_lines(dump):
        """Each room-number line as (handle, its room texts, its numbers as (text, at its vertex))."""
        texts = {entry.handle: entry for entry in dump["model space"] if entry.kind == "Text"}
        found = []
        for entry in dump["model space"]:
            if entry.kind != "Polyline" or ("1001", "KQXNUMLTXT") not in [(str(c), v) for c, v in entry.xdata]:
                continue
            lists, current = {}, None
            for code, value in entry.xdata:
                if str(code) == "1001":
                    current = lists.setdefault(value, [])
                elif current is not None:
                    current.append(value)
            vertices = entry.values(10)
            rooms = [texts[h].values(1)[0] if h in texts else "(gone)" for h in lists.get("KQXNUMLTXT", [])]
            numbers = [(texts[h].values(1)[0], texts[h].values(11)[0] == vertex) if h in texts else ("(gone)", False)
                       for h, vertex in zip(lists.get("KQXNUMLNUM", []), vertices)]
            found.append((entry.handle, rooms, numbers))
        return found

    def numbered(count):
        return [(str(k), True) for k in range(1, count + 1)]

    made, extended, deleted, copied = (room_lines(dump) for dump in dumps)
    check([(rooms, numbers) for _, rooms, numbers in made] == [(["102", "103"], numbered(2))], f"rooms: 新建 {made}")
    check([(rooms, numbers) for _, rooms, numbers in extended] == [(["101", "102", "103"], numbered(3))],
          f"rooms: 延长 {extended}")
    check([(rooms, numbers) for _, rooms, numbers in deleted] == [(["101", "103"], numbered(2))],
          f"rooms: 删除 {deleted}")
    check([(rooms, numbers) for _, rooms, numbers in copied] ==
          [(["101", "103"], numbered(2)), (["101", "104", "103"], numbered(3))], f"rooms: the copy {copied}")
    numbers = [entry for entry in dumps[3]["model space"] if entry.kind == "Text" and entry.values(72) == ["4"]]
    check(len(numbers) == 5, f"rooms: {len(numbers)} number texts left")
    book = os.path.join(project("rooms.scr"), "Book1.xlsx")
    if not exists(book, "rooms: no Book1.xlsx was written"):
        return
    read = read_workbook(book)
    sheet = eval(read.stdout) if read.returncode == 0 else (None, [], [])
    cells = dict(sheet[1])
    check(sheet[0] == "信息点统计", f"rooms: the sheet {sheet[0]} {read.stderr}")
    # Room 101's first item was typed into the table: 3.
    check([cells.get(f"{column}2") for column in "ABCD"] == ["5F", 1, 101, 3] and
          [cells.get(f"{column}3") for column in "ABCD"] == ["5F", 2, 103, 0], f"rooms: the rooms of 5F {cells}")
    check(cells.get("A4") == "5F汇总" and cells.get("D4") == "=SUM(D2:D3)" and cells.get("O4") == "=SUM(O2:O3)",
          f"rooms: the subtotal of 5F {cells}")
    check(cells.get("A5") == "6F汇总" and all(cells.get(f"{column}5") == 0 for column in "DEFGHIJKLMNO"),
          f"rooms: the subtotal of 6F {cells}")
    check(not any(name.endswith("6") for name in cells), f"rooms: a row after the subtotals {cells}")


if __name__ == "__main__":
    scenario.main({"rooms": check_rooms})
