#include "hostapp/editor/PointerDirectives.h"

#include "cad/Database.h"
#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/DoubleClickEdit.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/EntityPicking.h"
#include "hostapp/editor/ObjectContextMenu.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HandlerFailure.h"
#include "os/NumberText.h"
#include "ui/controls/Cursor.h"
#include "ui/frame/MessageFilters.h"

#include <algorithm>
#include <cmath>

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

// A coordinate as the failure shows it, for typing back: four decimals at most, no trailing zeros.
std::string coordinateText(double value) {
    return os::formatShortest(std::round(value * 1e4) / 1e4 + 0.0);
}

// A point in user coordinates as a script types it: x,y, and z when it is not 0.
std::string pointText(const geom::Point3d& user) {
    std::string text = coordinateText(user.x) + "," + coordinateText(user.y);
    return user.z == 0 ? text : text + "," + coordinateText(user.z);
}

// The point of the current view's display coordinates, in user coordinates.
geom::Point3d userPointOfDisplay(const ViewState& view, const geom::Point3d& display) {
    geom::Point3d user;
    translateCoords(display.transformedBy(view.displayToWorld()), kWorldCoords, kUserCoords, false, user);
    return user;
}

// The failure of a double-click at a point the screen does not show: the view it missed, and the window
// ZOOM that keeps the view's height and centres it on the point, so that the point shows.
std::string offScreenFailure(const std::string& typed, const geom::Point3d& world) {
    const ViewState view = DocumentViews::instance().currentView();
    const ui::Size size = drawingViewSize();
    const double halfHeight = view.height / 2;
    const double halfWidth = halfHeight * size.width / std::max(size.height, 1);
    const geom::Point3d at = world.transformedBy(view.worldToDisplay());
    const geom::Point3d centre = userPointOfDisplay(view, {view.center.x, view.center.y, 0});
    const geom::Point3d corner1 = userPointOfDisplay(view, {at.x - halfWidth, at.y - halfHeight, at.z});
    const geom::Point3d corner2 = userPointOfDisplay(view, {at.x + halfWidth, at.y + halfHeight, at.z});
    return "(dblclick " + typed + ") clicks off the screen, whose view has centre " + pointText(centre) +
           " and height " + coordinateText(view.height) +
           ": zoom to the point first (ZOOM, then the corners " + pointText(corner1) + " and " +
           pointText(corner2) + ")";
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
        result = runAsOneChange("CONTEXT_MENU", [&] { return rightClickPickFirst(itemText); });
    } catch (...) {
        return handlerFailure("the context menu's command failed");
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
    // A user clicks only what the screen shows: the pixel nearest to a point off the screen lies on
    // its edge and would open nothing, or whatever lies there.
    if (!viewShows(*world))
        return offScreenFailure(point, *world);
    // Nothing under the aperture, or an entity no extension edits: the double-click does nothing.
    // A filter or an edit that throws must not take the host down; the script stops there.
    // What the edit changes is undone like a command's when it, or the drawing of its changes, runs
    // out of memory.
    try {
        runAsOneChange("DOUBLE_CLICK", [&] {
            if (!filterDoubleClick(*world))
                doubleClickAt(*db, *world);
            return true;
        });
    } catch (...) {
        return handlerFailure("the double-click edit failed");
    }
    return std::nullopt;
}

} // namespace cad
