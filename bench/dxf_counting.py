#!/usr/bin/python3
"""The counting phase's counts, from the DXF file of the benchmark's drawing, with ezdxf.

  dxf_counting.py DXF RUNS [cpu|wall]   times readfile and the count; prints the counts' digest

Per frame (the closed lightweight polylines on layer "FRAME", numbered from 1 in drawing order, by
their lower-left corners) the block references of each name that the frame's window-polygon
selection takes and the count then keeps: the insertion point lies strictly inside the frame's
rectangle, and the reference's whole box lies inside it (its edges count as inside). The box of a
reference is its circle's (radius 5 about the insertion point) joined with its attribute's text
box under the platform's model of text metrics: from the attribute's insertion point, as wide as
its characters times its height (times its width factor), as tall as its height.

The text the digest is taken of has one line per frame, "<n>: EQ1=<count> ..." with the names in
byte order and only counts above 0: the same text bench/CountingSession.cpp reads from the
workbook qaz writes. Results are printed one per line as "<key> <value>".
"""

import gc
import resource
import statistics
import sys
import time

import ezdxf

from dxf_drawing import FrameFinder, digest

SYMBOL_RADIUS = 5.0


def reference_box(insert):
    x, y = insert.dxf.insert.x, insert.dxf.insert.y
    box = [x - SYMBOL_RADIUS, y - SYMBOL_RADIUS, x + SYMBOL_RADIUS, y + SYMBOL_RADIUS]
    for attrib in insert.attribs:
        ax, ay = attrib.dxf.insert.x, attrib.dxf.insert.y
        height = attrib.dxf.height
        width = len(attrib.dxf.text) * height * attrib.dxf.get("width", 1.0)
        box = [min(box[0], ax), min(box[1], ay), max(box[2], ax + width), max(box[3], ay + height)]
    return box


def count(msp):
    frames = []
    for polyline in msp.query('LWPOLYLINE[layer=="FRAME"]'):
        if polyline.closed:
            points = polyline.get_points("xy")
            xs = [p[0] for p in points]
            ys = [p[1] for p in points]
            frames.append((min(xs), min(ys), max(xs), max(ys)))
    frames.sort(key=lambda f: (f[1], f[0]))
    finder = FrameFinder(frames)
    counts = [{} for _ in frames]
    for insert in msp.query("INSERT"):
        x, y = insert.dxf.insert.x, insert.dxf.insert.y
        i = finder.frame_at(x, y)
        if i < 0:
            continue
        f = frames[i]
        box = reference_box(insert)
        inside = f[0] < x < f[2] and f[1] < y < f[3]
        whole = f[0] <= box[0] and f[1] <= box[1] and box[2] <= f[2] and box[3] <= f[3]
        if inside and whole:
            name = insert.dxf.name
            counts[i][name] = counts[i].get(name, 0) + 1
    lines = []
    for number, frame_counts in enumerate(counts, start=1):
        lines.append(f"{number}:" + "".join(f" {n}={frame_counts[n]}" for n in sorted(frame_counts)) + "\n")
    return "".join(lines)


def main(argv):
    clock = time.process_time
    if len(argv) == 4 and argv[3] in ("cpu", "wall"):
        clock = time.process_time if argv[3] == "cpu" else time.perf_counter
        argv = argv[:3]
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    loads, counts = [], []
    text = ""
    for _ in range(int(argv[2])):
        gc.collect()
        start = clock()
        doc = ezdxf.readfile(argv[1])
        loads.append(clock() - start)
        start = clock()
        text = count(doc.modelspace())
        counts.append(clock() - start)
        del doc
    print(f"load {statistics.median(loads):.6f}")
    print(f"count {statistics.median(counts):.6f}")
    print(f"peak_kb {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss}")
    print(f"frames {text.count(chr(10))}")
    print(f"digest {digest(text)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
