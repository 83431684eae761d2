#include "hostapp/display/DisplayRequests.h"

#include "hostapp/display/DisplayUpdate.h"
#include "shared/HostServices.h"

namespace cad {

namespace {

std::vector<std::string>& requests() {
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

namespace {

// The changes noted for display go with their drawings, which the document manager's reset closes.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "display updates",
    .order = 81,
    .reset = clearDisplayRequests,
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace cad
