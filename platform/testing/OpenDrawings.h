#pragma once
// The host's open drawings as tests make and check them: a drawing saved under a name, and the names
// of those open.

#include <string>
#include <vector>

namespace cad {
class Document;
}

namespace testsupport {

// A new drawing saved to the file of that name (a relative one in the host's output folder), left
// open and current.
cad::Document* savedDrawing(const std::string& name);
// The open drawings' file names without their folders, in the host's order.
std::vector<std::string> openDrawingNames();

} // namespace testsupport
