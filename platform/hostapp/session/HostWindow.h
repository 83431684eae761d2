#pragma once
// Requests a module makes of the host's main window: giving it the keyboard focus, and posting the
// command prompt again after a menu or palette acted. Without a screen both do nothing but record
// that they were asked, among the display requests (hostapp/display/DisplayRequests.h), in order.

namespace cad {

// Gives the host's main window the keyboard focus; recorded as "focusMainWindow".
void focusMainWindow();
// Shows the command prompt again; recorded as "repostCommandPrompt".
void repostCommandPrompt();

} // namespace cad
