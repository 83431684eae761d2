/*
 * Draws the entity into a graphics recorder and turns each recorded primitive into one text line.
 * Each line holds the colour and line type run together, then every point as "(x,y)" to one
 * decimal, and for a text its string with the start and end of its base line.
 */
#include "DrawnSummary.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "os/NumberText.h"

namespace testsupport {

namespace {

// Only x and y are written, each to one decimal, so a difference in z never shows.
std::string at(const geom::Point3d& p) {
    return "(" + os::formatFixed(p.x, 1) + "," + os::formatFixed(p.y, 1) + ")";
}

} // namespace

std::string drawnSummary(cad::ObjectId id) {
    cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
    // An id that cannot be opened gives the empty summary, the same text as an entity that draws
    // nothing.
    if (!entity)
        return {};
    cad::GraphicsRecorder recorder;
    recorder.geometry().draw(*entity);
    std::string shown;
    for (const shared::GraphicPrimitive& primitive : recorder.graphics()) {
        shown += std::to_string(primitive.traits.color) + primitive.traits.linetype;
        for (const geom::Point3d& point : primitive.points)
            shown += at(point);
        if (primitive.kind == shared::PrimitiveKind::Text)
            shown += primitive.text.text + at(primitive.text.origin) +
                     at(primitive.text.origin + primitive.text.advance);
        shown += "\n";
    }
    return shown;
}

} // namespace testsupport
