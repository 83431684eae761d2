#pragma once
// Sections a module adds to the script's `(dump)`: after the drawing's own listing, each section's
// heading and the lines it gives for the drawing, one step in, in the order the sections were
// added. A test-only module lists there what the drawing's objects do not show as such: what the
// host holds for a module (its commands), texts a module keeps scrambled in the drawing.

#include "cad/Status.h"

#include <functional>
#include <string>
#include <vector>

namespace cad {

class Database;

// The lines of a section for the drawing dumped.
using DumpSectionLines = std::function<std::vector<std::string>(const Database&)>;

class DumpSections {
public:
    static DumpSections& instance();

    // DuplicateKey for a heading added already, InvalidInput for an empty heading or no function.
    Status add(const std::string& heading, DumpSectionLines lines);
    // KeyNotFound when no section has the heading.
    Status remove(const std::string& heading);
    std::vector<std::string> headings() const;
    // Every section: its heading on a line, then each of its lines after two blanks.
    std::string text(const Database& db) const;
    void clear() { m_sections.clear(); }

private:
    struct Section {
        std::string heading;
        DumpSectionLines lines;
    };
    std::vector<Section> m_sections;
};

} // namespace cad
