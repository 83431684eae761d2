// The host's BLOCKICON command, registered with the platform: "Enter block names <*>: " takes a
// wildcard pattern (Enter: every block) and gives every matching block of the working drawing
// (layouts left out) a new preview icon, drawn from its entities. It is transparent, so a command
// can run it through Editor::runCommand.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "geom/FiniteExtents.h"
#include "gfx/Dib.h"
#include "gfx/Renderer.h"
#include "hostapp/commands/BlockIcon.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"
#include "shared/WildcardMatch.h"

#include <algorithm>

namespace cad {

std::optional<std::vector<std::uint8_t>> drawBlockIcon(ObjectId block) {
    GraphicsRecorder recorder;
    if (!recorder.drawBlockContents(block))
        return std::nullopt;
    gfx::Sheet sheet = gfx::Sheet::image(kBlockIconSize, kBlockIconSize);
    gfx::Placement placement;
    placement.lineWeights = false;
    // Rays and construction lines run across what the rest of the block fills.
    const geom::Extents3d drawn = geom::finitePart(graphicsExtents(recorder.graphics()));
    if (drawn.isValid()) {
        // The drawing fills the icon but for a margin of a twentieth of its size each side; a
        // drawing without width or height shows as a square.
        const double side =
            std::max(drawn.maxPoint.x - drawn.minPoint.x, drawn.maxPoint.y - drawn.minPoint.y);
        const double margin = side > 0 ? side / 20 : 1;
        const geom::Point3d middle = drawn.center();
        const double half = (side > 0 ? side : 2) / 2 + margin;
        placement.windowCorner1 = {middle.x - half, middle.y - half};
        placement.windowCorner2 = {middle.x + half, middle.y + half};
    } else {
        placement.windowCorner1 = {0, 0};
        placement.windowCorner2 = {1, 1};
    }
    const std::optional<gfx::Image> image = gfx::renderToImage(recorder.graphics(), sheet, placement);
    if (!image)
        return std::nullopt;
    return gfx::writePackedDib(*image, 24);
}

namespace {

void blockIcon() {
    std::string pattern;
    const int status = Editor::instance().getString(true, "\nEnter block names <*>: ", pattern);
    if (status != RTNORM)
        return;
    if (pattern.empty())
        pattern = "*";
    Database* db = DocumentManager::instance().workingDatabase();
    ObjectPtr<BlockTable> table(db ? db->blockTableId() : ObjectId(), OpenMode::ForRead);
    if (!table)
        return;
    int updated = 0;
    for (ObjectId id : table->recordIds()) {
        ObjectPtr<BlockTableRecord> record(id, OpenMode::ForRead);
        if (!record || record->isLayout() ||
            !shared::matchesWcPattern(record->getName(), pattern, shared::WcCase::Ignore))
            continue;
        record.close();
        const std::optional<std::vector<std::uint8_t>> icon = drawBlockIcon(id);
        ObjectPtr<BlockTableRecord> written(id, OpenMode::ForWrite);
        if (icon && written && written->setPreviewIcon(*icon) == Status::Ok)
            ++updated;
    }
    shared::CommandLine::instance().print("\n" + std::to_string(updated) +
                                          (updated == 1 ? " block" : " blocks") + " updated.");
}

const bool kRegistered =
    CommandStack::instance().addCommand("CADHOST", "BLOCKICON", "BLOCKICON", CommandFlag::Transparent,
                                        &blockIcon) == Status::Ok;

} // namespace

} // namespace cad
