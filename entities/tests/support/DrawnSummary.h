#pragma once
// What a draw of an entity shows, in short, for tests that compare two draws.

#include "cad/ObjectId.h"

#include <string>

namespace testsupport {

// The entity, opened for read and drawn: per primitive its colour, line type, points and, for a
// text, its text and base line, one line each, to one decimal.
std::string drawnSummary(cad::ObjectId id);

} // namespace testsupport
