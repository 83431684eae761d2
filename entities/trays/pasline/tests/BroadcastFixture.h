#pragma once
// A broadcast line built in code for the tests that need every one of its fields set.

#include "entities/trays/pasline/FCPASLine.h"

#include <memory>

namespace testsupport {

// A line through (0,0), (7000,2000), (7000,6000) with those symbol blocks, whose every other field
// differs from its default; in no database.
std::unique_ptr<FCPASLine> unusualBroadcastLine(cad::ObjectId speaker, cad::ObjectId box);

} // namespace testsupport
