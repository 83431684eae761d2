/*
 * Reads a line-type file as text and collects the names of its lines that start with "*", after
 * "Continuous".
 */
#include "services/LinetypeNames.h"

#include "os/TextFile.h"

#include <sstream>

namespace trelmo::services {

cad::StringArray linetypeNames(const std::string& linetypeFile) {
    cad::StringArray names{"Continuous"};
    std::string text;
    if (!os::readTextFile(linetypeFile, text))
        return names;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The search starts at 1 so the "*" position is skipped; a line "*,x" has its comma at 1
        // and adds an empty name.
        const std::size_t comma = line.find(',', 1);
        if (!line.empty() && line[0] == '*' && comma != std::string::npos)
            names.push_back(line.substr(1, comma - 1));
    }
    return names;
}

} // namespace trelmo::services
