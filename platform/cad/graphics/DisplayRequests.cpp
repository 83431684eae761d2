#include "cad/graphics/DisplayRequests.h"

#include "cad/graphics/DisplayUpdate.h"

namespace cad {

namespace {

std::vector<std::string>& requests() {
    static auto* kept = new std::vector<std::string>;
    return *kept;
}

} // namespace

void flushGraphics() {
    drawChangedEntities();
    requests().push_back("flushGraphics");
}

void updateDisplay() {
    drawChangedEntities();
    requests().push_back("updateDisplay");
}

const std::vector<std::string>& displayRequests() {
    return requests();
}

void clearDisplayRequests() {
    requests().clear();
}

} // namespace cad
