/*
 * Holds one open drawing: its database, its file name, and whether it still lacks a file of its
 * own. Locks stack, and an exclusive-write lock may only be held alone.
 */
#include "cad/session/Document.h"

#include <algorithm>

namespace cad {

Document::Document(std::unique_ptr<Database> database, std::string fileName, bool untitled)
    : m_database(std::move(database)), m_fileName(std::move(fileName)), m_untitled(untitled) {}

Document::~Document() = default;

void Document::setFile(std::string path) {
    m_fileName = std::move(path);
    m_untitled = false;
}

Status Document::lock(DocLockMode mode) {
    if (mode == DocLockMode::None)
        return Status::InvalidInput;
    const DocLockMode held = lockMode();
    // An exclusive-write lock refuses any new lock, and asking for exclusive write is refused
    // while any lock is held; other modes stack freely.
    if (held == DocLockMode::ExclusiveWrite ||
        (mode == DocLockMode::ExclusiveWrite && held != DocLockMode::None))
        return Status::NotApplicable;
    m_locks.push_back(mode);
    return Status::Ok;
}

Status Document::unlock() {
    if (m_locks.empty())
        return Status::NotApplicable;
    // Releases the most recent lock only; earlier locks stay held.
    m_locks.pop_back();
    return Status::Ok;
}

DocLockMode Document::lockMode() const {
    // The strongest mode held, by the enum's order.
    return m_locks.empty() ? DocLockMode::None : *std::max_element(m_locks.begin(), m_locks.end());
}

} // namespace cad
