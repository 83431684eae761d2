# Judges what cadhost made of the drawing make_drawing.py wrote, moved by 1000,500 and mirrored in
# the line x = 20000, saved and opened again (offices.scr), with ezdxf as the independent reader:
# every entity of model space is written, where ezdxf's own transform of the original puts it
# (ezdxf.bbox; an array of references cell by cell; a reference of an external drawing that is not
# there by its insertion point), a kind no reader knows left whole and named; the names and texts
# read in Chinese; arrays, meshes, external references, groups, other programs' links and
# multi-column texts kept; the paper-space viewport where it was; ezdxf's audit clean, nothing
# removed or replaced, and no entity naming a table record the file lacks.
# MIRROR keeping its sources (the file written then) copies every object once, each multi-column
# text with its columns; MIRROR erasing them mirrors the objects themselves, which the groups and
# other programs' links go on naming. Either way, at MIRRTEXT 0, a multi-column text reads forwards
# over its mirror image as one text, its columns in reading order.
# Where column.scr ran (column.dxf beside the others), the multi-column text whose second column it
# moved alone is moved whole, each column claimed by one text.
# Usage: judge.py drawing.dxf copied.dxf mirrored.dxf transcript.txt
import os
import sys

import ezdxf
from ezdxf import bbox
from ezdxf.math import Matrix44, Vec3

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from dxf_judging import by_kind, close_boxes, judged_pairs, missing_table_records  # noqa: E402

source_path, copied_path, mirrored_path, transcript_path = sys.argv[1:5]
source = ezdxf.readfile(source_path)
copied = ezdxf.readfile(copied_path)
moved = ezdxf.readfile(mirrored_path)
transcript = open(transcript_path, encoding="utf-8").read()
failures = []

MIRROR_X = 20000
xform = Matrix44.chain(Matrix44.translate(1000, 500, 0), Matrix44.translate(-MIRROR_X, 0, 0),
                       Matrix44.scale(-1, 1, 1), Matrix44.translate(MIRROR_X, 0, 0))
# A kind no reader knows: the host keeps it as read and says it cannot move it.
MAY_STAY = {"WIDGET_BOX"}
# A block's flags that make it a reference of another drawing, and an overlay.
XREF_FLAGS = 4 | 8
# Kinds whose texts read forwards after the mirror: they cover their mirror image, not equal it.
TEXTS = {"TEXT", "MTEXT"}


def mapped(extents):
    """The box a box becomes under the move and mirror (both keep boxes square to the axes)."""
    corners = list(xform.transform_vertices([extents.extmin, extents.extmax]))
    return bbox.BoundingBox(corners)


def covers(a, b):
    """Whether box a covers at least 80 % of box b's width and height."""
    for axis in (0, 1):
        overlap = min(a.extmax[axis], b.extmax[axis]) - max(a.extmin[axis], b.extmin[axis])
        if overlap < 0.8 * (b.extmax[axis] - b.extmin[axis]):
            return False
    return True


def holds_texts(entity):
    return entity.dxftype() in TEXTS or (entity.dxftype() == "INSERT" and len(entity.attribs) > 0)


def judge(kind, original, result):
    """What is wrong with the written entity, or None."""
    name = f"{kind} {original.dxf.get('handle', '?')}"
    if kind in MAY_STAY:
        return None if f"{kind} " in transcript and "could not be" in transcript else \
            f"{name}: left whole without a word"
    was = bbox.extents([original])
    if not was.has_data:
        # A reference of a drawing that is not there draws nothing, so no crossing takes it: it
        # stays where it was or goes where the transform puts it.
        want = xform.transform(original.dxf.insert)
        if any(Vec3(result.dxf.insert).isclose(at, abs_tol=1e-6) for at in (want, original.dxf.insert)):
            return None
        return f"{name}: inserted at {result.dxf.insert}, ezdxf puts it at {want}"
    have, want = bbox.extents([result]), mapped(was)
    size = max((was.extmax - was.extmin).magnitude, 1.0)
    if close_boxes(have, want, 1e-6 * size) or (holds_texts(original) and covers(have, want)):
        return None
    return f"{name}: written at {have.extmin}..{have.extmax}, ezdxf puts it at {want.extmin}..{want.extmax}"


