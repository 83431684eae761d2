#!/usr/bin/env python3
"""The library blocks' pictures: the icons and the drawn pictures written into "blkbmp", read back
pixel by pixel, and the message without a library."""

import os
import shutil

import scenario
from scenario import check, demo_folder, message_boxes, run


LIBRARY_BLOCKS = ["301-吸顶喇叭出线盒", "308-端子箱", "桥架连接点", "101-SK-1", "102-CAM#2", "103-TV-3"]


def bmp_size(path):
    """The width and height of a BMP file; nothing when the file is none."""
    with open(path, "rb") as file:
        header = file.read(26)
    if len(header) < 26 or header[:2] != b"BM":
        return None
    return int.from_bytes(header[18:22], "little", signed=True), abs(int.from_bytes(header[22:26], "little", signed=True))


def bmp_colours(path):
    """The distinct colours of an uncompressed BMP file of 4, 8 or 24 bits per pixel, read from its
    headers, colour table and rows as the file format lays them out."""
    with open(path, "rb") as file:
        data = file.read()
    offset = int.from_bytes(data[10:14], "little")
    header = int.from_bytes(data[14:18], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = abs(int.from_bytes(data[22:26], "little", signed=True))
    bits = int.from_bytes(data[28:30], "little")
    used = int.from_bytes(data[46:50], "little") if bits <= 8 else 0
    table_start = 14 + header
    table = [tuple(data[table_start + 4 * i:table_start + 4 * i + 3])
             for i in range(used or (1 << bits if bits <= 8 else 0))]
    stride = (width * bits + 31) // 32 * 4
    colours = set()
    for row in range(height):
        line = data[offset + row * stride:offset + (row + 1) * stride]
        for x in range(width):
            if bits == 24:
                colours.add(tuple(line[3 * x:3 * x + 3]))
            else:
                bit = x * bits
                colours.add(table[(line[bit // 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1)])
    return colours


def pictures(script):
    folder = os.path.join(demo_folder(script), "blkbmp")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def check_icons():
    run("icons.scr", lambda demo: shutil.rmtree(os.path.join(demo, "blkbmp")))
    folder = os.path.join(demo_folder("icons.scr"), "blkbmp")
    check(pictures("icons.scr") == sorted(name + ".bmp" for name in LIBRARY_BLOCKS),
          f"icons: pictures {pictures('icons.scr')}")
    contents = set()
    for name in pictures("icons.scr"):
        path = os.path.join(folder, name)
        check(bmp_size(path) == (32, 32), f"icons: {name} is {bmp_size(path)}")
        with open(path, "rb") as file:
            contents.add(file.read())
    # Each block's own icon: no two pictures alike.
    check(len(contents) == len(LIBRARY_BLOCKS), "icons: two blocks have the same picture")


def check_pictures():
    _, dumps = run("pictures.scr", lambda demo: shutil.rmtree(os.path.join(demo, "blkbmp")))
    folder = os.path.join(demo_folder("pictures.scr"), "blkbmp")
    found = {name: bmp_size(os.path.join(folder, name)) for name in pictures("pictures.scr")}
    check(found == {name + ".bmp": (32, 32) for name in LIBRARY_BLOCKS}, f"pictures: {found}")
    # The library's blocks are drawn in colour 7 or ByLayer on layers of colour 7: each picture
    # shows its block bright on the host's black background, not one colour all over.
    for name in pictures("pictures.scr"):
        colours = bmp_colours(os.path.join(folder, name))
        check((0, 0, 0) in colours and any(sum(colour) > 3 * 128 for colour in colours),
              f"pictures: {name} shows no drawing on black ({sorted(colours)[:4]})")
    check(message_boxes(dumps[0]) == ["输出成功"],
          f"pictures: message boxes {message_boxes(dumps[0])}")


def check_nolibrary():
    _, dumps = run("nolibrary.scr", lambda demo: os.remove(os.path.join(demo, "ZARADODI.dwg")))
    check(message_boxes(dumps[0]) == ["没有找块文件"],
          f"nolibrary: message boxes {message_boxes(dumps[0])}")


if __name__ == "__main__":
    scenario.main({"icons": check_icons, "pictures": check_pictures, "nolibrary": check_nolibrary})
