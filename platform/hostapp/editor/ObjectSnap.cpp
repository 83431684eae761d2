/*
 * Reads an answer of the form "<modifier> <point>", such as "END 3,4", and snaps it to an entity
 * of the working drawing. The modifier must equal one of six three-letter names, without regard to
 * ASCII case. The typed point, in user coordinates, picks the nearest entity in world coordinates
 * with the default aperture. The entity's snap points of that mode are asked for, and the one
 * nearest the pick is returned, translated back to user coordinates.
 */
#include "hostapp/editor/ObjectSnap.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/session/DocumentManager.h"
#include "os/AsciiCase.h"
#include "shared/Blanks.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

namespace cad {

namespace {

// Matched in full: "ENDP" or "E" is no modifier, so such an answer is not a snap.
constexpr std::array<std::pair<std::string_view, OsnapMode>, 6> kModifiers{{
    {"END", OsnapMode::End},
    {"MID", OsnapMode::Middle},
    {"CEN", OsnapMode::Center},
    {"INS", OsnapMode::Insertion},
    {"PER", OsnapMode::Perpendicular},
    {"NEA", OsnapMode::Near},
}};

std::optional<OsnapMode> modifierOf(std::string_view word) {
    const std::string upper = os::upperAscii(std::string(word));
    for (const auto& [name, mode] : kModifiers)
        if (upper == name)
            return mode;
    return std::nullopt;
}

geom::Point3d translated(const geom::Point3d& point, int from, int to) {
    geom::Point3d result = point;
    translateCoords(point, from, to, false, result);
    return result;
}

} // namespace

SnappedAnswer readSnappedPoint(std::string_view text, const geom::Point3d* last) {
    SnappedAnswer answer;
    text = shared::trimBlanks(text);
    const std::size_t blank = text.find_first_of(" \t");
    // A single word is never a snap: isSnap stays false and the caller can read the text as
    // something else.
    if (blank == std::string_view::npos)
        return answer;
    const std::optional<OsnapMode> mode = modifierOf(text.substr(0, blank));
    const std::optional<geom::Point3d> typed = readTypedPoint(text.substr(blank));
    if (!mode || !typed)
        return answer;
    // From here on the text counts as a snap even when no entity or point comes of it, so the
    // caller does not take it as a plain point.
    answer.isSnap = true;
    Database* db = DocumentManager::instance().workingDatabase();
    if (!db)
        return answer;
    const geom::Point3d pick = translated(*typed, kUserCoords, kWorldCoords);
    // Without a last point the pick itself serves as the point the snap works from.
    const geom::Point3d from = last ? translated(*last, kUserCoords, kWorldCoords) : pick;
    ObjectPtr<Entity> entity(pickEntityAt(*db, pick), OpenMode::ForRead);
    if (!entity)
        return answer;
    std::vector<geom::Point3d> points;
    std::vector<int> geometryIds;
    if (entity->getOsnapPoints(*mode, 0, pick, from, DocumentViews::instance().currentView().worldToDisplay(),
                               points, geometryIds) != Status::Ok)
        return answer;
    // Measured in world coordinates in 3D; on equal distances the first point kept wins, and with
    // no points the answer has no point set.
    double nearest = std::numeric_limits<double>::infinity();
    for (const geom::Point3d& point : points) {
        if (const double distance = point.distanceTo(pick); distance < nearest) {
            nearest = distance;
            answer.point = translated(point, kWorldCoords, kUserCoords);
        }
    }
    return answer;
}

} // namespace cad