def where(entity):
    """Where an entity stands, for pairing the written entities with the read ones: its box's centre,
    or its insertion point where it has no box (a reference of a drawing that is not there)."""
    extents = bbox.extents([entity]) if entity.dxftype() not in MAY_STAY else bbox.BoundingBox()
    if extents.has_data:
        return extents.center
    return Vec3(entity.dxf.insert) if entity.dxf.hasattr("insert") else Vec3()


def mesh_vertices(polyline):
    """The points of a polyline's vertex records (a polyface's face records left out), rounded."""
    return [Vec3(v.dxf.location).round(6) for v in polyline.vertices if not v.is_face_record]


def mesh_faces(polyline):
    """A polyface's faces by their vertex indices, a minus sign before each invisible edge."""
    return [tuple(v.dxf.get(f"vtx{i}", 0) for i in range(4)) for v in polyline.vertices if v.is_face_record]


def block_name(entity):
    return entity.dxf.name if entity.dxftype() == "INSERT" else None


def paired(originals, results):
    """Each read entity with the written one of its name standing nearest where the transform puts it
    (MIRROR writes its copies in the order it takes them, not the drawing's)."""
    left = list(results)
    for original in originals:
        want = xform.transform(where(original))
        same = [r for r in left if block_name(r) == block_name(original)] or left
        best = min(same, key=lambda r: (where(r) - want).magnitude)
        left.remove(best)
        yield original, best


expected, written = by_kind(source.modelspace()), by_kind(moved.modelspace())
# The copies beside their sources: each entity twice (the columns of an older file's multi-column
# text named by their first text, not standing on their own), a kind no reader knows and a reference
# of a drawing that is not there (which no crossing takes) once.
for kind, originals in expected.items():
    want = sum(1 if kind in MAY_STAY or not bbox.extents([e]).has_data else 2 for e in originals)
    have = len(copied.modelspace().query(kind))
    if have != want:
        failures.append(f"{kind}: {len(originals)} read, {have} written after MIRROR kept the sources")
for kind, original, result in judged_pairs(expected, written, judge, failures, paired):
    if kind == "INSERT" and (result.dxf.name, result.dxf.get("row_count", 1), result.dxf.get("column_count", 1)) \
            != (original.dxf.name, original.dxf.get("row_count", 1), original.dxf.get("column_count", 1)):
        failures.append(f"INSERT of {original.dxf.name!r}: written as {result.dxf.name!r} "
                        f"{result.dxf.get('row_count', 1)} x {result.dxf.get('column_count', 1)}")
    if kind == "INSERT" and [a.dxf.text for a in result.attribs] != [a.dxf.text for a in original.attribs]:
        failures.append(f"INSERT of {original.dxf.name!r}: its attributes' texts changed")
    if kind == "TEXT" and result.dxf.text != original.dxf.text:
        failures.append(f"TEXT {original.dxf.text!r} written as {result.dxf.text!r}")
    if kind == "MTEXT" and result.plain_text() != original.plain_text():
        failures.append(f"MTEXT {original.plain_text()!r} written as {result.plain_text()!r}")
    if kind == "MTEXT" and original.has_columns and (
            not result.has_columns or result.columns.count != original.columns.count or
            len(result.columns.linked_columns) != len(original.columns.linked_columns)):
        failures.append(f"MTEXT {original.plain_text()!r}: its {original.columns.count} columns are lost")
    if kind == "POLYLINE" and mesh_vertices(result) != [xform.transform(p).round(6) for p in mesh_vertices(original)]:
        failures.append(f"POLYLINE {original.get_mode()}: its vertices are not where ezdxf puts them")
    if kind == "POLYLINE" and mesh_faces(result) != mesh_faces(original):
        failures.append(f"POLYLINE {original.get_mode()}: its faces changed")
    if kind == "POLYLINE" and (result.get_mode(), result.dxf.flags, len(list(result.vertices))) != \
            (original.get_mode(), original.dxf.flags, len(list(original.vertices))):
        failures.append(f"POLYLINE {original.get_mode()} written as {result.get_mode()} with flags "
                        f"{result.dxf.flags} and {len(list(result.vertices))} vertex records")

