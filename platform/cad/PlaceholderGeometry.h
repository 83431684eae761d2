#pragma once
// The graphics of the entity kinds that other programs' DXF files hold and this platform keeps as
// placeholders, worked out from the items the placeholder keeps: a hatch's boundary paths (filled
// when the hatch is solid), an ellipse's curve, a spline's curve, a trace's filled quadrilateral, a
// 3-D face's outline, a construction line or a ray without end, an image's or a wipeout's clipping
// boundary, a multiline's elements through its style, a multileader's lines, arrowheads and text, a
// leader's path and arrowhead. Each kind's row (KeptKinds.h) names the function that draws it
// (KeptKindDrawing.h); a placeholder draws, measures and is picked by what it gives.

#include "cad/ResBuf.h"

#include <string_view>

namespace cad {

class Database;
class WorldGeometry;

// What a kept kind may look up beyond its own items and the objects they reference: the drawing it
// is in (a leader's dimension style and arrow block) and its extended data (a leader's overrides of
// its style). Either may be null.
struct KeptKindContext {
    const Database* database = nullptr;
    const ResBuf* xdata = nullptr;
};

// Draws the kept items of a record of that DXF name in world coordinates. False, with nothing
// drawn, for a kind whose row names no drawing and for items that do not make the kind's geometry.
bool drawKeptKind(std::string_view dxfName, const ResBuf* items, WorldGeometry& geometry,
                  const KeptKindContext& context = {});

} // namespace cad
