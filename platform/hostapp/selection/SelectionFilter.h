#pragma once
// A selection's filter list (a result-buffer chain), read once and tested against entities. The
// items of the top level must all pass. An item passes when some item of the entity's list (before
// its extended data) of the same group code passes the comparison; the host leaves some groups out
// of the list at their defaults, and those compare as their defaults (line type 6 "BYLAYER",
// line-type scale 48 1.0, visibility 60 0, colour 62 256, line weight 370 -1). Texts (the entity
// type 0, also given as an RTDXF0 item, layer 8, block name 2, ...) match as wildcard patterns
// without regard to case (see WildcardMatch.h); numbers and ids compare by value, a point without
// an operator matches the same point within the global tolerance (geom::Tolerance::global()).
//   -4 "<AND" ... "AND>", "<OR" ... "OR>"   all, any of the items between (at least one)
//   -4 "<NOT" ... "NOT>"                    the one item between fails
//   -4 "<XOR" ... "XOR>"                    exactly one of the two items between passes
//   -4 op, then an item                     compares with op: "=" "!=" "/=" "<>" "<" "<=" ">" ">="
//                                           "*" (anything), "&" (some bit of the mask set), "&="
//                                           (every bit of the mask set); for a point, one op for
//                                           all coordinates or "op,op,op"; a text takes "=" (match),
//                                           "!=" "/=" "<>" (no match) and "*" only
//   -3, then 1001 names                     the entity has extended data of every application
//                                           named (names are patterns too)
// A 1001 item outside a -3 group tests the list before the extended data, so it matches nothing.

#include "cad/ResBuf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cad {

class Entity;

class SelectionFilter {
public:
    // The filter of the chain; nothing for a malformed one (unbalanced groupings, a NOT without
    // exactly one item or an XOR without exactly two, an empty AND or OR, an unknown operator, an
    // operator with no item to compare, a -3 without names). A null chain passes everything.
    static std::optional<SelectionFilter> fromChain(const ResBuf* chain);

    bool accepts(const Entity& entity) const;

    struct Node;

private:
    std::vector<Node> m_items;
};

struct SelectionFilter::Node {
    enum class Kind { Item, Applications, And, Or, Not, Xor };
    Kind kind = Kind::Item;
    // An item: its group code, operator (empty for plain match) and value.
    int code = 0;
    std::string op;
    ResBufPtr value;
    bool text = false; // the value is a text
    // Applications: the names.
    std::vector<std::string> names;
    // Groupings: the items between.
    std::vector<Node> operands;
    // A text item's verdicts on the types, layers and block names it has met, by class or id, so
    // that a selection matches each name once (a filter serves one selection of one drawing);
    // no verdict where only the entity list can tell.
    mutable std::unordered_map<std::uintptr_t, std::optional<bool>> verdicts;
};

} // namespace cad
