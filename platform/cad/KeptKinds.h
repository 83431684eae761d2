#pragma once
// The entity kinds of other programs' DXF files that the platform keeps as the items of their
// records (a placeholder, Placeholder.h; a dimension or a table with the block of its graphics,
// BlockDrawnEntity.h), and what it knows of each: one row a kind (KeptKinds.cpp). Each trait of a
// row is used by one piece of code:
// - the class name other programs' files declare for the kind: isOtherProgramsRecord, below;
// - its subclass markers, where every reader has the kind built in: KeptSubclasses.h;
// - how it is drawn: drawKeptKind (PlaceholderGeometry.h), through the functions of
//   KeptKindDrawing.h;
// - what each of its groups means to a transform: transformedKeptItems (PlaceholderTransform.h);
// - its groups that count another group's items: keptCounts, below;
// - its groups that name a symbol-table record by its name: KeptRecordNames.h;
// - where the block of its graphics stands and the letter of that block's name: BlockDrawnEntity.
// A row leaves out the traits its kind lacks; the code using a trait treats a kind without it as
// a kind no row names.

#include "cad/KeptRecordParts.h"
#include "cad/ResBuf.h"
#include "geom/Vector3d.h"

#include <set>
#include <span>
#include <string_view>

namespace geom {
struct Matrix3d;
}

namespace cad {

class Database;
class ObjectId;
class WorldGeometry;
struct KeptKindContext;

// A subclass after a kind's first, and the groups it holds.
struct KeptSubclass {
    std::string_view marker;
    std::span<const short> codes = {};
};

// The subclasses a record of a kind of several forms takes after the kind's first: those of the
// first form whose group `code` holds a value that, masked by `mask`, equals `equals` (code 0:
// any record). The first subclass holds every group the others do not name.
struct KeptForm {
    std::span<const KeptSubclass> after;
    short code = 0;
    long mask = 0;
    long equals = 0;
};

// What a group of a kept record means, and so how a transform changes it.
enum class KeptMeaning {
    // A point or a vector (a direction with its length) in world coordinates.
    WorldPoint,
    WorldVector,
    // A direction in world coordinates, of unit length.
    WorldDirection,
    // The normal of the entity's plane: the normal of the transformed plane, unit length.
    Normal,
    // The normal a curve runs counter-clockwise about (an ellipse's): a mirror image runs the other
    // way, so its normal is turned over as well and its parameters stay.
    CurveNormal,
    // A point in the object coordinates of the normal: taken to the world, transformed, and given in
    // the object coordinates of the new normal.
    ObjectPoint,
    // The point whose z is the elevation of the plane the entity's 2-D points stand in.
    Elevation,
    // A length along the normal.
    Thickness,
    // A 2-D point of the plane, standing at its elevation, and a 2-D vector of the plane.
    PlanePoint,
    PlaneVector,
    // The x of a 2-D point or vector whose y is the next group (code + 1).
    PlanePointX,
    PlaneVectorX,
    // The x of a world vector whose y and z are the next groups (code + 10, code + 20).
    WorldVectorX,
    // An angle against the plane's X axis, counter-clockwise about the normal.
    PlaneAngle,
    // An arc edge's start or end angle: clockwise when its part's Sense says so, as DXF gives them.
    ArcAngle,
    // Whether the part's arc runs counter-clockwise: a mirror image runs the other way.
    Sense,
    // A length in the plane, and a ratio of two lengths in it (an ellipse's minor to major axis).
    Length,
    Ratio,
    // A polyline vertex's bulge: a mirror image bulges to the other side.
    Bulge,
};

// The meaning of the groups of `code` in one part of a record.
struct KeptGroup {
    KeptPart part;
    short code;
    KeptMeaning meaning;
};

// A vector a record leaves out when it holds `value`, given as three reals under `code`, `code + 10`
// and `code + 20`.
struct KeptLeftOutGroup {
    short code;
    geom::Vector3d value;
};

// How a transform changes a kind's items: none for a kind without groups.
struct KeptTransform {
    std::span<const KeptGroup> groups = {};
    // The items that start the parts of a record (KeptRecordParts.h); none: the record is its head.
    std::span<const KeptPartSwitch> switches = {};
    // Where a normal the record leaves out (the world's Z axis) is put when the transform gives it
    // another: after the first group of this code in the head, or at the end when it has none; 0
    // when the kind's normal stays left out.
    short normalAfter = 0;
    // Other groups the record may leave out, at their default values: a transform that gives them
    // another adds them at the end.
    std::span<const KeptLeftOutGroup> leftOut = {};
};

// A group that counts the items of another group of the same record (a spline's knots). DXF gives
// it 16 bits, and ordinary writers write larger counts there all the same: a placeholder keeps such
// a count at the 16-bit bound and writes it as the number of items it counts.
struct KeptCount {
    short code;
    // The group whose items it counts.
    short counted;
};

// A group that names a record of a symbol table by its name rather than by a reference.
struct KeptRecordName {
    short code;
    ObjectId (Database::*table)() const;
};

// Where a kind whose graphics are an anonymous block of its own places that block's content, from
// its items, and the letter of such blocks' names.
struct KeptBlockDrawing {
    geom::Matrix3d (*placement)(const ResBuf* items) = nullptr;
    std::string_view blockLetter = {};
};

struct KeptKind {
    std::string_view dxfName;
    // The class name the CLASSES section of another program's file declares for the kind, where it
    // declares one (an image's "AcDbRasterImage").
    std::string_view declaredClass = {};
    // The subclass marker that follows AcDbEntity, for a kind every reader has built in (its class
    // no file declares); the forms that decide the subclasses after it.
    std::string_view subclass = {};
    std::span<const KeptForm> forms = {};
    // What the kind draws, from its items alone or from them and what it looks up.
    bool (*draw)(const ResBuf* items, WorldGeometry& geometry) = nullptr;
    bool (*drawInContext)(const ResBuf* items, const KeptKindContext& context,
                          WorldGeometry& geometry) = nullptr;
    KeptTransform transform = {};
    std::span<const KeptCount> counts = {};
    std::span<const KeptRecordName> recordNames = {};
    KeptBlockDrawing blockDrawing = {};
};

// The row of the kind of that DXF name; null for a kind no row names.
const KeptKind* keptKind(std::string_view dxfName);

// Whether a record of that DXF name and class name is the DXF record of the kind (its class name the
// DXF name, or the one the CLASSES section of another program's file declares for it, as an image's
// "AcDbRasterImage"), not a module's entity of the same DXF name.
bool isOtherProgramsRecord(std::string_view dxfName, std::string_view className);

// The counts of a record of that DXF name, and their group codes; none for a kind without counts.
std::span<const KeptCount> keptCounts(std::string_view dxfName);
std::set<short> keptCountCodes(std::string_view dxfName);

} // namespace cad
