/*
 * Tracks the innermost set of entities being transformed together: construction pushes onto a
 * static chain, destruction restores the outer set, so lifetimes must nest, and contains checks
 * only the innermost set.
 */
#include "cad/commands/TransformedTogether.h"

#include <algorithm>
#include <utility>

namespace cad {

namespace {

const TransformedTogether* s_current = nullptr;

} // namespace

TransformedTogether::TransformedTogether(ObjectIdArray entities)
    : m_entities(std::move(entities)), m_outer(s_current) {
    s_current = this;
}

TransformedTogether::~TransformedTogether() {
    s_current = m_outer;
}

bool TransformedTogether::contains(ObjectId id) {
    return s_current && std::ranges::find(s_current->m_entities, id) != s_current->m_entities.end();
}

} // namespace cad
