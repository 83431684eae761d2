/*
 * Implements the dictionary's map from names to owned object ids. Lookups skip entries whose
 * object is erased, setAt adds or re-parents an object and erases whatever object its name
 * replaces, remove takes an entry out and clears the object's owner, and subErase carries an erase
 * or un-erase to every owned object. The map is ordered by CaseInsensitiveLess, so names that
 * differ only in ASCII case are one key. fields() walks the entries as a repeating group of name
 * and owned id, and when the visitor sets fields it rebuilds the map from what was read.
 */
#include "cad/Dictionary.h"

#include "cad/Database.h"
#include "cad/FieldVisitor.h"
#include "cad/ObjectPtr.h"
#include "os/AsciiCase.h"

#include <algorithm>

namespace cad {

CAD_RX_DEFINE(Dictionary, DbObject, "DICTIONARY")

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    // Bytes compare unsigned, so multibyte characters sort after ASCII.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Both bytes are compared after os::upperAscii, so "abc" and "ABC" are the same key.
        return static_cast<unsigned char>(os::upperAscii(x)) < static_cast<unsigned char>(os::upperAscii(y));
    });
}

Status Dictionary::getAt(const std::string& name, ObjectId& id) const {
    auto it = m_entries.find(name);
    // An erased object's entry stays in the map but is reported as absent here; nameAt and remove
    // still find it.
    if (it == m_entries.end() || it->second.isErased())
        return Status::KeyNotFound;
    id = it->second;
    return Status::Ok;
}

bool Dictionary::has(const std::string& name) const {
    ObjectId id;
    return getAt(name, id) == Status::Ok;
}

bool Dictionary::has(ObjectId id) const {
    std::string name;
    return nameAt(id, name) == Status::Ok;
}

Status Dictionary::setAt(const std::string& name, DbObject* object, ObjectId& id) {
    if (!object)
        return Status::NullObjectPointer;
    if (name.empty())
        return Status::InvalidInput;
    if (!isWriteEnabled())
        return Status::NotOpenForWrite;
    // The new entry is made first, so that once the database holds the object, listing it cannot
    // run short.
    Entries made;
    // try_emplace followed by extract gives a node that holds the name and a null id; the id is
    // filled in just before the node is inserted.
    Entries::node_type entry = made.extract(made.try_emplace(name).first);
    if (object->isDatabaseResident()) {
        // The early returns here leave the map unchanged.
        if (object->database() != database())
            return Status::WrongDatabase;
        id = object->objectId();
        // Ownership is the dictionary's to give, whatever the object's own open state.
        object->m_ownerId = objectId();
    } else if (Status status = database()->addObject(object, id, objectId()); status != Status::Ok) {
        return status;
    }
    auto it = m_entries.find(name);
    // Putting an object back under the name it already has changes nothing and erases nothing.
    if (it != m_entries.end() && it->second == id)
        return Status::Ok;
    ObjectId replaced;
    if (it != m_entries.end()) {
        replaced = it->second;
        // The old key is erased before the new node goes in, so the new spelling replaces the old
        // one: setAt("Layout", x) over the entry "LAYOUT" leaves the key "Layout".
        m_entries.erase(it);
    }
    entry.mapped() = id;
    m_entries.insert(std::move(entry));
    // The replaced object goes with its entry.
    if (!replaced.isNull())
        if (ObjectPtr<DbObject> old(replaced, OpenMode::ForWrite); old)
            old->erase();
    return Status::Ok;
}

Status Dictionary::remove(const std::string& name) {
    ObjectId id;
    return remove(name, id);
}

Status Dictionary::remove(const std::string& name, ObjectId& id) {
    if (!isWriteEnabled())
        return Status::NotOpenForWrite;
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return Status::KeyNotFound;
    // Unlike getAt, this also removes an entry whose object is erased.
    id = it->second;
    m_entries.erase(it);
    ObjectPtr<DbObject> object(id, OpenMode::ForWrite, true);
    if (object)
        object->setOwnerId(ObjectId());
    return Status::Ok;
}

Status Dictionary::nameAt(ObjectId id, std::string& name) const {
    // This is a linear scan over every entry, erased ones included, and it returns the first match
    // in name order.
    for (const auto& [key, value] : m_entries)
        if (value == id) {
            name = key;
            return Status::Ok;
        }
    return Status::KeyNotFound;
}

std::vector<std::pair<std::string, ObjectId>> Dictionary::entries() const {
    std::vector<std::pair<std::string, ObjectId>> list;
    for (const auto& [key, value] : m_entries)
        if (!value.isErased())
            list.emplace_back(key, value);
    return list;
}

Status Dictionary::subErase(bool erasing) {
    // Erasing a dictionary erases what it owns; un-erasing brings it back.
    for (const auto& [key, value] : m_entries) {
        ObjectPtr<DbObject> object(value, OpenMode::ForWrite, true);
        // Objects already in the requested state are skipped. A failed open or erase does not stop
        // the dictionary's own erase, because this always returns Ok.
        if (object && object->isErased() != erasing)
            object->erase(erasing);
    }
    return Status::Ok;
}

void Dictionary::fields(FieldVisitor& visitor) {
    struct Entry {
        std::string name;
        ObjectId id;
    };
    std::vector<Entry> declared;
    // entries() leaves out erased objects, so they are neither filed nor listed.
    for (auto& [name, id] : entries())
        declared.push_back({name, id});
    visitor.subclass("AcDbDictionary");
    fieldGroup(visitor, declared, [&visitor](Entry& entry) {
        visitor.text(3, entry.name);
        visitor.id(dxf::kSoftOwnershipId, entry.id, IdKind::HardOwnership, nullptr);
    });
    if (!visitor.setsFields())
        return;
    // The previous map, erased entries included, is discarded. When two names that were read
    // differ only in case, operator[] keeps the first spelling and gives it the later id.
    m_entries.clear();
    for (Entry& entry : declared)
        if (!entry.id.isNull())
            m_entries[entry.name] = entry.id;
}

} // namespace cad
