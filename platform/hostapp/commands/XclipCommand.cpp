// The host's XCLIP command, registered with the platform: clips block references to a new
// boundary, kept as each reference's spatial filter (cad/entities/SpatialFilter.h). It is
// transparent, so a command can run it through Editor::runCommand, as the modules do. Prompts:
//   Select objects:                 the references (other entities are left out)
//   Enter clipping option [New boundary] <New>:
//   Delete old boundary(s)? [Yes/No] <Yes>:        only when a reference has a boundary; No ends
//   Specify clipping boundary [Select polyline/Rectangular] <Rectangular>:
//   Select polyline:                a closed lightweight polyline of three or more vertices
//   Specify first corner:, Specify opposite corner:   for a rectangle
// A boundary that cannot serve prints why and ends the command without a change.

#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/SpatialFilter.h"
#include "hostapp/commands/EditSelection.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"

#include <algorithm>
#include <optional>

namespace cad {

namespace {

void print(std::string_view text) {
    shared::CommandLine::instance().print(text);
}

// The keyword answered (Enter: the default); nothing for a cancel.
std::optional<std::string> askKeyword(const char* keywords, std::string_view prompt, const char* fallback) {
    Editor& editor = Editor::instance();
    editor.initGet(0, keywords);
    std::string answer;
    const int status = editor.getKeyword(prompt, answer);
    if (status == RTNONE)
        return fallback;
    if (status != RTNORM)
        return std::nullopt;
    return answer;
}

// The corners of a closed polyline, in world coordinates.
std::optional<std::vector<geom::Point3d>> pickedPolyline() {
    ObjectId picked;
    geom::Point3d at;
    if (Editor::instance().getEntity("\nSelect polyline: ", picked, at) != RTNORM)
        return std::nullopt;
    ObjectPtr<Polyline> polyline(picked, OpenMode::ForRead);
    if (!polyline || !polyline->isClosed() || polyline->numVerts() < 3) {
        print("\nThe clipping boundary must be a closed polyline.");
        return std::nullopt;
    }
    std::vector<geom::Point3d> corners(polyline->numVerts());
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
        polyline->getPointAt(i, corners[i]);
    return corners;
}

std::optional<std::vector<geom::Point3d>> askedRectangle() {
    geom::Point3d first, second;
    if (askWorldPoint("\nSpecify first corner: ", first) != RTNORM ||
        askWorldPoint("\nSpecify opposite corner: ", second, &first) != RTNORM)
        return std::nullopt;
    if (first.x == second.x || first.y == second.y) {
        print("\nThe clipping boundary must have an area.");
        return std::nullopt;
    }
    return std::vector<geom::Point3d>{first, {first.x, second.y, 0}, second, {second.x, first.y, 0}};
}

void xclip() {
    ObjectIdArray references;
    for (ObjectId id : selectObjectsToEdit()) {
        ObjectPtr<BlockReference> reference(id, OpenMode::ForRead);
        if (reference)
            references.push_back(id);
    }
    if (references.empty())
        return;
    if (!askKeyword("New", "\nEnter clipping option [New boundary] <New>: ", "New"))
        return;
    const bool clipped = std::ranges::any_of(references, [](ObjectId id) {
        ObjectPtr<BlockReference> reference(id, OpenMode::ForRead);
        return reference && !spatialFilterOf(*reference).isNull();
    });
    if (clipped) {
        const std::optional<std::string> replace =
            askKeyword("Yes No", "\nDelete old boundary(s)? [Yes/No] <Yes>: ", "Yes");
        if (!replace || *replace == "No")
            return;
    }
    const std::optional<std::string> kind = askKeyword(
        "Select Rectangular",
        "\nSpecify clipping boundary [Select polyline/Rectangular] <Rectangular>: ", "Rectangular");
    if (!kind)
        return;
    const std::optional<std::vector<geom::Point3d>> corners =
        *kind == "Select" ? pickedPolyline() : askedRectangle();
    if (!corners)
        return;
    for (ObjectId id : references) {
        ObjectPtr<BlockReference> reference(id, OpenMode::ForWrite);
        if (!reference)
            continue;
        // The boundary goes into the block's own coordinates, so it stays with the reference.
        const geom::Matrix3d toBlock = reference->blockTransform().inverse();
        std::vector<geom::Point2d> boundary;
        for (geom::Point3d corner : *corners)
            boundary.push_back(corner.transformBy(toBlock).convert2d());
        setSpatialFilter(*reference, std::move(boundary));
    }
}

const bool kRegistered = CommandStack::instance().addCommand("CADHOST", "XCLIP", "XCLIP",
                                                             CommandFlag::Transparent, &xclip) == Status::Ok;

} // namespace

} // namespace cad
