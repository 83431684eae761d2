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
// the normal) and the box's corners in that frame.
struct TextBox {
    geom::Point3d origin;
    geom::Vector3d normal;
    double rotation = 0;
    geom::Point2d min;
    geom::Point2d max;
};

// The transform a text standing in `box` takes for `xform`: `xform` itself, unless it mirrors while
// mirrored texts keep reading forwards. Then `xform` followed by a reflection through the middle of
// the box's image, square to the image's plane, which turns the image over again without moving its
// box: across the image's base line when the mirror turned the text upside down (its up direction
// turned further than its base line), else across its up direction (it read backwards).
geom::Matrix3d textTransform(const geom::Matrix3d& xform, const TextBox& box);

} // namespace cad
