#pragma once
// Element and attribute names of spreadsheet XML without their namespace prefixes: the files
// spell the same names with whatever prefix their writer chose.

#include "os/NumberText.h"

#include <pugixml.hpp>

#include <optional>
#include <string_view>

namespace office {

inline std::string_view localName(const char* name) {
    const std::string_view full(name);
    const std::size_t colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// The first child element of that local name.
inline pugi::xml_node child(pugi::xml_node node, std::string_view name) {
    return node.find_child(
        [&](pugi::xml_node c) { return c.type() == pugi::node_element && localName(c.name()) == name; });
}

// The attribute of that local name; prefixed ones win over an unprefixed one, as in
// <Row ss:Index="3">.
inline pugi::xml_attribute attribute(pugi::xml_node node, std::string_view name) {
    pugi::xml_attribute found;
    for (pugi::xml_attribute a : node.attributes()) {
        if (localName(a.name()) != name)
            continue;
        found = a;
        if (std::string_view(a.name()) != name)
            break;
    }
    return found;
}

// A whole number read from a file, when it lies within [low, high]; nothing when it does not, or
// when the text is no number at all. Files give numbers of any size; they are checked here before
// anything counts on them.
inline std::optional<int> boundedInt(std::string_view text, int low, int high) {
    const std::size_t digits = text.find_first_of("0123456789");
    if (digits == std::string_view::npos || text.find_first_not_of(" \t+-") < digits)
        return std::nullopt;
    const int value = os::parseInt(text);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}
inline std::optional<int> boundedInt(pugi::xml_attribute a, int low, int high) {
    return boundedInt(std::string_view(a.value()), low, high);
}
inline std::optional<int> boundedInt(pugi::xml_text t, int low, int high) {
    return boundedInt(std::string_view(t.get()), low, high);
}

// Calls `visit` for each child element of that local name, in order.
template <typename Visit> void forEachChild(pugi::xml_node node, std::string_view name, Visit visit) {
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element && localName(c.name()) == name)
            visit(c);
}

} // namespace office
