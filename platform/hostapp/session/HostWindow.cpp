/*
 * Each window request only passes its own name to recordDisplayRequest.
 */
#include "hostapp/session/HostWindow.h"

#include "hostapp/display/DisplayRequests.h"

namespace cad {

void focusMainWindow() {
    recordDisplayRequest("focusMainWindow");
}

void repostCommandPrompt() {
    recordDisplayRequest("repostCommandPrompt");
}

} // namespace cad
