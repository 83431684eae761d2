#pragma once
// Element and attribute names of spreadsheet XML without their namespace prefixes: the files
// spell the same names with whatever prefix their writer chose.

#include <pugixml.hpp>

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

// Calls `visit` for each child element of that local name, in order.
template <typename Visit> void forEachChild(pugi::xml_node node, std::string_view name, Visit visit) {
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element && localName(c.name()) == name)
            visit(c);
}

} // namespace office
