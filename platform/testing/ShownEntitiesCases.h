#pragma once
// Drawings whose one reference shows just as many entities as one may (cad::ShownEntities::kMost)
// or just one more, through plain references and through an array's cells, alone or beside a line
// in the space or block holding it: the cases both the count in memory and a drawing file's reader
// are checked against.

#include "cad/Database.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A block of that name holding `lines` lines and `count` plain references to each block given.
cad::ObjectId addBlockOf(cad::Database& db, const std::string& name, int lines,
                         const std::vector<std::pair<cad::ObjectId, int>>& references = {});

struct ShownBoundCase {
    const char* name;
    // Adds the reference the case is about to the drawing (to its model space or to a block).
    std::function<cad::ObjectId(cad::Database&)> add;
    // What it shows, counts past the most stopping one past it.
    long long shows;
    bool refused;
};

inline void PrintTo(const ShownBoundCase& shownCase, std::ostream* out) {
    *out << shownCase.name;
}

const std::vector<ShownBoundCase>& shownBoundCases();

} // namespace testsupport
