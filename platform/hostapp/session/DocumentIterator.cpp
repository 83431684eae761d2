/*
 * Registers each DocumentIterator in a process-wide list for as long as it lives, so the host
 * snapshot can list the iterators still alive. done and document read the manager's open documents
 * again on every call and index them by the walk's position.
 */
#include "hostapp/session/DocumentIterator.h"

#include "hostapp/session/DocumentManager.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <vector>

namespace cad {

namespace {

std::vector<const DocumentIterator*>& alive() {
    // Never freed, so an iterator destroyed during static destruction at exit still finds the
    // list.
    static auto* iterators = new std::vector<const DocumentIterator*>;
    return *iterators;
}

} // namespace

DocumentIterator::DocumentIterator() {
    alive().push_back(this);
}

DocumentIterator::~DocumentIterator() {
    std::erase(alive(), this);
}

bool DocumentIterator::done() const {
    // Compared with the count of documents open now, so documents opened during the walk are
    // reached as well.
    return m_position >= static_cast<int>(DocumentManager::instance().documents().size());
}

Document* DocumentIterator::document() const {
    const std::vector<Document*> open = DocumentManager::instance().documents();
    // Null once the position is past the end, which also happens when closing documents shrinks
    // the list below it.
    return m_position < static_cast<int>(open.size()) ? open[static_cast<std::size_t>(m_position)] : nullptr;
}

namespace {

// Iterators belong to whoever made them, who frees them; nothing to reset.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "document iterators",
    .order = 21,
    .reset = shared::nothingToReset,
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            // Each live iterator gives one line with its address.
            for (const DocumentIterator* iterator : alive())
                lines["document iterators"].push_back("iterator @ " + shared::snapshotAddress(iterator));
        },
});

} // namespace

} // namespace cad
