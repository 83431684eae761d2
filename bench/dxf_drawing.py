#!/usr/bin/python3
"""The benchmark's drawings as DXF files, made and measured with ezdxf: the drawing of references,
frames and trays, and a drawing of one long spline given by fit points.

  dxf_drawing.py make REFERENCES SEED OUT.dxf [cpu|wall]   build the drawing, save it; prints both times
  dxf_drawing.py time DXF RUNS SCRATCH.dxf [cpu|wall]      times readfile, saveas, the counts and the query
  dxf_drawing.py spline POINTS OUT.dxf                     one spline through POINTS fit points along a wave
  dxf_drawing.py read DXF RUNS [cpu|wall]                  times readfile alone

Times are the process's CPU time (cpu, the default) or wall-clock time (wall).

The drawing of "make" is the one bench/BenchDrawing.cpp makes: the same layout, the same splitmix64
numbers drawn in the same order, the same counts and digest as bench/FrameCounts.cpp. Results are
printed one per line as "<key> <value>".
"""

import gc
import math
import resource
import statistics
import sys
import time

import ezdxf

MASK = (1 << 64) - 1
BLOCKS = 20
FRAME_WIDTH, FRAME_HEIGHT = 840.0, 594.0
PITCH_X, PITCH_Y = 1000.0, 800.0
MARGIN = 20.0
TAG = "NO"
TAG_OFFSET = (6.0, -2.0)


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def unit(self):
        return (self.next() >> 11) * 2.0 ** -53

    def below(self, n):
        return self.next() % n


def snapped(value):
    return math.floor(value * 64) / 64


