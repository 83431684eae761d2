#pragma once
// A declared record (RecordItems.h) in a save-data list: written item by item, checked before it is
// read, read back. Yes/no items travel as "1" or "0", numbers in the list's number forms, points,
// vectors and scale factors as point texts, a block definition as its name (a name no definition
// has reads as none).

#include "toolkit/CKQBlk.h"
#include "toolkit/KQTSaveData.h"
#include "toolkit/RecordItems.h"
#include "toolkit/SaveDataCheck.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace trelmo {

// The letter of SaveDataCheck::forms for an item of that kind.
template <class T> constexpr char formLetter() {
    if constexpr (std::is_same_v<T, double>)
        return 'R';
    else if constexpr (std::is_same_v<T, geom::Point3d> || std::is_same_v<T, geom::Vector3d> ||
                       std::is_same_v<T, cad::Scale3d>)
        return 'P';
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, BlockRecord>)
        return 'T';
    else
        return 'I';
}

// Appends each item to the list.
class SaveDataWriter : public EachItem<SaveDataWriter> {
public:
    explicit SaveDataWriter(KQTSaveData& data) : m_data(data) {}
    void visit(Boolean value, const Item&) { m_data.put(static_cast<int>(value.value)); }
    void visit(BlockRecord value, const Item&) { m_data.put(CKQBlk::GetBlkRecName(value.value)); }
    void visit(std::int16_t& value, const Item&) { m_data.put(static_cast<short>(value)); }
    void visit(cad::Scale3d& value, const Item&) { m_data.put(geom::Point3d{value.x, value.y, value.z}); }
    template <class T> void visit(T& value, const Item&) { m_data.put(value); }

private:
    KQTSaveData& m_data;
};

// Reads, from the list's cursor, each item a record of that version holds; the others keep their
// values.
class SaveDataReader : public EachItem<SaveDataReader> {
public:
    SaveDataReader(KQTSaveData& data, int version) : m_data(data), m_version(version) {}
    void visit(Boolean value, const Item& item) {
        if (item.since <= m_version)
            m_data.get(value.value);
    }
    void visit(BlockRecord value, const Item& item);
    void visit(std::int16_t& value, const Item& item);
    void visit(cad::Scale3d& value, const Item& item);
    template <class T> void visit(T& value, const Item& item) {
        if (item.since <= m_version)
            m_data.get(value);
    }

private:
    KQTSaveData& m_data;
    int m_version;
};

// Checks, from the check's cursor, the form of each item a record of that version holds.
class SaveDataForms : public EachItem<SaveDataForms> {
public:
    SaveDataForms(SaveDataCheck& check, int version) : m_check(check), m_version(version) {}
    template <class T> void visit(T&&, const Item& item) {
        if (item.since > m_version)
            return;
        const char letter = formLetter<std::remove_cvref_t<T>>();
        m_check.forms(std::string_view(&letter, 1));
        ++m_checked;
    }
    int checked() const { return m_checked; }

private:
    SaveDataCheck& m_check;
    int m_version;
    int m_checked = 0;
};

// Appends every item of the record.
template <class Declare> void putItems(KQTSaveData& data, Declare&& declare) {
    SaveDataWriter writer(data);
    declare(writer);
}

// Reads, from the list's cursor, the items a record of that version holds. Run checkItems first:
// the list's own reads do not check.
template <class Declare> void getItems(KQTSaveData& data, int version, Declare&& declare) {
    SaveDataReader reader(data, version);
    declare(reader);
}

// Checks the form of each item a record of that version holds; the number of items checked.
template <class Declare> int checkItems(SaveDataCheck& check, int version, Declare&& declare) {
    SaveDataForms forms(check, version);
    declare(forms);
    return forms.checked();
}

} // namespace trelmo
