/*
 * Window requests are only recorded by name as display requests.
 */
#include "cad/session/HostWindow.h"

#include "cad/graphics/DisplayRequests.h"

namespace cad {

void focusMainWindow() {
    recordDisplayRequest("focusMainWindow");
}

void repostCommandPrompt() {
    recordDisplayRequest("repostCommandPrompt");
}

} // namespace cad
