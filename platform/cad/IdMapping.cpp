/*
 * Pairs sit in a vector in first-met order; a hash map from key to index finds them.
 */
#include "cad/IdMapping.h"

namespace cad {

void IdMapping::assign(const IdPair& pair) {
    // A repeated key overwrites its pair in place, keeping its first position.
    auto [it, added] = m_index.emplace(pair.key, m_pairs.size());
    if (added)
        m_pairs.push_back(pair);
    else
        m_pairs[it->second] = pair;
}

bool IdMapping::compute(ObjectId key, IdPair& pair) const {
    auto it = m_index.find(key);
    if (it == m_index.end())
        return false;
    pair = m_pairs[it->second];
    return true;
}

} // namespace cad
