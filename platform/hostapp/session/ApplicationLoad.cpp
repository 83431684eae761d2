/*
 * Reads an application file as a list of module names, one per line, and loads each in order
 * through the shared ModuleLoader, printing a line on the command line for each one that loads. It
 * returns an error message when the file can't be read or at the first module that fails, and
 * returns nothing when every listed module loaded. Names are taken with surrounding spaces, tabs
 * and carriage returns trimmed, and blank lines are skipped.
 */
#include "hostapp/session/ApplicationLoad.h"

#include "hostapp/session/DrawingCommands.h"
#include "hostapp/session/ModuleLoader.h"
#include "os/Files.h"
#include "shared/CommandLine.h"

#include <sstream>

namespace cad {

std::optional<std::string> loadApplicationDirective(const std::string& file) {
    const std::string path = drawingPath(file);
    std::string text;
    if (!os::readFile(path, text))
        return "cannot read the application \"" + path + "\"";
    ModuleLoader& loader = ModuleLoader::instance();
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        // Trimmed at both ends: the last non-blank index minus the first plus one gives the
        // length, so "  mod\r" yields "mod".
        const std::string name = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        const Status status = loader.load(name);
        // Loading stops at the first module that fails, and the folder listing is added to the
        // message only when it isn't empty.
        if (status != Status::Ok) {
            const std::string& offered = loader.lastFolderListing();
            return "cannot load module \"" + name + "\" (status " + std::to_string(statusNumber(status)) +
                   "): " + loader.lastError() + (offered.empty() ? "" : "; " + offered);
        }
        shared::CommandLine::instance().print("\nLoaded " + name + ".");
    }
    return std::nullopt;
}

} // namespace cad