# A text written backwards and upside down, mirrored while MIRRTEXT is 0, reads forwards seen from above.
for original in source.modelspace().query("TEXT"):
    if original.dxf.text_generation_flag:
        for result in moved.modelspace().query(f'TEXT[text=="{original.dxf.text}"]'):
            placed = result.wcs_transformation_matrix()
            if placed.transform_direction(Vec3(1, 0, 0)).cross(placed.transform_direction(Vec3(0, 1, 0))).z <= 0:
                failures.append(f"TEXT {original.dxf.text!r} written backwards and upside down reads backwards "
                                "after MIRROR at MIRRTEXT 0")


def cut(start, columns):
    """The spans along x of a text's columns (its settings `columns`) laid out from `start`."""
    step = columns.width + columns.gutter_width
    return [(start + i * step, start + i * step + columns.width) for i in range(columns.count)]


def column_spans(text):
    """Where ezdxf sees each column of a multi-column text along x, in reading order: cut from the
    text's box, an older file's further columns (texts of their own) by their own boxes."""
    spans = cut(bbox.extents([text]).extmin.x, text.columns)
    for i, column in enumerate(text.columns.linked_columns, 1):
        own = bbox.extents([column])
        spans[i] = (own.extmin.x, own.extmax.x)
    return spans


def judge_mirrored_columns(name, doc):
    """A multi-column text mirrored in the vertical line at MIRRTEXT 0 reads forwards along x over its
    mirror image as one text, its columns in reading order from the image's left side."""
    for original in source.modelspace().query("MTEXT"):
        if not original.has_columns:
            continue
        image = mapped(bbox.extents([original]))
        texts = [t for t in doc.modelspace().query("MTEXT") if t.has_columns]
        result = min(texts, key=lambda t: (bbox.extents([t]).center - image.center).magnitude)
        parts = [result] + result.columns.linked_columns
        if not all(Vec3(t.get_text_direction()).normalize().isclose(Vec3(1, 0, 0), abs_tol=1e-9) and
                   Vec3(t.dxf.extrusion).z > 0 for t in parts):
            failures.append(f"the {name} file: MTEXT {original.plain_text()!r} does not read forwards along x")
            continue
        have, want = column_spans(result), cut(image.extmin.x, original.columns)
        tolerance = 1e-6 * (image.extmax.x - image.extmin.x)
        if not all(abs(a - b) < tolerance for h, w in zip(have, want) for a, b in zip(h, w)):
            failures.append(f"the {name} file: MTEXT {original.plain_text()!r} has its columns at {have} along x, "
                            f"not in reading order over its mirror image at {want}")


for name, doc in (("copied", copied), ("mirrored", moved)):
    judge_mirrored_columns(name, doc)

# Names: layers and blocks read in Chinese, the external references kept with their paths.
for layer in source.layers:
    if not moved.layers.has_entry(layer.dxf.name):
        failures.append(f"the layer {layer.dxf.name!r} is lost")
for block in source.blocks:
    name = block.name
    if name.startswith("*"):
        continue
    if name not in moved.blocks:
        failures.append(f"the block {name!r} is lost")
        continue
    was, now = block.block, moved.blocks.get(name).block
    external = [(b.dxf.flags & XREF_FLAGS, b.dxf.get("xref_path", "")) for b in (was, now)]
    if external[0] != external[1]:
        failures.append(f"the block {name!r}: external flags and path {external[1]}, read as {external[0]}")

