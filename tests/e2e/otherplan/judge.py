# Judges what cadhost made of the plan make_plan.py wrote, moved by 1000,500 and mirrored in the
# line x = 20000 (otherplan.scr), with ezdxf as the independent reader: every entity of the written
# file stands where ezdxf's own transform of the original puts it, measured by ezdxf.bbox (a
# dimension by its graphics block) or, for construction lines and rays, by their point and
# direction; a multiline or multileader the host left whole stands where it was and the transcript
# names it; the written file passes ezdxf's audit and names no table record it lacks; the plot
# shows the dimensions' measurements (a diameter's with its sign) and the construction line across
# the sheet.
# Usage: judge.py plan.dxf moved.dxf transcript.txt otherplan.pdf
import os
import subprocess
import sys

import ezdxf
from ezdxf import bbox
from ezdxf.math import Matrix44, Vec3

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from dxf_judging import by_kind, close_boxes, judged_pairs, missing_table_records  # noqa: E402

plan_path, moved_path, transcript_path, pdf_path = sys.argv[1:5]
plan = ezdxf.readfile(plan_path)
moved = ezdxf.readfile(moved_path)
transcript = open(transcript_path, encoding="utf-8").read()

MIRROR_X = 20000
xform = Matrix44.chain(Matrix44.translate(1000, 500, 0), Matrix44.translate(-MIRROR_X, 0, 0),
                       Matrix44.scale(-1, 1, 1), Matrix44.translate(MIRROR_X, 0, 0))
# Kinds a host may leave whole, naming them.
MAY_STAY = {"MLINE", "MULTILEADER"}
INFINITE = {"XLINE", "RAY"}


def box(entity):
    extents = bbox.extents([entity])
    assert extents.has_data, f"{entity.dxftype()} {entity.dxf.handle} has no extents"
    return extents


def judge(kind, original, result):
    """What is wrong with the written entity, or None."""
    name = f"{kind} {original.dxf.handle}"
    if kind in INFINITE:
        target = original.copy().transform(xform)
        point, direction = Vec3(result.dxf.start), Vec3(result.dxf.unit_vector)
        if (direction.isclose(Vec3(target.dxf.unit_vector), abs_tol=1e-9)
                and (point - Vec3(target.dxf.start)).cross(direction).magnitude < 1e-6
                and (kind == "XLINE" or point.isclose(Vec3(target.dxf.start), abs_tol=1e-6))):
            return None
        return (f"{name}: at {point} towards {direction}, ezdxf puts it at {target.dxf.start} "
                f"towards {target.dxf.unit_vector}")
    have = box(result)
    size = max((box(original).extmax - box(original).extmin).magnitude, 1.0)
    target = original.copy()
    try:
        target.transform(xform)
    except (NotImplementedError, ezdxf.DXFError):
        target = None
    if target is not None and close_boxes(have, box(target), 1e-6 * size):
        return None
    if kind in MAY_STAY and close_boxes(have, box(original), 1e-6 * size):
        named = f"{kind} " in transcript and "could not be transformed" in transcript
        return None if named else f"{name}: left whole without a word"
    wanted = f"{box(target).extmin}..{box(target).extmax}" if target else "(no transform)"
    return f"{name}: written at {have.extmin}..{have.extmax}, ezdxf puts it at {wanted}"


failures = []
judged_pairs(by_kind(plan.modelspace()), by_kind(moved.modelspace()), judge, failures)

auditor = moved.audit()
failures += [f"audit: {error.message}" for error in auditor.errors]
failures += missing_table_records(moved)

# A text turned on the sheet comes out of pdftotext a few characters a line: blanks are left out.
sheet = subprocess.run(["pdftotext", "-raw", pdf_path, "-"], capture_output=True, text=True, check=True).stdout
sheet = "".join(sheet.split())
# The diameter's "%%c" shows as the diameter sign.
for text in ["28000", "12000", "5196.15", "4242.64", "R1500", "Ø3000", "9000", "5000", "配电箱"]:
    if text not in sheet:
        failures.append(f"the plot does not show {text!r}")



def sheet_pixels(path):
    """The plotted sheet in grey, as rows of bytes (poppler's pdftoppm, 40 dots an inch)."""
    picture = subprocess.run(["pdftoppm", "-gray", "-r", "40", "-singlefile", path], capture_output=True,
                             check=True).stdout
    fields = picture.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4][-width * height:]
    return [pixels[row * width:(row + 1) * width] for row in range(height)]


# The plot's window, 8000,-3000 to 40000,19626, fills the A4 sheet: where a drawing point lands.
WINDOW = (8000, -3000, 40000, 19626)


def inked_near(rows, x, y, reach=3):
    column = round((x - WINDOW[0]) / (WINDOW[2] - WINDOW[0]) * (len(rows[0]) - 1))
    row = round((WINDOW[3] - y) / (WINDOW[3] - WINDOW[1]) * (len(rows) - 1))
    return any(rows[r][c] < 160 for r in range(max(row - reach, 0), min(row + reach + 1, len(rows)))
               for c in range(max(column - reach, 0), min(column + reach + 1, len(rows[0]))))


# The construction line through 39000,6500 rising to the left by a quarter, drawn to both edges of
# the sheet; the ray from 25000,6500 upwards, drawn to the sheet's top.
rows = sheet_pixels(pdf_path)
for what, x, y in [("the construction line at the sheet's left edge", WINDOW[0], 6500 + (39000 - WINDOW[0]) / 4),
                   ("the construction line at the sheet's right edge", WINDOW[2], 6500 - (WINDOW[2] - 39000) / 4),
                   ("the ray at the sheet's top edge", 25000, WINDOW[3])]:
    if not inked_near(rows, x, y):
        failures.append(f"the plot does not show {what}")

assert not failures, "\n".join(failures)
