#pragma once
// Requests to bring the screen up to date after a change made outside a command: flushing the
// graphics the current transaction queued, and updating the display. Without a screen both do
// nothing but record that they were asked, in order, so a caller's sequence can be checked.

#include <string>
#include <vector>

namespace cad {

// Flushes the queued graphics of the current document's transactions; recorded as "flushGraphics".
void flushGraphics();
// Updates the display; recorded as "updateDisplay".
void updateDisplay();

// Records a request of another kind made of the screen (the main window's focus, the prompt).
void recordDisplayRequest(std::string request);

// The requests since start or since the last clear, oldest first.
const std::vector<std::string>& displayRequests();
void clearDisplayRequests();

} // namespace cad