# Groups keep their members.
for group_name, group in source.groups:
    kept = moved.groups.get(group_name) if group_name in moved.groups else None
    if kept is None or sorted(e.dxftype() for e in kept) != sorted(e.dxftype() for e in group):
        failures.append(f"the group {group_name!r} is lost or changed")

# Other programs' links name the objects they named: the same kind, where the transform puts it.
def described(doc, handle):
    entity = doc.entitydb.get(handle) if handle and handle != "0" else None
    return None if entity is None else (entity.dxftype(), tuple(round(c, 3) for c in bbox.extents([entity]).center))


for original in source.modelspace():
    if not original.has_xdata("管线软件"):
        continue
    results = [e for e in moved.modelspace() if e.has_xdata("管线软件")]
    if len(results) != 1:
        failures.append("the line holding another program's links is lost")
        continue
    result = results[0]
    source_links = [value for code, value in original.get_xdata("管线软件") if code == 1005]
    written_links = [value for code, value in result.get_xdata("管线软件") if code == 1005]
    for was, now in zip(source_links, written_links):
        target = described(source, was)
        want = None if target is None else (target[0], tuple(round(c, 3) for c in xform.transform(target[1])))
        if described(moved, now) != want:
            failures.append(f"the link {was} to {target} is written as {now}, naming {described(moved, now)}")
    record = result.get_extension_dict()["管线"] if result.has_extension_dict else None
    kinds = [] if record is None else [moved.entitydb[value].dxftype() for code, value in record.tags
                                       if code in (330, 340) and value in moved.entitydb]
    if kinds != ["CIRCLE", "INSERT"]:
        failures.append(f"the extension record's links name {kinds}, not a circle and a reference")

# The sheet in paper space keeps its viewport where it was.
for original, result in zip(source.layout().query("VIEWPORT"), moved.layout().query("VIEWPORT")):
    if not Vec3(result.dxf.center).isclose(original.dxf.center, abs_tol=1e-6):
        failures.append(f"the viewport moved from {original.dxf.center} to {result.dxf.center}")
if len(moved.layout().query("VIEWPORT")) < len(source.layout().query("VIEWPORT")):
    failures.append("the paper-space viewport is lost")

for name, doc in (("copied", copied), ("mirrored", moved)):
    auditor = doc.audit()
    failures += [f"audit of the {name} file: {entry.message}" for entry in auditor.errors + auditor.fixes]
failures += missing_table_records(moved)



def column_moved(source, written):
    """What is wrong with the multi-column texts of column.scr's file: each whole text where ezdxf's
    move of the text read in by 0,-6000 puts it, with its columns, every column claimed by one text
    and none left loose."""
    shift = Matrix44.translate(0, -6000, 0)

    def texts(doc, m):
        def at(entity):
            return tuple(round(c, 3) for c in m.transform(entity.dxf.insert))
        return sorted((t.plain_text(), at(t), t.columns.count, [(c.plain_text(), at(c)) for c in t.columns.linked_columns])
                      for t in doc.modelspace().query("MTEXT") if t.has_columns)

    wrong = []
    if texts(written, Matrix44()) != texts(source, shift):
        wrong.append(f"the multi-column texts are written as {texts(written, Matrix44())}, "
                     f"ezdxf moves them to {texts(source, shift)}")
    claimed = [c.dxf.handle for t in written.modelspace().query("MTEXT") if t.has_columns
               for c in t.columns.linked_columns]
    if len(claimed) != len(set(claimed)):
        wrong.append("a column is claimed by two texts")
    if len(written.modelspace().query("MTEXT")) != len(source.modelspace().query("MTEXT")):
        wrong.append("a column is left loose")
    return wrong


# The second column picked alone (column.scr, run for the versions that write it as a text of its own).
column_path = os.path.join(os.path.dirname(mirrored_path), "column.dxf")
if os.path.exists(column_path):
    failures += column_moved(source, ezdxf.readfile(column_path))

assert not failures, "\n".join(failures)
