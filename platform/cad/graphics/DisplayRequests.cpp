#include "cad/graphics/DisplayRequests.h"

namespace cad {

namespace {

std::vector<std::string>& requests() {
    static auto* kept = new std::vector<std::string>;
    return *kept;
}

} // namespace

void flushGraphics() {
    requests().push_back("flushGraphics");
}

void updateDisplay() {
    requests().push_back("updateDisplay");
}

const std::vector<std::string>& displayRequests() {
    return requests();
}

void clearDisplayRequests() {
    requests().clear();
}

} // namespace cad
