/*
 * Owns every open document and tracks the current one, plus an optional side database that the
 * working-database query prefers over the current document's. Creating, opening, activating and
 * closing documents tell the registered reactors in order, through a notify that survives reactors
 * adding or removing reactors. Saving records the document being saved so the save-complete hook
 * can rename it mid-save through nameAfterSave. Closing refuses locked documents and, when the
 * current document closes, activates a neighbour.
 */
#include "cad/session/DocumentManager.h"

#include "cad/entities/Highlighting.h"
#include "cad/session/DocManagerReactor.h"
#include "shared/CommandLine.h"

#include <algorithm>

namespace cad {

DocumentManager& DocumentManager::instance() {
    // Never destroyed: at process exit, drawings may hold objects of modules already unmapped.
    // The database kernel asks the working drawing through the source set here.
    static DocumentManager* manager = [] {
        // The source calls instance() lazily, so it reaches the manager only after this
        // initializer has finished.
        Database::setWorkingSource([] { return instance().workingDatabase(); });
        return new DocumentManager;
    }();
    return *manager;
}

std::vector<Document*> DocumentManager::documents() const {
    std::vector<Document*> result;
    for (const auto& document : m_documents)
        result.push_back(document.get());
    return result;
}

// Linear search; a database that belongs to no open document gives null.
Document* DocumentManager::documentOf(const Database* database) const {
    for (const auto& document : m_documents)
        if (document->database() == database)
            return document.get();
    return nullptr;
}

// By identity only: a document asked about may be closed already, and its memory gone.
bool DocumentManager::isOpen(const Document* document) const {
    // Compares addresses only and never dereferences, so a dangling pointer simply answers false;
    // null is never open.
    return document && std::any_of(m_documents.begin(), m_documents.end(),
                                   [document](const auto& open) { return open.get() == document; });
}

Database* DocumentManager::workingDatabase() const {
    if (m_sideWorking)
        return m_sideWorking;
    // Null when no document is current and no side database is set.
    return m_current ? m_current->database() : nullptr;
}

void DocumentManager::setWorkingDatabase(Database* database) {
    // Choosing the current document's own database clears the override, so switching documents
    // later is not blocked by a stale side database.
    m_sideWorking = (m_current && database == m_current->database()) ? nullptr : database;
}

template <class Event> void DocumentManager::notify(Event event, Document* document) {
    // A reactor may add or remove reactors while it is told: walk a copy and skip removed ones.
    const std::vector<DocManagerReactor*> reactors = m_reactors;
    // Each reactor is re-checked against the live list before it is told, so one removed by an
    // earlier reactor in the same event is skipped.
    for (DocManagerReactor* reactor : reactors)
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            (reactor->*event)(document);
}

void DocumentManager::makeCurrent(Document* document) {
    m_current = document;
    // Any side working database is dropped whenever the current document changes.
    m_sideWorking = nullptr;
}

Document* DocumentManager::add(std::unique_ptr<Document> document) {
    Document* added = m_documents.emplace_back(std::move(document)).get();
    // Made current before any reactor hears, so reactors see the new document as current in both
    // events.
    makeCurrent(added);
    notify(&DocManagerReactor::documentCreated, added);
    notify(&DocManagerReactor::documentToBeActivated, added);
    return added;
}

Document* DocumentManager::newDocument() {
    return adoptDrawing(std::make_unique<Database>(true));
}

Document* DocumentManager::adoptDrawing(std::unique_ptr<Database> database) {
    // The counter only grows: after "Drawing1.dwg" and "Drawing2.dwg", closing the first still
    // gives "Drawing3.dwg" next.
    const std::string name = "Drawing" + std::to_string(++m_untitledCount) + ".dwg";
    return add(std::unique_ptr<Document>(new Document(std::move(database), name, true)));
}

Status DocumentManager::openDocument(const std::string& path, Document** opened) {
    if (opened)
        *opened = nullptr;
    auto database = std::make_unique<Database>(false);
    const Status status = database->readDwgFile(path);
    // On a failed read no document is added and *opened stays null.
    if (status != Status::Ok)
        return status;
    Document* document = add(std::unique_ptr<Document>(new Document(std::move(database), path, false)));
    if (opened)
        *opened = document;
    return Status::Ok;
}

Status DocumentManager::activateDocument(Document* document) {
    if (!isOpen(document))
        return Status::InvalidInput;
    // Activating the document already current tells no reactor.
    if (document != m_current) {
        makeCurrent(document);
        notify(&DocManagerReactor::documentToBeActivated, document);
    }
    return Status::Ok;
}

Status DocumentManager::saveDocument(Document* document, const std::string& path) {
    if (!isOpen(document))
        return Status::InvalidInput;
    const std::string target = path.empty() ? document->fileName() : path;
    // An untitled document needs an explicit path; an empty path otherwise saves back to its own
    // file.
    if (path.empty() && document->isUntitled())
        return Status::InvalidInput;
    // The database's save tells the reactors (begin save, then save complete once written whole);
    // by save complete the document carries its new name.
    m_saving = document;
    const Status status = document->database()->saveAs(target);
    m_saving = nullptr;
    // The name and the modified flag change only when the save succeeds.
    if (status == Status::Ok) {
        document->setFile(target);
        document->database()->setModified(false);
    }
    return status;
}

void DocumentManager::nameAfterSave(const Database* database, const std::string& path) {
    if (m_saving && isOpen(m_saving) && m_saving->database() == database)
        m_saving->setFile(path);
}

Status DocumentManager::lockDocument(Document* document, DocLockMode mode, std::string_view, std::string_view,
                                     bool prompt) {
    // A null document means the current one; the two string views are not used.
    if (!document)
        document = m_current;
    Status status = Status::InvalidInput;
    if (document && isOpen(document))
        status = document->lock(mode);
    // The message is printed only when asked and only on failure.
    if (status != Status::Ok && prompt)
        CommandLine::instance().print("\nThe drawing cannot be locked.");
    return status;
}

Status DocumentManager::unlockDocument(Document* document) {
    // Unlocking a closed or null document is refused before it is dereferenced.
    if (!document || !isOpen(document))
        return Status::InvalidInput;
    return document->unlock();
}

Status DocumentManager::closeDocument(Document* document) {
    if (!isOpen(document))
        return Status::InvalidInput;
    // A locked document is in use (a command runs on it): its database must outlive the lock.
    if (document->lockMode() != DocLockMode::None)
        return Status::NotApplicable;
    notify(&DocManagerReactor::documentToBeDestroyed, document);
    // isOpen checks by address, so this is sound even if the reactor already destroyed it.
    if (!isOpen(document)) // a reactor closed it while it was told
        return Status::Ok;
    Highlighting::instance().forgetDrawing(document->database());

    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [document](const auto& open) { return open.get() == document; });
    // Moving ownership out keeps the document and its database alive until this function returns,
    // after erase removes its slot.
    std::unique_ptr<Document> closing = std::move(*it);
    const auto next = m_documents.erase(it);
    if (m_sideWorking == closing->database())
        m_sideWorking = nullptr;
    if (m_current == document) {
        // Cleared first so activateDocument sees a different document and tells the reactors.
        m_current = nullptr;
        if (!m_documents.empty())
            activateDocument(next != m_documents.end() ? next->get() : m_documents.back().get());
    }
    return Status::Ok;
}

void DocumentManager::addReactor(DocManagerReactor* reactor) {
    // Null and duplicate reactors are ignored, so each reactor is told at most once per event.
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void DocumentManager::removeReactor(DocManagerReactor* reactor) {
    std::erase(m_reactors, reactor);
}

} // namespace cad
