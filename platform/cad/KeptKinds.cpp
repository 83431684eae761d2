#include "cad/KeptKinds.h"

#include "cad/Database.h"
#include "cad/KeptKindDrawing.h"

namespace cad {

namespace {

using M = KeptMeaning;
using P = KeptPart;

// 3DFACE: its corners 10 to 13 in the world.
constexpr KeptGroup kFaceGroups[] = {
    {P::Head, 10, M::WorldPoint},
    {P::Head, 11, M::WorldPoint},
    {P::Head, 12, M::WorldPoint},
    {P::Head, 13, M::WorldPoint},
};

// TRACE: its corners 10 to 13 in the object coordinates of its normal (210), its thickness (39).
constexpr KeptGroup kTraceGroups[] = {
    {P::Head, 10, M::ObjectPoint}, {P::Head, 11, M::ObjectPoint}, {P::Head, 12, M::ObjectPoint},
    {P::Head, 13, M::ObjectPoint}, {P::Head, 39, M::Thickness},   {P::Head, 210, M::Normal},
};

// ELLIPSE: 10 centre, 11 major axis, 210 normal, 40 minor to major ratio; 41 and 42 are parameters
// on the ellipse's own axes, which the transform carries.
constexpr KeptGroup kEllipseGroups[] = {
    {P::Head, 10, M::WorldPoint},
    {P::Head, 11, M::WorldVector},
    {P::Head, 210, M::CurveNormal},
    {P::Head, 40, M::Ratio},
};

// SPLINE: 10 control points, 11 fit points, 12 and 13 the tangents at the ends, 210 the plane's
// normal.
constexpr KeptGroup kSplineGroups[] = {
    {P::Head, 10, M::WorldPoint},  {P::Head, 11, M::WorldPoint}, {P::Head, 12, M::WorldVector},
    {P::Head, 13, M::WorldVector}, {P::Head, 210, M::Normal},
};
// 72 knots (40), 73 control points (10), 74 fit points (11).
constexpr KeptCount kSplineCounts[] = {{72, 40}, {73, 10}, {74, 11}};

// HATCH: its elevation point and normal, then its boundary paths (a polyline path's vertices and
// bulges; a line edge's ends; an arc edge's centre, radius, angles and sense; an elliptical edge's
// centre, major axis, ratio and sense, its angles measured on its own axes; a spline edge's control
// and fit points and end tangents), its pattern (angle, scale, and each line's angle, base point,
// offset and dashes; a gradient's angle) and its seed points. Its parts: kHatchParts.
constexpr KeptGroup kHatchGroups[] = {
    {P::Head, 10, M::Elevation},          {P::Head, 210, M::Normal},
    {P::PolylinePath, 10, M::PlanePoint}, {P::PolylinePath, 42, M::Bulge},
    {P::LineEdge, 10, M::PlanePoint},     {P::LineEdge, 11, M::PlanePoint},
    {P::ArcEdge, 10, M::PlanePoint},      {P::ArcEdge, 40, M::Length},
    {P::ArcEdge, 50, M::ArcAngle},        {P::ArcEdge, 51, M::ArcAngle},
    {P::ArcEdge, 73, M::Sense},           {P::EllipseEdge, 10, M::PlanePoint},
    {P::EllipseEdge, 11, M::PlaneVector}, {P::EllipseEdge, 40, M::Ratio},
    {P::EllipseEdge, 73, M::Sense},       {P::SplineEdge, 10, M::PlanePoint},
    {P::SplineEdge, 11, M::PlanePoint},   {P::SplineEdge, 12, M::PlaneVector},
    {P::SplineEdge, 13, M::PlaneVector},  {P::Pattern, 52, M::PlaneAngle},
    {P::Pattern, 41, M::Length},          {P::Pattern, 53, M::PlaneAngle},
    {P::Pattern, 43, M::PlanePointX},     {P::Pattern, 45, M::PlaneVectorX},
    {P::Pattern, 49, M::Length},          {P::Pattern, 460, M::PlaneAngle},
    {P::Seeds, 10, M::PlanePoint},
};

// XLINE and RAY: a point and a direction.
constexpr KeptGroup kUnboundedLineGroups[] = {
    {P::Head, 10, M::WorldPoint},
    {P::Head, 11, M::WorldDirection},
};

// IMAGE and WIPEOUT: the insertion point and the vectors of one pixel along the sides; the
// boundary is given in pixels.
constexpr KeptGroup kImageGroups[] = {
    {P::Head, 10, M::WorldPoint},
    {P::Head, 11, M::WorldVector},
    {P::Head, 12, M::WorldVector},
};

// LEADER: 10 its vertices, 210 its normal (turned over by a mirror, as its path's sense turns), 211
// the direction of its hook line (the X axis when left out).
constexpr KeptGroup kLeaderGroups[] = {
    {P::Head, 10, M::WorldPoint},
    {P::Head, 210, M::CurveNormal},
    {P::Head, 211, M::WorldVectorX},
};
constexpr KeptLeftOutGroup kLeaderLeftOut[] = {{211, {1, 0, 0}}};
// 76 vertices (10).
constexpr KeptCount kLeaderCounts[] = {{76, 10}};

// DIMENSION: 10, 13, 14 and 15 its definition points in the world; 11 the text's middle, 12 the
// point its block is moved to and 16 an angular dimension's arc point, in the object coordinates of
// its normal; 50 a linear dimension's direction, 51 its horizontal direction, 53 its text's turn.
// The leader length (40) and the measurement (42) stay, as other programs leave them.
constexpr KeptGroup kDimensionGroups[] = {
    {P::Head, 10, M::WorldPoint},  {P::Head, 11, M::ObjectPoint}, {P::Head, 12, M::ObjectPoint},
    {P::Head, 13, M::WorldPoint},  {P::Head, 14, M::WorldPoint},  {P::Head, 15, M::WorldPoint},
    {P::Head, 16, M::ObjectPoint}, {P::Head, 50, M::PlaneAngle},  {P::Head, 51, M::PlaneAngle},
    {P::Head, 53, M::PlaneAngle},  {P::Head, 210, M::Normal},
};

// A dimension's part of its type after the common AcDbDimension, by the low bits of its group 70
// (the higher ones are flags): 13 and 14 the definition points of a linear or an aligned one, with
// 50 its direction; 15 and 16 an angular one's further points; 15 the point on the circle of a
// radial or a diametric one, with 40 its leader length.
constexpr short kAlignedCodes[] = {13, 14, 50};
constexpr short kAngularCodes[] = {13, 14, 15, 16};
constexpr short kRadialCodes[] = {15, 40};
constexpr short kOrdinateCodes[] = {13, 14};
constexpr KeptSubclass kLinearDimension[] = {{"AcDbAlignedDimension", kAlignedCodes},
                                             {"AcDbRotatedDimension"}};
constexpr KeptSubclass kAlignedDimension[] = {{"AcDbAlignedDimension", kAlignedCodes}};
constexpr KeptSubclass kAngularDimension[] = {{"AcDb2LineAngularDimension", kAngularCodes}};
constexpr KeptSubclass kDiametricDimension[] = {{"AcDbDiametricDimension", kRadialCodes}};
constexpr KeptSubclass kRadialDimension[] = {{"AcDbRadialDimension", kRadialCodes}};
constexpr KeptSubclass kThreePointDimension[] = {{"AcDb3PointAngularDimension", kAngularCodes}};
constexpr KeptSubclass kOrdinateDimension[] = {{"AcDbOrdinateDimension", kOrdinateCodes}};
constexpr short kDimensionType = 70;
constexpr long kDimensionTypeBits = 15;
constexpr KeptForm kDimensionForms[] = {
    {kLinearDimension, kDimensionType, kDimensionTypeBits, 0},
    {kAlignedDimension, kDimensionType, kDimensionTypeBits, 1},
    {kAngularDimension, kDimensionType, kDimensionTypeBits, 2},
    {kDiametricDimension, kDimensionType, kDimensionTypeBits, 3},
    {kRadialDimension, kDimensionType, kDimensionTypeBits, 4},
    {kThreePointDimension, kDimensionType, kDimensionTypeBits, 5},
    {kOrdinateDimension, kDimensionType, kDimensionTypeBits, 6},
};

// ARC_DIMENSION: as a dimension, but 16 and 17 are its leader's points in the world.
constexpr KeptGroup kArcDimensionGroups[] = {
    {P::Head, 10, M::WorldPoint}, {P::Head, 11, M::ObjectPoint}, {P::Head, 12, M::ObjectPoint},
    {P::Head, 13, M::WorldPoint}, {P::Head, 14, M::WorldPoint},  {P::Head, 15, M::WorldPoint},
    {P::Head, 16, M::WorldPoint}, {P::Head, 17, M::WorldPoint},  {P::Head, 51, M::PlaneAngle},
    {P::Head, 53, M::PlaneAngle}, {P::Head, 210, M::Normal},
};

// A dimension's, an arc dimension's, a leader's and a tolerance's dimension style (3).
constexpr KeptRecordName kDimensionStyleName[] = {{3, &Database::dimStyleTableId}};

// ACAD_TABLE: the position of its block reference (10) and its normal; its rotation and scale stay,
// and its block's content takes the rest (see BlockDrawnEntity.h).
constexpr KeptGroup kTableGroups[] = {
    {P::Head, 10, M::ObjectPoint},
    {P::Head, 210, M::Normal},
};

// 3DSOLID: 350 its history after AcDb3dSolid.
constexpr short kSolidCodes[] = {350};
constexpr KeptSubclass kSolid[] = {{"AcDb3dSolid", kSolidCodes}};
constexpr KeptForm kSolidForms[] = {{kSolid}};

constexpr KeptKind kKeptKinds[] = {
    {.dxfName = "HATCH",
     .subclass = "AcDbHatch",
     .draw = drawHatch,
     .transform = {.groups = kHatchGroups, .switches = kHatchParts, .normalAfter = 10}},
    {.dxfName = "ELLIPSE",
     .subclass = "AcDbEllipse",
     .draw = drawEllipse,
     .transform = {.groups = kEllipseGroups, .normalAfter = 11}},
    {.dxfName = "SPLINE",
     .subclass = "AcDbSpline",
     .draw = drawSpline,
     .transform = {.groups = kSplineGroups},
     .counts = kSplineCounts},
    {.dxfName = "TRACE",
     .subclass = "AcDbTrace",
     .draw = drawTrace,
     .transform = {.groups = kTraceGroups, .normalAfter = 13}},
    {.dxfName = "3DFACE", .subclass = "AcDbFace", .draw = drawFace, .transform = {.groups = kFaceGroups}},
    {.dxfName = "XLINE",
     .subclass = "AcDbXline",
     .draw = drawConstructionLine,
     .transform = {.groups = kUnboundedLineGroups}},
    {.dxfName = "RAY", .subclass = "AcDbRay", .draw = drawRay, .transform = {.groups = kUnboundedLineGroups}},
    {.dxfName = "IMAGE",
     .declaredClass = "AcDbRasterImage",
     .draw = drawImage,
     .transform = {.groups = kImageGroups}},
    {.dxfName = "WIPEOUT",
     .declaredClass = "AcDbWipeout",
     .draw = drawImage,
     .transform = {.groups = kImageGroups}},
    {.dxfName = "MLINE", .subclass = "AcDbMline", .draw = drawMultiline},
    {.dxfName = "MULTILEADER", .draw = drawMultiLeader},
    {.dxfName = "LEADER",
     .subclass = "AcDbLeader",
     .drawInContext = drawLeader,
     .transform = {.groups = kLeaderGroups, .normalAfter = 213, .leftOut = kLeaderLeftOut},
     .counts = kLeaderCounts,
     .recordNames = kDimensionStyleName},
    {.dxfName = "DIMENSION",
     .subclass = "AcDbDimension",
     .forms = kDimensionForms,
     .transform = {.groups = kDimensionGroups, .normalAfter = 11},
     .recordNames = kDimensionStyleName,
     .blockDrawing = {.placement = dimensionPlacement, .blockLetter = "*D"}},
    {.dxfName = "ARC_DIMENSION",
     .transform = {.groups = kArcDimensionGroups, .normalAfter = 11},
     .recordNames = kDimensionStyleName,
     .blockDrawing = {.placement = dimensionPlacement, .blockLetter = "*D"}},
    {.dxfName = "ACAD_TABLE",
     .transform = {.groups = kTableGroups},
     .blockDrawing = {.placement = tablePlacement, .blockLetter = "*T"}},
    {.dxfName = "TOLERANCE", .subclass = "AcDbFcf", .recordNames = kDimensionStyleName},
    {.dxfName = "SHAPE", .subclass = "AcDbShape"},
    {.dxfName = "VIEWPORT", .subclass = "AcDbViewport"},
    {.dxfName = "REGION", .subclass = "AcDbModelerGeometry"},
    {.dxfName = "BODY", .subclass = "AcDbModelerGeometry"},
    {.dxfName = "3DSOLID", .subclass = "AcDbModelerGeometry", .forms = kSolidForms},
};

} // namespace

const KeptKind* keptKind(std::string_view dxfName) {
    for (const KeptKind& kind : kKeptKinds)
        if (kind.dxfName == dxfName)
            return &kind;
    return nullptr;
}

bool isOtherProgramsRecord(std::string_view dxfName, std::string_view className) {
    const KeptKind* kind = keptKind(dxfName);
    return className == dxfName || (kind && !kind->declaredClass.empty() && className == kind->declaredClass);
}

std::span<const KeptCount> keptCounts(std::string_view dxfName) {
    const KeptKind* kind = keptKind(dxfName);
    return kind ? kind->counts : std::span<const KeptCount>{};
}

std::set<short> keptCountCodes(std::string_view dxfName) {
    std::set<short> codes;
    for (const KeptCount& count : keptCounts(dxfName))
        codes.insert(count.code);
    return codes;
}

} // namespace cad
