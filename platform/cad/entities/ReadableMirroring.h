#pragma once
// How a transform that mirrors leaves a text (a single-line text, an attribute, a multi-line text).
// By default as its mirror image, which reads backwards, as every program's transform gives it. While
// a ReadableMirroring scope is open (the host opens one around its MIRROR command's transforms when
// its MIRRTEXT is 0), a mirrored text is turned to read forwards again over the box its mirror image
// covers, its alignment kept: the texts a block definition holds are not transformed and so mirror
// with the block.

#include "geom/Matrix3d.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <vector>

namespace cad {

// For its lifetime, mirrored texts keep reading forwards (on) or read backwards (off); scopes nest.
class ReadableMirroring {
public:
    explicit ReadableMirroring(bool on);
    ~ReadableMirroring();
    ReadableMirroring(const ReadableMirroring&) = delete;
    ReadableMirroring& operator=(const ReadableMirroring&) = delete;

    static bool isOn();

private:
    bool m_outer;
};

// Where a text's box stands: a corner frame (origin, normal, the base line's angle in the plane of
// the normal), the box's corners in that frame, and its anchor in that frame: a point that stands
// where it stands whatever sizes a reader gives the text's characters and lines. That is the point
// that places the text, except in a direction the text is not placed in by a side of its box (along
// the base line of a text stretched between two points, across the base line of a single-line text
// standing on it), where it is the middle of the box. And how its characters stand in that frame:
// written backwards (read along the base line reversed) or upside down (their up direction
// reversed); a text written one way but not the other reads backwards as a mirror image does.
struct TextBox {
    geom::Point3d origin;
    geom::Vector3d normal;
    double rotation = 0;
    geom::Point2d min;
    geom::Point2d max;
    geom::Point2d anchor;
    bool backwards = false;
    bool upsideDown = false;
};

// What a text takes for a transform: the transform, and how it turned the text back over: its base
// line turned around (it reads from its other end now) or its up direction (it stands on the other
// side of its base line now). A text placed by a side of its box then takes the opposite side (left
// and right, top and bottom change places), so that, placed at its anchor, it stays over its box.
struct TextTransform {
    geom::Matrix3d xform;
    bool baseLineTurned = false;
    bool upTurned = false;
};

// The transform a text standing in `box` takes for `xform`: `xform` itself, unless it mirrors while
// mirrored texts keep reading forwards. Then the text reads forwards where its image stands, seen
// from the side its plane faced, in one of two ways, each reading along the image's base line one
// way or the other. A text whose characters read forwards takes `xform` followed by a reflection
// through the image of the box's anchor, square to the image's plane, that turns the image over
// again: across the image's up direction (the base line turned around) or across its base line (the
// image stood back on its feet). One that read backwards (written backwards or upside down, but not
// both) reads forwards as its mirror image: it takes `xform` alone, or followed by a half turn about
// the image of its anchor (both turned). A text whose characters stood upright (read along a
// direction turned more than -90 and at most 90 degrees in its plane) takes the way that leaves it
// upright, and so does one that read backwards; another the way that turns it less from where it
// stood, or, at an even split, the upright one.
TextTransform textTransform(const geom::Matrix3d& xform, const TextBox& box);

// The transform each text of a text set in columns takes for `xform`, where each column is a text of
// its own (an older file's multi-column text: its first text and the further columns it names,
// MTextLinkedColumns.h) transformed together: `xform` itself, unless the whole text would have its
// base line turned around, the whole text standing in the first column's box widened along its base
// line over the other columns' boxes. Then `xform` followed by the reflection that turns the image of
// the whole box around about its middle: a motion without mirroring that puts the whole box over its
// mirror image reading forwards, the columns in reading order, each keeping its attachment. Where the
// whole text would be stood back on its feet instead, each column does so over its own image, which
// keeps them in reading order.
geom::Matrix3d columnsTransform(const geom::Matrix3d& xform, const TextBox& first,
                                const std::vector<TextBox>& others);

} // namespace cad
