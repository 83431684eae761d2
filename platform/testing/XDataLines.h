#pragma once
// An object's extended data as tests state it: set from a list of items, and read back as lines
// that compare with a literal list.

#include "cad/ObjectId.h"
#include "cad/ResBuf.h"

#include <string>
#include <vector>

namespace testsupport {

// Every group of the object's extended data, one line per item: its group code and value ("1001
// KQXTYPE", "1000 100", "1040 2.500000"); empty when the object has none or does not open.
std::vector<std::string> xDataLines(cad::ObjectId id);
// Sets the groups on the object as given (each [1001 name] followed by its items), the names
// registered in its drawing first.
void setXDataGroups(cad::ObjectId id, const std::vector<cad::RbItem>& items);

} // namespace testsupport
