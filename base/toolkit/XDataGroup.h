#pragma once
// The toolkit's reading of one application's extended-data group on an object that is open, shared
// by CXData and KQT's extended-data members.

#include "cad/DbObject.h"
#include "cad/ObjectId.h"

#include <optional>
#include <string>

namespace trelmo::xdata {

// The group [1001 name] followed by the application's items, as a new chain; null when the object
// has no data of the application, and for an empty name (which the platform would take as "every
// application").
cad::ResBufPtr groupOf(const cad::DbObject& object, const std::string& app);

// Every group of the object's extended data, read with one open for read; null when it has none or
// does not open.
cad::ResBufPtr allGroups(cad::ObjectId id);

// The text of the application's first data item, in a chain of groups (as the object gives them),
// when that item is a text (group code 1000, or the host's string type 5005); nothing otherwise.
std::optional<std::string> firstText(const cad::ResBuf* groups, const std::string& app);
// The same on an object that is open.
std::optional<std::string> firstText(const cad::DbObject& object, const std::string& app);

} // namespace trelmo::xdata
