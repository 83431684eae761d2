#include "hostapp/commands/TransformedTogether.h"

#include <algorithm>
#include <utility>

namespace cad {

namespace {

const TransformedTogether* s_current = nullptr;

} // namespace

TransformedTogether::TransformedTogether(ObjectIdArray entities, bool copies)
    : m_entities(std::move(entities)), m_copies(copies), m_outer(s_current) {
    // Sorted once, so that each entity of a large selection asks in logarithmic time.
    std::ranges::sort(m_entities);
    s_current = this;
}

TransformedTogether::~TransformedTogether() {
    s_current = m_outer;
}

bool TransformedTogether::contains(ObjectId id) {
    return s_current && std::ranges::binary_search(s_current->m_entities, id);
}

bool TransformedTogether::placesCopies() {
    return s_current && s_current->m_copies;
}

} // namespace cad
