/*
 * Keeps an ordered list of display requests, each recorded after the changed entities are drawn,
 * which callers can read back and clear.
 */
#include "cad/graphics/DisplayRequests.h"

#include "cad/graphics/DisplayUpdate.h"

namespace cad {

namespace {

std::vector<std::string>& requests() {
    // Allocated once and never deleted, so the list stays valid during static destruction.
    static auto* kept = new std::vector<std::string>;
    return *kept;
}

} // namespace

void flushGraphics() {
    drawChangedEntities();
    recordDisplayRequest("flushGraphics");
}

void updateDisplay() {
    drawChangedEntities();
    recordDisplayRequest("updateDisplay");
}

void recordDisplayRequest(std::string request) {
    requests().push_back(std::move(request));
}

const std::vector<std::string>& displayRequests() {
    return requests();
}

void clearDisplayRequests() {
    requests().clear();
}

} // namespace cad
