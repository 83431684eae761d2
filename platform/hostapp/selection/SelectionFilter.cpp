/*
 * Reads a filter list of result buffers into a tree of Nodes and tests entities against it.
 * fromChain parses with readItems: a plain item, an operator before a plain item, a "<AND" to
 * "<XOR" grouping closed by its name followed by ">", or application names after the xdata start.
 * accepts passes an entity only if every top-level node passes. passes walks the tree, answering
 * text items on type, layer or block name from the entity itself, with verdicts kept per node, and
 * every other item from the entity list, which Tested builds at most once per entity. A group
 * missing from the list is compared with its default value where there is one.
 */
#include "hostapp/selection/SelectionFilter.h"

#include "cad/Entity.h"
#include "cad/Placeholder.h"
#include "cad/SymbolTable.h"
#include "cad/entities/BlockReference.h"
#include "geom/Point3d.h"
#include "os/AsciiCase.h"
#include "shared/WildcardMatch.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>

namespace cad {

namespace {

using Node = SelectionFilter::Node;

// All operators a list may use. Numbers and coordinates take every one; text and ids honour only
// equality, the inequalities and "*", and any other gives false for them.
constexpr std::array kOperators{"=", "!=", "/=", "<>", "<", "<=", ">", ">=", "*", "&", "&="};

bool isOperator(std::string_view op) {
    for (std::string_view known : kOperators)
        if (op == known)
            return true;
    return false;
}

// The operators of a point comparison: one for every coordinate, or one each ("<,<,*"; a third
// left out is "*").
std::optional<std::array<std::string, 3>> pointOperators(const std::string& op) {
    // The text is split at every comma, so "<,<,*" gives three parts and "" gives one empty part,
    // which is then refused.
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t comma = op.find(',', start);
        parts.push_back(op.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // More than three parts is refused; an unknown part, including an empty one such as in "<,,<",
    // is refused below.
    if (parts.size() > 3)
        return std::nullopt;
    for (const std::string& part : parts)
        if (!isOperator(part))
            return std::nullopt;
    // A single operator applies to all three coordinates.
    if (parts.size() == 1)
        return std::array<std::string, 3>{parts[0], parts[0], parts[0]};
    // Two parts leave z at "*", which passes any value.
    return std::array<std::string, 3>{parts[0], parts[1], parts.size() == 3 ? parts[2] : std::string("*")};
}

// An RTDXF0 item is taken as group 0; every other type is its own group code.
int groupCode(const ResBuf& rb) {
    return rb.restype == RTDXF0 ? 0 : rb.restype;
}

// The value as a whole number for a bit test; nothing for a value no 64-bit integer holds.
std::optional<std::int64_t> bitsOf(double value) {
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    // Accepts exactly [-2^63, 2^63). The negated form also refuses NaN. The cast truncates toward
    // zero, so 5.7 tests as 5.
    if (!(value >= -kLimit && value < kLimit))
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// An empty operator compares for equality, as "=" does.
bool compareNumbers(const std::string& op, double item, double wanted) {
    if (op.empty() || op == "=")
        return item == wanted;
    if (op == "!=" || op == "/=" || op == "<>")
        return item != wanted;
    if (op == "<")
        return item < wanted;
    if (op == "<=")
        return item <= wanted;
    if (op == ">")
        return item > wanted;
    if (op == ">=")
        return item >= wanted;
    if (op == "*")
        return true;
    // The bit tests need both values as integers; when either falls outside the range, the item
    // fails.
    const std::optional<std::int64_t> bits = bitsOf(item);
    const std::optional<std::int64_t> mask = bitsOf(wanted);
    if (!bits || !mask)
        return false;
    // "&" passes when any bit of the mask is set: 6 & 5 = 4 passes.
    if (op == "&")
        return (*bits & *mask) != 0;
    // "&=" needs every bit of the mask: with 6 and 5 it fails, with 6 and 4 it passes.
    return (*bits & *mask) == *mask; // "&="
}

// Every integer storage is compared as a double, so a short item can match a real value.
std::optional<double> numberOf(const ResBuf& rb) {
    switch (rbStorageOf(rb.restype)) {
    case RbStorage::Real:
        return rb.resval.rreal;
    case RbStorage::Short:
        return rb.resval.rint;
    case RbStorage::Long:
        return rb.resval.rlong;
    case RbStorage::Int64:
        return static_cast<double>(rb.resval.rint64);
    default:
        return std::nullopt;
    }
}

// A text item's verdict on a text of the entity.
bool compareText(const Node& node, std::string_view text) {
    const ResBuf& wanted = *node.value;
    // A null string is matched as empty, and the match ignores case.
    const bool matches = shared::matchesWcPattern(text, wanted.resval.rstring ? wanted.resval.rstring : "",
                                                  shared::WcCase::Ignore);
    if (node.op.empty() || node.op == "=")
        return matches;
    if (node.op == "!=" || node.op == "/=" || node.op == "<>")
        return !matches;
    // A relational operator such as "<" gives false for text; "*" passes any text.
    return node.op == "*";
}

bool compareItem(const Node& node, const ResBuf& item) {
    const ResBuf& wanted = *node.value;
    // The filter value's storage decides the comparison. An entity item stored otherwise fails,
    // except that numbers of different storage compare with one another.
    switch (rbStorageOf(wanted.restype)) {
    case RbStorage::Text:
        return rbStorageOf(item.restype) == RbStorage::Text &&
               compareText(node, item.resval.rstring ? item.resval.rstring : "");
    case RbStorage::Point: {
        if (rbStorageOf(item.restype) != RbStorage::Point)
            return false;
        const double* a = item.resval.rpoint;
        const double* b = wanted.resval.rpoint;
        // A point without an operator is the same point, within the global tolerance.
        if (node.op.empty())
            return geom::Point3d{a[0], a[1], a[2]}.isEqualTo(geom::Point3d{b[0], b[1], b[2]});
        const std::optional<std::array<std::string, 3>> ops = pointOperators(node.op);
        if (!ops) // refused when the list was read
            return false;
        for (int i = 0; i < 3; ++i)
            if (!compareNumbers((*ops)[i], a[i], b[i]))
                return false;
        return true;
    }
    case RbStorage::Id:
        if (rbStorageOf(item.restype) != RbStorage::Id)
            return false;
        if (node.op.empty() || node.op == "=")
            return item.resval.rlname == wanted.resval.rlname;
        // Ids have no order: a relational operator gives false.
        return node.op == "*" || ((node.op == "!=" || node.op == "/=" || node.op == "<>") &&
                                  item.resval.rlname != wanted.resval.rlname);
    default: {
        const std::optional<double> a = numberOf(item);
        const std::optional<double> b = numberOf(wanted);
        return a && b && compareNumbers(node.op, *a, *b);
    }
    }
}

// The value a group the entity list leaves out at its default stands for.
ResBufPtr defaultItem(int code) {
    // Only these five groups get a default. An entity whose list has no color group is compared as
    // color 256; any other missing group fails the item.
    switch (code) {
    case dxf::kLinetypeName:
        return ResBufPtr(buildRbChain({{code, std::string("BYLAYER")}}));
    case dxf::kLinetypeScale:
        return ResBufPtr(buildRbChain({{code, 1.0}}));
    case dxf::kVisibility:
        return ResBufPtr(buildRbChain({{code, short{0}}}));
    case dxf::kColor:
        return ResBufPtr(buildRbChain({{code, short{256}}}));
    case dxf::kLineWeight:
        return ResBufPtr(buildRbChain({{code, short{-1}}}));
    default:
        return nullptr;
    }
}

// The entity under test, and its entity list once some item needs it.
class Tested {
public:
    // Holds the entity by reference, so a Tested must not outlive it.
    explicit Tested(const Entity& entity) : m_entity(entity) {}
    const Entity& entity() const { return m_entity; }
    // The list is built on first use. An entity whose every item is answered from the entity
    // itself never builds one.
    const ResBuf* list() {
        if (!m_listMade) {
            m_list.reset(m_entity.entityList(false));
            m_listMade = true;
        }
        return m_list.get();
    }

private:
    const Entity& m_entity;
    ResBufPtr m_list;
    // Kept apart from m_list so that a list that comes back null is not built again.
    bool m_listMade = false;
};

// The verdict of a text item on the entity's type, layer or block name, taken from the entity
// itself where its list would give that text from it: the type is its class's DXF name, the layer
// and a block reference's block are named by id. Each name is matched once per filter: the
// verdict is kept by class or id. Nothing where only the list can tell (other groups, a
// placeholder's kept list, a class derived from a block reference that may list more).
std::optional<bool> verdictFromEntity(const Node& node, const Entity& entity) {
    // Only text items on these three groups can be answered without the list.
    if (!node.text ||
        (node.code != dxf::kStart && node.code != dxf::kLayerName && node.code != dxf::kBlockName))
        return std::nullopt;
    // The key is the class descriptor's address for the type, the layer's id for the layer and the
    // block record's id for a block name. A node has one code, so keys of different kinds never
    // share a map.
    std::uintptr_t key = 0;
    std::function<std::optional<std::string>()> name;
    switch (node.code) {
    case dxf::kStart:
        // Whether an entity lists its own class's name is a matter of its class.
        key = reinterpret_cast<std::uintptr_t>(entity.isA());
        name = [&entity]() -> std::optional<std::string> {
            // A placeholder's name comes from its kept list. With no name, the kept verdict is
            // left unset and is returned as such, so passes reads the list.
            if (rxCast<PlaceholderEntity>(&entity))
                return std::nullopt;
            return entity.dxfName();
        };
        break;
    case dxf::kLayerName:
        // A placeholder's layer is left to the list at once, without keeping anything.
        if (rxCast<PlaceholderEntity>(&entity))
            return std::nullopt;
        key = static_cast<std::uintptr_t>(entity.layerId().asInt());
        name = [&entity] { return symbolRecordName(entity.layerId()); };
        break;
    default: {
        // Exact class, not rxCast: a class derived from BlockReference goes to the list.
        if (entity.isA() != BlockReference::desc())
            return std::nullopt;
        const ObjectId block = static_cast<const BlockReference&>(entity).blockTableRecord();
        key = static_cast<std::uintptr_t>(block.asInt());
        name = [block] { return symbolRecordName(block); };
    }
    }
    // With a thousand entities on one layer, the layer's name is matched against the pattern only
    // once for this node.
    const auto [verdict, isNew] = node.verdicts.try_emplace(key);
    if (isNew) {
        const std::optional<std::string> text = name();
        if (text)
            verdict->second = compareText(node, *text);
    }
    return verdict->second;
}

bool itemPassesInList(const Node& node, const ResBuf* list) {
    bool present = false;
    // The walk stops at the xdata start, so xdata groups are never tested as entity groups.
    for (const ResBuf* rb = list; rb && rb->restype != dxf::kXdataStart; rb = rb->rbnext) {
        if (rb->restype != node.code)
            continue;
        present = true;
        if (compareItem(node, *rb))
            return true;
    }
    // Any of several groups with the node's code may pass it. If the code is present but none
    // passes, the default is not consulted.
    if (present)
        return false;
    const ResBufPtr fallback = defaultItem(node.code);
    return fallback && compareItem(node, *fallback);
}

bool passes(const Node& node, Tested& tested) {
    switch (node.kind) {
    // The entity's own verdict comes first, and the list is read only when there is none.
    case Node::Kind::Item:
        if (const std::optional<bool> verdict = verdictFromEntity(node, tested.entity()))
            return *verdict;
        return itemPassesInList(node, tested.list());
    case Node::Kind::Applications: {
        const std::vector<std::string> applications = tested.entity().xDataApplications();
        // Every name pattern must match at least one of the entity's xdata applications; the
        // wildcard match ignores case.
        for (const std::string& name : node.names) {
            bool found = false;
            for (const std::string& application : applications)
                found = found || shared::matchesWcPattern(application, name, shared::WcCase::Ignore);
            if (!found)
                return false;
        }
        return true;
    }
    case Node::Kind::And:
        for (const Node& operand : node.operands)
            if (!passes(operand, tested))
                return false;
        return true;
    case Node::Kind::Or:
        for (const Node& operand : node.operands)
            if (passes(operand, tested))
                return true;
        return false;
    case Node::Kind::Not:
        // A Not node always has one operand and an Xor node two, because readItems refuses any
        // other count.
        return !passes(node.operands.front(), tested);
    case Node::Kind::Xor:
        return passes(node.operands[0], tested) != passes(node.operands[1], tested);
    }
    return false;
}

struct Grouping {
    const char* name;
    Node::Kind kind;
    std::size_t minOperands;
    std::size_t maxOperands;
};

// The bounds on operands are checked when the list is read, so a "<NOT" holding two items is
// refused.
constexpr Grouping kGroupings[] = {
    {"AND", Node::Kind::And, 1, SIZE_MAX},
    {"OR", Node::Kind::Or, 1, SIZE_MAX},
    {"NOT", Node::Kind::Not, 1, 1},
    {"XOR", Node::Kind::Xor, 2, 2},
};

// Upper-cased so that "<and" and "and>" work. A non-text operator gives an empty string, which
// readItems refuses.
std::string operatorText(const ResBuf& rb) {
    return rbStorageOf(rb.restype) == RbStorage::Text && rb.resval.rstring ? os::upperAscii(rb.resval.rstring)
                                                                           : std::string();
}

// Reads items until the end of the chain (closing empty) or the closing operator; false when the
// list is malformed.
bool readItems(const ResBuf*& rb, const std::string& closing, std::vector<Node>& items) {
    // rb is advanced through the reference, so a nested call leaves it just after its closing
    // operator.
    while (rb) {
        if (rb->restype == dxf::kOperator) {
            const std::string op = operatorText(*rb);
            rb = rb->rbnext;
            // At the top level closing is empty, so a stray "AND>" is not taken as a close; it
            // then fails as an unknown operator.
            if (op == closing && !closing.empty())
                return true;
            // "<", "<=", "<>" and "<,<,*" compare; any other "<..." opens a grouping.
            if (op.starts_with('<') && !pointOperators(op)) {
                const Grouping* grouping = nullptr;
                for (const Grouping& candidate : kGroupings)
                    if (op.substr(1) == candidate.name)
                        grouping = &candidate;
                if (!grouping)
                    return false;
                Node node;
                node.kind = grouping->kind;
                // The nested closing is the grouping's name followed by ">". An empty "<AND" falls
                // below the minimum of one operand and is refused.
                if (!readItems(rb, std::string(grouping->name) + ">", node.operands) ||
                    node.operands.size() < grouping->minOperands ||
                    node.operands.size() > grouping->maxOperands)
                    return false;
                items.push_back(std::move(node));
                continue;
            }
            // A relational operator applies to the plain item after it.
            if (!rb || rb->restype == dxf::kOperator || rb->restype == dxf::kXdataStart ||
                !pointOperators(op))
                return false;
            // A comma list may only stand before a point; before any other value the operator must
            // be a single one.
            if (rbStorageOf(rb->restype) != RbStorage::Point && !isOperator(op))
                return false;
            Node node;
            node.code = groupCode(*rb);
            node.op = op;
            node.value.reset(copyRbNode(rb));
            // The text flag marks the items verdictFromEntity may answer.
            node.text = rbStorageOf(rb->restype) == RbStorage::Text;
            items.push_back(std::move(node));
            rb = rb->rbnext;
            continue;
        }
        // The xdata start must be followed by at least one application name. All the names form
        // one Applications node, which needs every one of them.
        if (rb->restype == dxf::kXdataStart) {
            Node node;
            node.kind = Node::Kind::Applications;
            for (rb = rb->rbnext; rb && rb->restype == dxf::kRegAppName; rb = rb->rbnext)
                node.names.emplace_back(rb->resval.rstring ? rb->resval.rstring : "");
            if (node.names.empty())
                return false;
            items.push_back(std::move(node));
            continue;
        }
        // A plain item without an operator tests for equality.
        Node node;
        node.code = groupCode(*rb);
        node.value.reset(copyRbNode(rb));
        node.text = rbStorageOf(rb->restype) == RbStorage::Text;
        items.push_back(std::move(node));
        rb = rb->rbnext;
    }
    // The chain ended: right only at the top level.
    return closing.empty();
}

} // namespace

// Returns nothing for a malformed list. An empty chain gives a filter with no items, which accepts
// every entity.
std::optional<SelectionFilter> SelectionFilter::fromChain(const ResBuf* chain) {
    SelectionFilter filter;
    if (!readItems(chain, {}, filter.m_items))
        return std::nullopt;
    return filter;
}

bool SelectionFilter::accepts(const Entity& entity) const {
    // One Tested per call, so the entity list is built at most once for this entity, however many
    // nodes read it.
    Tested tested(entity);
    for (const Node& node : m_items)
        if (!passes(node, tested))
            return false;
    return true;
}

} // namespace cad
