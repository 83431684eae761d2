#pragma once
// The built-in tables a new project starts with, each in its array's own text form (records written
// in their record form, each followed by "|"). An array whose text is empty takes its default here.

#include <string>

namespace lunmar::config {

// Sixteen building systems: name;abbreviation;layer;colour;linetype;
const std::string& defaultSystemLayers();
// Twenty-eight laying methods: code;description;
const std::string& defaultLayingMethods();
// Eight conduits: type;name;
const std::string& defaultConduits();
// Fourteen room-table items: kind;name;shown;width;
const std::string& defaultRoomItems();
// The statistics-table layout: text style, row height and scale, then eight columns
// title;key;number;width;shown;marked;
const std::string& defaultCountTableLayout();

} // namespace lunmar::config
