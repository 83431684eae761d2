#pragma once
// What a reader sees of a text, as ezdxf 0.18 draws it: the Python functions that judge a written
// text against the image of its source under a transform, by the way its characters read, their
// up direction and the box they cover, whatever fields (rotation, normal, generation flags,
// alignment) express them.

namespace testsupport {

// Defines, for a script that prepends it:
// - seen(t): the world directions a single-line text, attribute, attribute definition or
//   multi-line text reads along and stands up in, after ezdxf's own placement of it (a text
//   written backwards reads the other way, one upside down stands the other way up);
// - judge_transformed(source, image, result, readable): None where `result`, the written copy of
//   `source`, stands as a reader expects over `image` (the source transformed by ezdxf), else what
//   is wrong. Not readable, it is the image itself: it reads and stands as the image does and
//   covers the same box. Readable (a mirror at MIRRTEXT 0), it reads forwards seen from the side
//   the source faced, along the image's base line and up direction one way or the other, upright
//   where the source stood upright or read backwards, else turned less than a right angle from
//   where it read (upright at a right angle), and covers at least 80 % of the image's width and 70 %
//   of its height (ezdxf gives a text a descender, on the other side of the base line once it
//   stands up again; an aligned text's height it takes from its width, so only the width counts).
inline constexpr const char* kEzdxfSeenTexts = R"(
import math
from ezdxf import disassemble
from ezdxf.math import OCS, Vec3
def seen(t):
    if t.dxftype() == 'MTEXT':
        reading = Vec3(t.get_text_direction()).normalize()
        return reading, Vec3(t.dxf.extrusion).normalize().cross(reading)
    placed = t.wcs_transformation_matrix()
    reading = placed.transform_direction(Vec3(1, 0, 0)).normalize()
    up = placed.transform_direction(Vec3(0, 1, 0))
    return reading, (up - reading * up.dot(reading)).normalize()
def plan_angle(direction, viewer):
    """The direction's angle seen from the viewer's side, in (-180, 180]."""
    a = OCS(viewer).from_wcs(direction).angle_deg
    return a - 360 if a > 180 + 1e-9 else a
def upright(a):
    return -90 + 1e-9 < a <= 90 + 1e-9
def spans(t, axes):
    """How far ezdxf's box of the text reaches along each axis."""
    corners = list(disassemble.make_primitive(t).vertices())
    return [(min(c.dot(axis) for c in corners), max(c.dot(axis) for c in corners)) for axis in axes]
def overlap(a, b):
    return max(0.0, min(a[1], b[1]) - max(a[0], b[0])) / max(a[1] - a[0], b[1] - b[0], 1e-12)
def judge_transformed(source, image, result, readable):
    reading, up = seen(result)
    image_reading, image_up = seen(image)
    wide, high = [overlap(r, i) for r, i in zip(spans(result, (image_reading, image_up)),
                                                spans(image, (image_reading, image_up)))]
    covers = f'covers {wide:.2f} of its image\'s width, {high:.2f} of its height'
    if not readable:
        if not (reading.isclose(image_reading, abs_tol=1e-9) and up.isclose(image_up, abs_tol=1e-9)):
            return f'reads along {reading} up {up}, its image along {image_reading} up {image_up}'
        return None if wide > 0.99 and high > 0.99 else covers
    source_reading, source_up = seen(source)
    viewer = Vec3(source.dxf.extrusion).normalize()
    if reading.cross(up).dot(viewer) <= 0:
        return f'reads backwards along {reading} up {up}'
    if abs(reading.dot(image_reading)) < 1 - 1e-9 or abs(up.dot(image_up)) < 1 - 1e-9:
        return f'reads along {reading} up {up}, off its image\'s lines {image_reading} {image_up}'
    now, turn = plan_angle(reading, viewer), reading.dot(source_reading)
    if (source_reading.cross(source_up).dot(viewer) < 0 or upright(plan_angle(source_reading, viewer))
            or abs(turn) < 1e-9):
        if not upright(now):
            return f'reads at {now:.4f} degrees, not upright'
    elif turn < 0:
        return f'reads at {now:.4f} degrees, turned more than a right angle'
    stretched = result.dxftype() != 'MTEXT' and result.dxf.halign == 3
    return None if wide >= 0.8 and (high >= 0.7 or stretched) else covers
)";

} // namespace testsupport
