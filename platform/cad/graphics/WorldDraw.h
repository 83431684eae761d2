#pragma once
// The context an entity draws its graphics into: geometry primitives, the traits they are drawn
// with, and a stack of model transforms through which a block reference draws its block's
// entities. Implemented by the graphics recorder; entities draw themselves through
// Entity::worldDraw.

#include "cad/ObjectId.h"
#include "geom/Matrix3d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cad {

class Entity;

// What the graphics are being generated for.
enum class RegenType { StandardDisplay, HideOrShade, ShadedDisplay };

// The properties the next primitives take, as an entity keeps them: colour index (1 to 255, 0
// ByBlock, 256 ByLayer), layer, line type (its ByLayer and ByBlock records included), line type
// scale and line weight (hundredths of a millimetre, or the ByLayer, ByBlock and default codes).
struct SubEntityTraits {
    // A true colour the entity keeps (0x00RRGGBB) and the colour index it keeps beside it. The
    // primitives take the true colour while `color` is still that index: drawing code that sets
    // another index for some of its primitives draws those in the index it set.
    struct TrueColor {
        std::int32_t value = 0;
        int withIndex = 256;
    };

    int color = 256;
    ObjectId layer;
    ObjectId linetype;
    double linetypeScale = 1;
    int lineWeight = -1;
    std::optional<TrueColor> trueColor;
};

// One line of text: the left end of its base line, the plane it lies in, the direction of its
// base line, and the character size under the platform's text model (TextMetrics.h).
struct TextParams {
    geom::Point3d position;
    geom::Vector3d normal = geom::Vector3d::kZAxis;
    geom::Vector3d direction = geom::Vector3d::kXAxis;
    double height = 0;
    double widthFactor = 1;
    // The slant of the characters from upright, in radians; positive leans them forward.
    double oblique = 0;
    // The text style record; null for none.
    ObjectId style;
};

// The primitives. Coordinates are those of the current model transform (world coordinates when no
// transform is pushed).
class WorldGeometry {
public:
    virtual ~WorldGeometry() = default;

    // An open chain of straight segments; a single point draws a dot.
    virtual void polyline(const std::vector<geom::Point3d>& points) = 0;
    // A filled area bounded by the points.
    virtual void polygon(const std::vector<geom::Point3d>& points) = 0;
    virtual void circle(const geom::Point3d& center, double radius, const geom::Vector3d& normal) = 0;
    // The arc from center + startVector (scaled to the radius) turning by sweepAngle radians,
    // counter-clockwise seen from the tip of the normal when positive.
    virtual void circularArc(const geom::Point3d& center, double radius, const geom::Vector3d& normal,
                             const geom::Vector3d& startVector, double sweepAngle) = 0;
    virtual void text(const TextParams& params, std::string_view text) = 0;
    // A line without ends through the point along the direction (a construction line), and a line
    // from the point along the direction without end (a ray): what shows of them is what a view or
    // a sheet holds.
    virtual void infiniteLine(const geom::Point3d& through, const geom::Vector3d& direction) = 0;
    virtual void ray(const geom::Point3d& start, const geom::Vector3d& direction) = 0;
    // Draws another entity through its own worldDraw, with its own traits: its ByBlock properties
    // take those of the entity drawing it now.
    virtual void draw(const Entity& entity) = 0;

    // Pushes a transform applied, after those already pushed, to every coordinate that follows.
    virtual void pushModelTransform(const geom::Matrix3d& xform) = 0;
    // Pops the last pushed transform; without one it does nothing.
    virtual void popModelTransform() = 0;
    virtual geom::Matrix3d modelTransform() const = 0;
};

class WorldDraw {
public:
    virtual ~WorldDraw() = default;

    virtual WorldGeometry& geometry() = 0;
    // The traits of the entity being drawn; an entity may change them for its later primitives.
    virtual SubEntityTraits& subEntityTraits() = 0;
    virtual RegenType regenType() const = 0;
    // How many entities enclose the one being drawn: 0 for an entity drawn on its own, 1 for an
    // entity of a block drawn by a reference, and so on.
    virtual int nestingDepth() const = 0;
};

} // namespace cad
