#pragma once
// Graphics as the recorder keeps them: primitives in world coordinates, each with the traits it is
// drawn with resolved to plain values, ready for the renderer.

#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shared {

// Ray: the line from points[0] through points[1] on without end; InfiniteLine: the line through
// both without end either way. They reach beyond every box: a renderer draws what its window holds.
enum class PrimitiveKind { Polyline, Polygon, Arc, Text, Ray, InfiniteLine };

// Traits with ByLayer and ByBlock resolved.
struct ResolvedTraits {
    // 1 to 255: an index of the host's standard colour palette.
    int color = 7;
    // A true colour (0x00RRGGBB), drawn instead of the index where present: the entity's own, or
    // the layer's or the enclosing reference's that ByLayer or ByBlock take. `color` stays the index
    // the entity would draw in without it.
    std::optional<std::int32_t> trueColor;
    std::string layer;
    std::string linetype;
    // The line type's pattern in drawing units, line type scale applied: positive dashes, negative
    // gaps, 0 dots; empty for a continuous line.
    std::vector<double> dashes;
    // The line type scale the primitive was drawn with (already applied to the dashes).
    double linetypeScale = 1;
    // Hundredths of a millimetre.
    int lineWeight = 25;
};

// An elliptical arc: the points center + majorAxis cos t + minorAxis sin t for t from start to
// start + sweep (a negative sweep runs the other way). A circular arc drawn through a transform
// that scales unevenly becomes one; a full circle sweeps 2pi.
struct RecordedArc {
    geom::Point3d center;
    geom::Vector3d majorAxis;
    geom::Vector3d minorAxis;
    double start = 0;
    double sweep = 0;
};

// One line of text in the frame of the platform's text model: a half-width character occupies the
// cell spanned by `advance` and `up` (a full-width one twice the advance), the first one standing
// at `origin`, the left end of the base line. The slant of oblique text is in `up`.
struct RecordedText {
    geom::Point3d origin;
    geom::Vector3d advance;
    geom::Vector3d up;
    std::string text;
    std::string style;
};

struct GraphicPrimitive {
    PrimitiveKind kind = PrimitiveKind::Polyline;
    ResolvedTraits traits;
    // Polyline and Polygon; Ray and InfiniteLine (two points on the line).
    std::vector<geom::Point3d> points;
    // Arc.
    RecordedArc arc;
    // Text.
    RecordedText text;
};

using RecordedGraphics = std::vector<GraphicPrimitive>;

} // namespace shared
