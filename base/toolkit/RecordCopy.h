#pragma once
// A declared record (RecordItems.h) copied item by item onto another record of the same declaration:
// what a copy of an entity takes of its original besides what the entity copies itself (its point
// lists, its base class's fields).

#include "toolkit/RecordItems.h"

#include <cstddef>
#include <type_traits>
#include <variant>
#include <vector>

namespace trelmo {

// The members of the items, in declaration order.
class ItemMembers : public EachItem<ItemMembers> {
public:
    using Member = std::variant<bool*, std::int16_t*, std::int32_t*, double*, std::string*, geom::Point3d*,
                                geom::Vector3d*, cad::Scale3d*, cad::ObjectId*>;
    template <class T> void visit(T&& value, const Item&) { m_members.push_back(&memberOf(value)); }
    const std::vector<Member>& members() const { return m_members; }

private:
    std::vector<Member> m_members;
};

// Sets each item from the member at its place in the source's declaration.
class ItemAssigner : public EachItem<ItemAssigner> {
public:
    explicit ItemAssigner(const std::vector<ItemMembers::Member>& sources) : m_sources(sources) {}
    template <class T> void visit(T&& value, const Item&) {
        auto& target = memberOf(value);
        target = *std::get<std::remove_reference_t<decltype(target)>*>(m_sources.at(m_next++));
    }

private:
    const std::vector<ItemMembers::Member>& m_sources;
    std::size_t m_next = 0;
};

// Gives every item of the record `to` declares the value of the item at its place in `from`.
template <class From, class To> void copyItems(From&& from, To&& to) {
    ItemMembers sources;
    from(sources);
    ItemAssigner assigner(sources.members());
    to(assigner);
}

} // namespace trelmo
