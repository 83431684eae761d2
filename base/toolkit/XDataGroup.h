#pragma once
// The toolkit's reading of one application's extended-data group on an object that is open, shared
// by CXData and KQT's extended-data members.

#include "cad/DbObject.h"

#include <optional>
#include <string>

namespace trelmo::xdata {

// The group [1001 name] followed by the application's items, as a new chain; null when the object
// has no data of the application, and for an empty name (which the platform would take as "every
// application").
cad::ResBufPtr groupOf(const cad::DbObject& object, const std::string& app);

// The text of the group's first data item when that item is a text (group code 1000, or the host's
// string type 5005); nothing otherwise.
std::optional<std::string> firstText(const cad::DbObject& object, const std::string& app);

} // namespace trelmo::xdata
