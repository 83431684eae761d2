/*
 * Implements a document's nested locks as a stack of modes, and the strongest entry on that stack
 * is the lock mode reported. Each lock and unlock first has the document manager tell its reactors
 * that the change will happen, then pushes or pops, then has them told it happened.
 */
#include "hostapp/session/Document.h"

#include "hostapp/session/DocumentManager.h"

#include <algorithm>
#include <iterator>

namespace cad {

Document::Document(std::unique_ptr<Database> database, std::string fileName, bool untitled)
    : m_database(std::move(database)), m_fileName(std::move(fileName)), m_untitled(untitled) {}

Document::~Document() = default;

void Document::setFile(std::string path) {
    m_fileName = std::move(path);
    m_untitled = false;
}

Status Document::lock(DocLockMode mode, std::string_view command) {
    if (mode == DocLockMode::None)
        return Status::InvalidInput;
    const DocLockMode held = lockMode();
    // With Read held, asking for Write is allowed and the next mode is Write; asking for
    // ExclusiveWrite is refused because a lock is held.
    if (held == DocLockMode::ExclusiveWrite ||
        (mode == DocLockMode::ExclusiveWrite && held != DocLockMode::None))
        return Status::NotApplicable;
    DocumentManager& manager = DocumentManager::instance();
    // The modes are ordered by strength, so max gives the mode reported after the push.
    const DocLockMode next = std::max(held, mode);
    if (!manager.lockWillChange(this, held, next, command, true))
        return Status::NotApplicable;
    m_locks.push_back(mode);
    // The push happens only after no veto, and lockMode is read again after it.
    manager.lockChanged(this, held, lockMode(), command);
    return Status::Ok;
}

Status Document::unlock(std::string_view command) {
    if (m_locks.empty())
        return Status::NotApplicable;
    DocumentManager& manager = DocumentManager::instance();
    const DocLockMode held = lockMode();
    // The next mode is the strongest of the entries left: with Write then Read held, unlocking
    // leaves Write, since Write is the strongest remaining.
    const DocLockMode next = m_locks.size() == 1
                                 ? DocLockMode::None
                                 : *std::max_element(m_locks.begin(), std::prev(m_locks.end()));
    // The lock goes even when a reactor hearing that it will throws.
    try {
        // Passing false means a reactor's veto is ignored, so an unlock always goes ahead.
        manager.lockWillChange(this, held, next, command, false);
    } catch (...) {
        m_locks.pop_back();
        throw;
    }
    m_locks.pop_back();
    manager.lockChanged(this, held, lockMode(), command);
    return Status::Ok;
}

DocLockMode Document::lockMode() const {
    return m_locks.empty() ? DocLockMode::None : *std::max_element(m_locks.begin(), m_locks.end());
}

} // namespace cad
