#!/usr/bin/env python3
"""Batch plotting to PDF: the pages of fitted frames and of a frame at a scale, read back with
poppler's tools, and a scale the plot refuses failing its script line."""

import os
import re
import shutil
import subprocess
from xml.etree import ElementTree

import scenario
from scenario import check, exists, fresh_project, project, run


def page_of(pdf):
    """The PDF's "Pages" and "Page size" (pdfinfo) and its first page as rows of grey levels
    (pdftoppm at 20 pixels an inch)."""
    info = dict(line.split(":", 1) for line in
                subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout.splitlines() if ":" in line)
    grey = subprocess.run(["pdftoppm", "-gray", "-r", "20", "-f", "1", "-l", "1", pdf], capture_output=True).stdout
    _, dimensions, _, pixels = grey.split(b"\n", 3)
    width, height = (int(n) for n in dimensions.split())
    rows = [pixels[row * width:(row + 1) * width] for row in range(height)]
    return info.get("Pages", "").strip(), info.get("Page size", "").split(), rows


def check_plot():
    output, _ = run("plot.scr")
    folder = project("plot.scr")
    for name in ("sheets-Model.pdf", "sheets-Model-2.pdf", "sheets-Model-3.pdf"):
        # KQPLOT plots with the command echo off; each sheet's file is named all the same, once.
        named = f'Plot written to "{os.path.join(folder, name)}".'
        check(output.count(named) == 1, f"plot: the transcript does not name {name} once:\n{output}")
        pdf = os.path.join(folder, name)
        if not exists(pdf, f"plot: {name} was not written"):
            continue
        pages, size, rows = page_of(pdf)
        check(pages == "1", f"plot: {name} has {pages} pages")
        check(size[:3] == ["1190.55", "x", "841.89"], f"plot: {name} has the page size {size}")
        height, width = len(rows), len(rows[0])
        # The inner border runs 25 mm from the left edge and 5 mm from the top, over most of the
        # sheet; the middle of the sheet is blank paper.
        left = round(width * 25 / 420)
        top = round(height * 5 / 297)
        ink_left = sum(1 for row in rows if min(row[left - 1:left + 2]) < 128)
        ink_top = sum(1 for x in range(width) if min(rows[y][x] for y in range(top - 1, top + 2)) < 128)
        middle = rows[height // 2][width // 3:2 * width // 3]
        check(ink_left > height * 0.8, f"plot: {name} shows no inner border on the left ({ink_left} of {height})")
        check(ink_top > width * 0.8, f"plot: {name} shows no inner border at the top ({ink_top} of {width})")
        check(min(middle) > 200, f"plot: {name} is not blank in the middle")
    check(not os.path.exists(os.path.join(folder, "sheets-Model-4.pdf")), "plot: a fourth page was written")


def drawing_size_mm(pdf):
    """Width and height in millimetres of the lines the PDF's page draws: the box around every point
    of its stroked paths (the paper's fill left out), read from pdftocairo's SVG at the page's own
    size with every transform applied."""
    svg = pdf + ".svg"
    subprocess.run(["pdftocairo", "-svg", "-nocenter", "-noshrink", pdf, svg], check=True)
    xs, ys = [], []

    def walk(node, matrix):
        if node.tag.endswith("defs"):
            return
        for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", node.get("transform", "")):
            values = [float(v) for v in re.split(r"[\s,]+", args.strip())]
            if name == "matrix":
                a, b, c, d, e, f = matrix
                A, B, C, D, E, F = values
                matrix = [a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D,
                          a * E + c * F + e, b * E + d * F + f]
        if node.tag.endswith("path") and "stroke:none" not in node.get("style", ""):
            numbers = [float(n) for n in re.findall(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", node.get("d", ""))]
            for x, y in zip(numbers[0::2], numbers[1::2]):
                xs.append(matrix[0] * x + matrix[2] * y + matrix[4])
                ys.append(matrix[1] * x + matrix[3] * y + matrix[5])
        for child in node:
            walk(child, matrix)

    walk(ElementTree.parse(svg).getroot(), [1, 0, 0, 1, 0, 0])
    to_mm = 25.4 / 72
    return (max(xs) - min(xs)) * to_mm, (max(ys) - min(ys)) * to_mm


def check_plot_scale():
    run("plotscale.scr")
    pdf = os.path.join(project("plotscale.scr"), "scaled-Model.pdf")
    if not exists(pdf, "plotscale: scaled-Model.pdf was not written"):
        return
    width, height = drawing_size_mm(pdf)
    check(abs(width - 420) < 0.01 and abs(height - 297) < 0.01,
          f"plotscale: the frame at 1:300 plots {width:.3f} x {height:.3f} mm, not 420 x 297")


def check_plot_refused():
    folder = fresh_project("plotrefused.scr")
    script = os.path.join(folder, "plotrefused.scr")
    shutil.copyfile(os.path.join(scenario.setup.scripts, "plotrefused.scr"), script)
    done = subprocess.run([scenario.setup.cadhost, "--modules", scenario.setup.modules, "--project", folder,
                           "--script", script],
                          capture_output=True, text=True, cwd=folder)
    check(done.returncode == 1, f"plotrefused: cadhost ended with {done.returncode}:\n{done.stdout}\n{done.stderr}")
    check('plotrefused.scr:13: command "KQPLOT" failed' in done.stderr,
          f"plotrefused: the KQPLOT line did not fail: {done.stderr}")
    check("批量打印没有完成" in done.stdout, "plotrefused: KQPLOT did not say that the batch did not finish")
    # PLOT refused the scale once and asked nothing more: no later question took the script's lines.
    check(done.stdout.count("Requires a positive scale") == 1 and "Invalid" not in done.stdout,
          f"plotrefused: PLOT went on asking:\n{done.stdout}")
    check(not os.path.exists(os.path.join(folder, "refused.dxf")), "plotrefused: the script ran on after the failure")


if __name__ == "__main__":
    scenario.main({"plot": check_plot, "plotscale": check_plot_scale, "plotrefused": check_plot_refused})
