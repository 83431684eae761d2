#pragma once
// Dictionaries: objects kept under names (found without regard to case, iterated in name order),
// owned by the dictionary. The named-object dictionary and extension dictionaries are dictionaries.

#include "cad/DbObject.h"

#include <map>
#include <string>
#include <vector>

namespace cad {

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class Dictionary : public DbObject {
    CAD_RX_DECLARE(Dictionary)
public:
    Status getAt(const std::string& name, ObjectId& id) const;
    bool has(const std::string& name) const;
    bool has(ObjectId id) const;
    // Puts an object under a name; the dictionary must be open for write. A new object is added
    // to the dictionary's database and left open for write; an entry of that name is replaced
    // (the old object is erased).
    Status setAt(const std::string& name, DbObject* object, ObjectId& id);
    // Takes the entry out of the dictionary; the object itself stays (its owner is cleared).
    Status remove(const std::string& name);
    Status remove(const std::string& name, ObjectId& id);
    // The entry's name for an id; KeyNotFound when the id is not in the dictionary.
    Status nameAt(ObjectId id, std::string& name) const;
    int numEntries() const { return static_cast<int>(m_entries.size()); }
    // Entries in name order, erased objects left out.
    std::vector<std::pair<std::string, ObjectId>> entries() const;

    // The entries in name order as a repeating group of a name and the object it owns; erased
    // objects are left out, and entries read that name nothing are dropped.
    void fields(FieldVisitor& visitor) override;

protected:
    Status subErase(bool erasing) override;

private:
    using Entries = std::map<std::string, ObjectId, CaseInsensitiveLess>;
    Entries m_entries;
};

} // namespace cad