def frame_layout(frames):
    columns = 1
    while columns * columns < frames:
        columns += 1
    layout = []
    for i in range(frames):
        x = float(i % columns) * PITCH_X
        y = float(i // columns) * PITCH_Y
        layout.append((x, y, x + FRAME_WIDTH, y + FRAME_HEIGHT))
    return layout


def random_x(random, frame):
    return (frame[0] + MARGIN) + snapped(random.unit() * (FRAME_WIDTH - 2 * MARGIN))


def random_y(random, frame):
    return (frame[1] + MARGIN) + snapped(random.unit() * (FRAME_HEIGHT - 2 * MARGIN))


def build(references, seed):
    doc = ezdxf.new("R2010")
    doc.layers.add("FRAME")
    doc.layers.add("TRAY")
    for i in range(1, BLOCKS + 1):
        block = doc.blocks.new(f"EQ{i}")
        block.add_circle((0, 0), 5)
        block.add_attdef(TAG, insert=TAG_OFFSET, dxfattribs={"height": 3, "prompt": "Number"})
    msp = doc.modelspace()
    frames = frame_layout(max(1, references // 1000))
    for x0, y0, x1, y1 in frames:
        msp.add_lwpolyline(
            [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True, dxfattribs={"layer": "FRAME"}
        )
    random = SplitMix64(seed)
    for i in range(references):
        frame = frames[random.below(len(frames))]
        name = f"EQ{1 + random.below(BLOCKS)}"
        x = random_x(random, frame)
        y = random_y(random, frame)
        reference = msp.add_blockref(name, (x, y))
        reference.add_attrib(
            TAG, f"E{i}", insert=(x + TAG_OFFSET[0], y + TAG_OFFSET[1]), dxfattribs={"height": 3}
        )
    # A tray runs at right angles: each vertex after the first moves in x, then in y, in turn.
    for _ in range(references // 10):
        frame = frames[random.below(len(frames))]
        vertices = 2 + random.below(4)
        x = random_x(random, frame)
        y = random_y(random, frame)
        points = [(x, y)]
        for k in range(1, vertices):
            if k % 2 == 1:
                x = random_x(random, frame)
            else:
                y = random_y(random, frame)
            points.append((x, y))
        msp.add_lwpolyline(points, dxfattribs={"layer": "TRAY"})
    return doc


def collect(msp):
    frames, references, trays = [], [], []
    for entity in msp:
        kind = entity.dxftype()
        if kind == "INSERT":
            position = entity.dxf.insert
            references.append((entity.dxf.name, position.x, position.y))
        elif kind == "LWPOLYLINE":
            layer = entity.dxf.layer
            if layer == "FRAME" and entity.closed:
                points = entity.get_points("xy")
                xs = [p[0] for p in points]
                ys = [p[1] for p in points]
                frames.append((min(xs), min(ys), max(xs), max(ys)))
            elif layer == "TRAY":
                trays.append(entity.get_points("xy"))
    return frames, references, trays


class FrameFinder:
    """A grid of cells as large as the largest frame; a point tests the frames of its cell."""

    def __init__(self, frames):
        self.frames = frames
        self.cells = {}
        self.origin_x = min((f[0] for f in frames), default=0.0)
        self.origin_y = min((f[1] for f in frames), default=0.0)
        self.cell = 1.0
        for f in frames:
            self.cell = max(self.cell, f[2] - f[0], f[3] - f[1])
        for i, f in enumerate(frames):
            for cx in range(self.column(f[0]), self.column(f[2]) + 1):
                for cy in range(self.row(f[1]), self.row(f[3]) + 1):
                    self.cells.setdefault((cx, cy), []).append(i)

    def column(self, x):
        return math.floor((x - self.origin_x) / self.cell)

    def row(self, y):
        return math.floor((y - self.origin_y) / self.cell)

    def frame_at(self, x, y):
        for i in self.cells.get((self.column(x), self.row(y)), ()):
            f = self.frames[i]
            if f[0] <= x <= f[2] and f[1] <= y <= f[3]:
                return i
        return -1


def trace_length(points):
    length = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        dx, dy = x1 - x0, y1 - y0
        length += math.sqrt(dx * dx + dy * dy)
    return length


def tally(frames, references, trays):
    frames = sorted(frames, key=lambda f: (f[1], f[0]))
    finder = FrameFinder(frames)
    counts = [{} for _ in frames]
    lengths = [0.0 for _ in frames]
    for name, x, y in references:
        i = finder.frame_at(x, y)
        if i >= 0:
            counts[i][name] = counts[i].get(name, 0) + 1
    for points in trays:
        if not points:
            continue
        i = finder.frame_at(*points[0])
        if i >= 0 and all(finder.frame_at(x, y) == i for x, y in points):
            lengths[i] += trace_length(points)
    lines = []
    for f, frame_counts, length in zip(frames, counts, lengths):
        line = f"{math.floor(f[0] + 0.5)} {math.floor(f[1] + 0.5)}:"
        for name in sorted(frame_counts):
            line += f" {name}={frame_counts[name]}"
        lines.append(line + f" tray={math.floor(length * 1000 + 0.5)}\n")
    return "".join(lines)


def digest(text):
    value = 0xCBF29CE484222325
    for byte in text.encode("utf-8"):
        value = ((value ^ byte) * 0x100000001B3) & MASK
    return f"{value:016x}"


clock = time.process_time


def timed(action):
    start = clock()
    result = action()
    return clock() - start, result


def make(references, seed, out):
    build_seconds, doc = timed(lambda: build(references, seed))
    save_seconds, _ = timed(lambda: doc.saveas(out))
    print(f"build {build_seconds:.6f}")
    print(f"save {save_seconds:.6f}")


def measure(path, runs, scratch):
    loads, saves, counts, queries = [], [], [], []
    text = ""
    found = 0
    for _ in range(runs):
        gc.collect()
        seconds, doc = timed(lambda: ezdxf.readfile(path))
        loads.append(seconds)
        peak_kb = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
        msp = doc.modelspace()
        seconds, text = timed(lambda: tally(*collect(msp)))
        counts.append(seconds)
        seconds, found = timed(lambda: len(msp.query('INSERT[name?"EQ1.*"]')))
        queries.append(seconds)
        seconds, _ = timed(lambda: doc.saveas(scratch))
        saves.append(seconds)
        del msp, doc
    print(f"load {statistics.median(loads):.6f}")
    print(f"save {statistics.median(saves):.6f}")
    print(f"count {statistics.median(counts):.6f}")
    print(f"query {statistics.median(queries):.6f}")
    print(f"query_found {found}")
    print(f"peak_kb {peak_kb}")
    print(f"digest {digest(text)}")


def spline(points, out):
    doc = ezdxf.new("R2010")
    doc.modelspace().add_spline([(i, 10 * math.sin(i / 10), 0) for i in range(points)])
    doc.saveas(out)


def read(path, runs):
    loads = []
    for _ in range(runs):
        gc.collect()
        seconds, doc = timed(lambda: ezdxf.readfile(path))
        loads.append(seconds)
        del doc
    print(f"load {statistics.median(loads):.6f}")
    print(f"peak_kb {resource.getrusage(resource.RUSAGE_SELF).ru_maxrss}")


def main(argv):
    global clock
    if argv[-1] in ("cpu", "wall"):
        clock = time.process_time if argv[-1] == "cpu" else time.perf_counter
        argv = argv[:-1]
    if len(argv) == 5 and argv[1] == "make":
        make(int(argv[2]), int(argv[3]), argv[4])
    elif len(argv) == 5 and argv[1] == "time":
        measure(argv[2], int(argv[3]), argv[4])
    elif len(argv) == 4 and argv[1] == "spline":
        spline(int(argv[2]), argv[3])
    elif len(argv) == 4 and argv[1] == "read":
        read(argv[2], int(argv[3]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
