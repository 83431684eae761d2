#pragma once
// A declared record (RecordItems.h) in an object's extended data, in one of two layouts. Tagged:
// each item that names a tag is one text (group code 1000) under that application, read from the
// object with one open and written group by group as CXData::SetXData writes one (the name
// registered first, the group placed behind the object's others). Listed: every item is one text of
// a single application's group, in item order. Values travel in the text forms of FieldForm.h,
// reals with the item's decimals; items of other kinds (points, blocks) are not kept there.

#include "toolkit/FieldForm.h"
#include "toolkit/RecordItems.h"

#include "cad/ObjectId.h"
#include "cad/Status.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace trelmo {

// An item kept as text: what is said of it, its member's text, and the member set from a text.
struct TextItem {
    Item item;
    std::function<std::string()> text;
    std::function<void(const std::string&)> set;
};

// Gathers the record's items that travel as text, in item order.
class TextItems : public EachItem<TextItems> {
public:
    template <class T> void visit(T&& value, const Item& item) {
        auto& member = memberOf(value);
        using Member = std::remove_reference_t<decltype(member)>;
        if constexpr (kHasTextForm<Member>)
            m_items.push_back(
                {item, [&member, item] { return itemText(member, item); },
                 [&member, item](const std::string& text) { member = fromText<Member>(text, item); }});
    }
    const std::vector<TextItem>& items() const { return m_items; }

private:
    template <class Member> static Member fromText(const std::string& text, const Item& item) {
        if constexpr (std::is_same_v<Member, bool>)
            if (item.mark)
                return text != "0";
        return itemFromText<Member>(text, item);
    }

    std::vector<TextItem> m_items;
};

namespace xdata {

// The tagged layout: a missing group (or one whose first item is no text) reads as an empty text.
void readTagged(cad::ObjectId id, const std::vector<TextItem>& items);
// The first failure of the groups' writes (each is tried), else Ok.
cad::Status writeTagged(cad::ObjectId id, const std::vector<TextItem>& items);
// The listed layout: the texts of the group, other items passed over; false, with the record
// unchanged, unless there are as many as the record has items.
bool readListed(cad::ObjectId id, const std::string& app, const std::vector<TextItem>& items);
cad::Status writeListed(cad::ObjectId id, const std::string& app, const std::vector<TextItem>& items);

} // namespace xdata

template <class Declare> std::vector<TextItem> textItems(Declare&& declare) {
    TextItems items;
    declare(items);
    return items.items();
}

// Sets every tagged item from the object's extended data, opened once.
template <class Declare> void readXData(cad::ObjectId id, Declare&& declare) {
    xdata::readTagged(id, textItems(declare));
}

// Writes every tagged item under its application, in item order.
template <class Declare> cad::Status writeXData(cad::ObjectId id, Declare&& declare) {
    return xdata::writeTagged(id, textItems(declare));
}

// Sets every item from the texts of the application's group; false when it does not hold one text
// per item.
template <class Declare> bool readXDataList(cad::ObjectId id, const std::string& app, Declare&& declare) {
    return xdata::readListed(id, app, textItems(declare));
}

// Writes every item as one text of the application's group, in item order.
template <class Declare>
cad::Status writeXDataList(cad::ObjectId id, const std::string& app, Declare&& declare) {
    return xdata::writeListed(id, app, textItems(declare));
}

} // namespace trelmo
