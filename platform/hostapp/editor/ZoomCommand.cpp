// The host's ZOOM command, registered with the platform: a first corner starts a window zoom,
// "Extents" zooms to the drawing's extents, "All" (which programs send; the prompt does not offer it)
// shows the whole drawing as "Extents" does, "Previous" goes back to the view before the last zoom,
// "Window" asks for both corners; Enter leaves the view as it is. It is transparent, so a command can run it
// through Editor::runCommand.

#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/ViewZoom.h"
#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"

namespace cad {

namespace {

void zoom() {
    Editor& editor = Editor::instance();
    editor.initGet(0, "All Extents Previous Window");
    geom::Point3d first;
    int status =
        editor.getPoint("\nSpecify corner of window or [Extents/Previous/Window] <real time>: ", first);
    if (status == RTKWORD) {
        std::string keyword;
        editor.getInput(keyword);
        if (keyword == "Extents" || keyword == "All") {
            zoomExtents();
            return;
        }
        if (keyword == "Previous") {
            if (zoomPrevious() == Status::NotApplicable)
                shared::CommandLine::instance().print("\nNo previous view saved.");
            return;
        }
        status = editor.getPoint("\nSpecify first corner: ", first);
    }
    if (status != RTNORM)
        return;
    geom::Point3d second;
    if (editor.getCorner(first, "\nSpecify opposite corner: ", second) == RTNORM)
        zoomWindow(first, second);
}

// The platform's own commands exist as soon as the platform is loaded, as a host's do.
const bool kRegistered = CommandStack::instance().addCommand("CADHOST", "ZOOM", "ZOOM",
                                                             CommandFlag::Transparent, &zoom) == Status::Ok;

} // namespace

} // namespace cad
