#include "cad/session/HostWindow.h"

namespace cad {

namespace {

std::vector<std::string>& requests() {
    static auto* kept = new std::vector<std::string>;
    return *kept;
}

} // namespace

void focusMainWindow() {
    requests().push_back("focusMainWindow");
}

void repostCommandPrompt() {
    requests().push_back("repostCommandPrompt");
}

const std::vector<std::string>& hostWindowRequests() {
    return requests();
}

void clearHostWindowRequests() {
    requests().clear();
}

} // namespace cad
