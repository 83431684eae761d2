#pragma once
// A record's items declared once. A record (an entity's settings, one segment of a tray, a line's
// data, a configuration table's row) lists its items in their stored order, calling a RecordItems
// visitor once per item with the member and what is said of it (Item): its key and default in the
// settings file (or its column), the text form a setting has, the record version that first holds
// it. Binary filing, the save-data list and its check, the settings read with their defaults and
// written back, the dumps, the configuration records' texts and rows and the extended data of an
// object are visitors that walk that one declaration (RecordFiling.h, RecordSaveData.h,
// RecordSettings.h, RecordXData.h).
//
// A declaration is any callable taking a RecordItems&; a class usually gives it as a member
// function (`void items(trelmo::RecordItems&)`), called on a const object through const_cast by
// the visitors that only read.

#include "cad/Filer.h"
#include "cad/ObjectId.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>

namespace trelmo {

// How a real or an integer is read from its settings text.
enum class SettingNumber {
    // An integer from the text's leading digits, a real from its leading number.
    AsWritten,
    // The text's leading number, truncated toward zero (also for a real member).
    Whole,
};

struct Item {
    // The item's key in the record's settings section, or for a data-table row its column; null for
    // an item kept in neither.
    const char* key = nullptr;
    // The text a missing key gets.
    const char* fallback = "";
    // The record version (a layout number, or the number of items) that first holds the item; a
    // reader given an older version leaves the member as it is. 0: every version holds it.
    int since = 0;
    // Where the setting is read and written back among the record's settings, when not in item
    // order: by ascending rank, equal ranks in item order (a missing key is added in that order).
    int settingRank = 0;
    // Decimals of a real written back to the settings file.
    int decimals = 6;
    SettingNumber number = SettingNumber::AsWritten;
    // An item of a data-table row that the record's text form leaves out; declared after the items
    // the text holds.
    bool rowOnly = false;
    // The application whose extended data holds the item, one text under a name of its own
    // (RecordXData.h); null for an item kept in no such group.
    const char* tag = nullptr;
    // A yes/no item that marks the object: written only when set (a cleared one leaves the object's
    // group as it is), read as set unless its text is "0" (so also when the object lacks it).
    bool mark = false;
    // Read only together with the tagged item before it: when that item's text is missing, this
    // one reads as missing too (two halves of one value kept under two names).
    bool withPrevious = false;
};

// Every version: what a writer gives a reader of the newest record.
inline constexpr int kEveryVersion = INT_MAX;

class RecordItems {
public:
    virtual ~RecordItems() = default;

    // A yes/no item filed as a 32-bit boolean, listed as 0 or 1.
    virtual void boolean(bool& value, const Item& item) = 0;
    // A yes/no item filed as one byte, listed as 0 or 1.
    virtual void flag(bool& value, const Item& item) = 0;
    virtual void int16(std::int16_t& value, const Item& item) = 0;
    virtual void int32(std::int32_t& value, const Item& item) = 0;
    virtual void real(double& value, const Item& item) = 0;
    virtual void text(std::string& value, const Item& item) = 0;
    virtual void point(geom::Point3d& value, const Item& item) = 0;
    virtual void vector(geom::Vector3d& value, const Item& item) = 0;
    // Three scale factors (a placed block's), filed as one item.
    virtual void scale(cad::Scale3d& value, const Item& item) = 0;
    // A block definition: filed as a pointer to its record, listed by its name.
    virtual void block(cad::ObjectId& value, const Item& item) = 0;
};

// A yes/no item filed as a 32-bit boolean.
struct Boolean {
    bool& value;
};
// A block definition filed as a pointer to its record.
struct BlockRecord {
    cad::ObjectId& value;
};

// A visitor written as one template: `Visitor::visit(value, item)` is called with the member (bool&
// for a one-byte flag, Boolean and BlockRecord for those kinds, the member's own type otherwise).
template <class Visitor> class EachItem : public RecordItems {
public:
    void boolean(bool& value, const Item& item) override { self().visit(Boolean{value}, item); }
    void flag(bool& value, const Item& item) override { self().visit(value, item); }
    void int16(std::int16_t& value, const Item& item) override { self().visit(value, item); }
    void int32(std::int32_t& value, const Item& item) override { self().visit(value, item); }
    void real(double& value, const Item& item) override { self().visit(value, item); }
    void text(std::string& value, const Item& item) override { self().visit(value, item); }
    void point(geom::Point3d& value, const Item& item) override { self().visit(value, item); }
    void vector(geom::Vector3d& value, const Item& item) override { self().visit(value, item); }
    void scale(cad::Scale3d& value, const Item& item) override { self().visit(value, item); }
    void block(cad::ObjectId& value, const Item& item) override { self().visit(BlockRecord{value}, item); }

private:
    Visitor& self() { return static_cast<Visitor&>(*this); }
};

// The member a visited item refers to, unwrapped from Boolean and BlockRecord.
template <class T> decltype(auto) memberOf(T& value) {
    if constexpr (std::is_same_v<T, Boolean> || std::is_same_v<T, BlockRecord>)
        return (value.value);
    else
        return (value);
}

// Chooses the constructor of a record that is made only to walk its declaration (to check a list or
// count items): nothing of its defaults is read.
struct Blank {};

// The declaration of a record that gives it as its `items` member, for any visitor (those that only
// read the record are given a const one).
template <class Record> auto itemsOf(const Record& record) {
    return [&record](RecordItems& items) { const_cast<Record&>(record).items(items); };
}

// Counts the items a record of that version holds.
class ItemCounter : public EachItem<ItemCounter> {
public:
    explicit ItemCounter(int version) : m_version(version) {}
    template <class T> void visit(T&&, const Item& item) { m_count += item.since <= m_version ? 1 : 0; }
    int count() const { return m_count; }

private:
    int m_version;
    int m_count = 0;
};

// The number of items a record of that version holds.
template <class Declare> int itemCount(Declare&& declare, int version = kEveryVersion) {
    ItemCounter counter(version);
    declare(counter);
    return counter.count();
}

} // namespace trelmo
