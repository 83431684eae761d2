#include "cad/graphics/DisplayRequests.h"

namespace cad {

namespace {

std::vector<std::string>& requests() {
    static auto* kept = new std::vector<std::string>;
    return *kept;
}

} // namespace

void flushGraphics() {
    recordDisplayRequest("flushGraphics");
}

void updateDisplay() {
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
