#include "hostapp/editor/PointerDirectives.h"

#include "cad/Database.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DoubleClickEdit.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/ObjectContextMenu.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"
#include "ui/controls/Cursor.h"
#include "ui/frame/MessageFilters.h"

#include <algorithm>
#include <exception>

namespace cad {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A point typed in the user coordinate system, in world coordinates.
std::optional<geom::Point3d> worldPointOf(const std::string& text) {
    const std::optional<geom::Point3d> typed = readTypedPoint(text);
    if (!typed)
        return std::nullopt;
    geom::Point3d world;
    translateCoords(*typed, kUserCoords, kWorldCoords, false, world);
    return world;
}

// The modules' filters see the left double-click on the current drawing view first, at the pixel
// that shows the point (kept inside the message's 16-bit coordinates), with the mouse there; true
// when one of them handled it.
bool filterDoubleClick(const geom::Point3d& world) {
    ui::Window* view = currentDrawingView();
    ui::Point pixel;
    if (!view || !worldToPixel(world, pixel))
        return false;
    pixel = {std::clamp(pixel.x, -32768, 32767), std::clamp(pixel.y, -32768, 32767)};
    ui::setCursorPos(view->clientToScreen(pixel));
    ui::Message message{view, ui::WmLButtonDblClk, ui::MkLButton, ui::lParamFromPoint(pixel)};
    return ui::filterMessage(message);
}

} // namespace

std::optional<std::string> selectDirective(const std::string& entity) {
    Database* db = DocumentManager::instance().workingDatabase();
    if (!db)
        return "no drawing is open to select in";
    ObjectId id;
    if (entity.starts_with('#')) {
        const Handle handle = Handle::fromText(entity.substr(1));
        if (handle.isNull())
            return "(select) takes a point x,y or a handle #1F, not " + quoted(entity);
        id = pickableEntityOf(*db, handle);
    } else if (const std::optional<geom::Point3d> world = worldPointOf(entity)) {
        id = pickEntityAt(*db, *world);
    } else {
        return "(select) takes a point x,y or a handle #1F, not " + quoted(entity);
    }
    if (id.isNull())
        return "no entity to select at " + quoted(entity);
    SelectionSets& sets = SelectionSets::instance();
    ObjectIdArray selection = sets.pickFirst();
    if (std::ranges::find(selection, id) == selection.end())
        selection.push_back(id);
    sets.setPickFirst(selection);
    return std::nullopt;
}

std::optional<std::string> rightClickDirective(const std::string& itemText) {
    ContextMenuResult result = ContextMenuResult::Dismissed;
    // A module's handler that throws must not take the host down; the script stops there.
    try {
        result = rightClickPickFirst(itemText);
    } catch (const std::exception& error) {
        return "the context menu's command failed: " + std::string(error.what());
    } catch (...) {
        return "the context menu's command failed";
    }
    switch (result) {
    case ContextMenuResult::Chosen:
    case ContextMenuResult::Dismissed:
        return std::nullopt;
    case ContextMenuResult::NoSelection:
        return "nothing is selected to right-click";
    case ContextMenuResult::NoMenu:
        return "the selection has no context menu";
    case ContextMenuResult::NoSuchItem:
        break;
    }
    return "the context menu has no item " + quoted(itemText) + " to choose";
}

std::optional<std::string> doubleClickDirective(const std::string& point) {
    Database* db = DocumentManager::instance().workingDatabase();
    if (!db)
        return "no drawing is open to double-click in";
    const std::optional<geom::Point3d> world = worldPointOf(point);
    if (!world)
        return "(dblclick) takes a point x,y or x,y,z, not " + quoted(point);
    // Nothing under the aperture, or an entity no extension edits: the double-click does nothing.
    // A filter or an edit that throws must not take the host down; the script stops there.
    try {
        if (filterDoubleClick(*world))
            return std::nullopt;
        doubleClickAt(*db, *world);
    } catch (const std::exception& error) {
        return "the double-click edit failed: " + std::string(error.what());
    } catch (...) {
        return "the double-click edit failed";
    }
    return std::nullopt;
}

} // namespace cad
