#pragma once
// The id map of a cloning operation: for every object met, the object it became (or stands for)
// in the destination, in the order the objects were met.

#include "cad/ObjectId.h"

#include <unordered_map>
#include <vector>

namespace cad {

class Database;

// What a clone is made for; it tells objects why they are being copied.
enum class DeepCloneType { Copy, Insert, Wblock };

// What a wblock clone does with a named record the destination already has.
enum class DuplicateRecordCloning { Ignore, Replace };

struct IdPair {
    ObjectId key;
    ObjectId value;
    bool isCloned = false;  // value is a new object made from key
    bool isPrimary = false; // key was one of the objects asked for
};

class IdMapping {
public:
    explicit IdMapping(DeepCloneType type = DeepCloneType::Copy) : m_type(type) {}
    DeepCloneType deepCloneContext() const { return m_type; }
    Database* origDb() const { return m_origDb; }
    Database* destDb() const { return m_destDb; }
    void setDatabases(Database* orig, Database* dest) {
        m_origDb = orig;
        m_destDb = dest;
    }

    // Adds or replaces the pair of its key.
    void assign(const IdPair& pair);
    // Fills the pair of `key`; false when the key is not in the map.
    bool compute(ObjectId key, IdPair& pair) const;
    // The pairs in the order their keys were met.
    const std::vector<IdPair>& pairs() const { return m_pairs; }

private:
    DeepCloneType m_type;
    Database* m_origDb = nullptr;
    Database* m_destDb = nullptr;
    std::vector<IdPair> m_pairs;
    std::unordered_map<ObjectId, std::size_t> m_index;
};

} // namespace cad
