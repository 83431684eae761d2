#include "hostapp/session/DocumentManager.h"

#include "cad/entities/Highlighting.h"
#include "hostapp/display/DisplayUpdate.h"
#include "hostapp/session/DocManagerReactor.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <algorithm>
#include <new>
#include <utility>

namespace cad {

DocumentManager& DocumentManager::instance() {
    // Never destroyed: at process exit, drawings may hold objects of modules already unmapped.
    // The database kernel asks the working drawing through the source set here.
    static DocumentManager* manager = [] {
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

Document* DocumentManager::documentOf(const Database* database) const {
    for (const auto& document : m_documents)
        if (document->database() == database)
            return document.get();
    return nullptr;
}

// By identity only: a document asked about may be closed already, and its memory gone.
bool DocumentManager::isOpen(const Document* document) const {
    return document && std::any_of(m_documents.begin(), m_documents.end(),
                                   [document](const auto& open) { return open.get() == document; });
}

Database* DocumentManager::workingDatabase() const {
    if (m_sideWorking)
        return m_sideWorking;
    return m_current ? m_current->database() : nullptr;
}

void DocumentManager::setWorkingDatabase(Database* database) {
    m_sideWorking = (m_current && database == m_current->database()) ? nullptr : database;
}

void DocManagerReactor::veto() {
    DocumentManager::instance().m_lockVetoed = true;
}

void DocumentManager::makeCurrent(Document* document) {
    m_current = document;
    m_sideWorking = nullptr;
}

void DocumentManager::activate(Document* document, Document* deactivating) {
    if (deactivating)
        notify([&](DocManagerReactor& r) { r.documentToBeDeactivated(deactivating); });
    notify([&](DocManagerReactor& r) { r.documentToBeActivated(document); });
    if (!isOpen(document)) // a reactor closed it while it was told
        return;
    makeCurrent(document);
    notify([&](DocManagerReactor& r) { r.documentBecameCurrent(document); });
    notify([&](DocManagerReactor& r) { r.documentActivated(document); });
}

Document* DocumentManager::add(std::unique_ptr<Document> document) {
    Document* added = m_documents.emplace_back(std::move(document)).get();
    if (Document* previous = m_current)
        notify([&](DocManagerReactor& r) { r.documentToBeDeactivated(previous); });
    makeCurrent(added);
    notify([&](DocManagerReactor& r) { r.documentBecameCurrent(added); });
    notify([&](DocManagerReactor& r) { r.documentCreated(added); });
    if (!isOpen(added))
        return nullptr;
    notify([&](DocManagerReactor& r) { r.documentToBeActivated(added); });
    notify([&](DocManagerReactor& r) { r.documentActivated(added); });
    return isOpen(added) ? added : nullptr;
}

Document* DocumentManager::newDocument() {
    return adoptDrawing(std::make_unique<Database>(true));
}

Document* DocumentManager::adoptDrawing(std::unique_ptr<Database> database) {
    const std::string name = "Drawing" + std::to_string(++m_untitledCount) + ".dwg";
    std::unique_ptr<Document> document(new Document(nullptr, name, true));
    notify([&](DocManagerReactor& r) { r.documentCreateStarted(document.get()); });
    document->m_database = std::move(database);
    return add(std::move(document));
}

Status DocumentManager::openDocument(const std::string& path, Document** opened) {
    if (opened)
        *opened = nullptr;
    std::unique_ptr<Document> document(new Document(nullptr, path, false));
    notify([&](DocManagerReactor& r) { r.documentCreateStarted(document.get()); });
    auto database = std::make_unique<Database>(false);
    Status status = Status::Ok;
    // The drawing read is drawn before it opens: one whose reading or drawing throws (memory
    // running out) never opens, and the throw goes on to the caller.
    try {
        status = database->readDwgFile(path);
        if (status == Status::Ok)
            drawChangedEntities();
    } catch (...) {
        notify([&](DocManagerReactor& r) { r.documentCreateCanceled(document.get()); });
        throw;
    }
    if (status != Status::Ok) {
        notify([&](DocManagerReactor& r) { r.documentCreateCanceled(document.get()); });
        return status;
    }
    document->m_database = std::move(database);
    Document* added = add(std::move(document));
    if (opened)
        *opened = added;
    return Status::Ok;
}

Status DocumentManager::activateDocument(Document* document) {
    if (!isOpen(document))
        return Status::InvalidInput;
    if (!m_activationEnabled)
        return Status::NotApplicable;
    if (document != m_current)
        activate(document, m_current);
    return Status::Ok;
}

void DocumentManager::disableDocumentActivation() {
    if (!m_activationEnabled)
        return;
    m_activationEnabled = false;
    notify([](DocManagerReactor& r) { r.documentActivationModified(false); });
}

void DocumentManager::enableDocumentActivation() {
    if (m_activationEnabled)
        return;
    m_activationEnabled = true;
    notify([](DocManagerReactor& r) { r.documentActivationModified(true); });
}

bool DocumentManager::lockWillChange(Document* document, DocLockMode current, DocLockMode next,
                                     std::string_view command, bool vetoable) {
    if (!isOpen(document))
        return true;
    m_lockVetoed = false;
    notify([&](DocManagerReactor& r) { r.documentLockModeWillChange(document, current, next, command); });
    const bool vetoed = std::exchange(m_lockVetoed, false) && vetoable;
    if (vetoed)
        notify([&](DocManagerReactor& r) { r.documentLockModeChangeVetoed(document, command); });
    return !vetoed;
}

void DocumentManager::lockChanged(Document* document, DocLockMode previous, DocLockMode current,
                                  std::string_view command) {
    if (isOpen(document))
        notify(
            [&](DocManagerReactor& r) { r.documentLockModeChanged(document, previous, current, command); });
}

Status DocumentManager::saveDocument(Document* document, const std::string& path) {
    if (!isOpen(document))
        return Status::InvalidInput;
    std::string target = path.empty() ? document->fileName() : path;
    if (path.empty() && document->isUntitled())
        return Status::InvalidInput;
    // The database's save tells the reactors (begin save, then save complete once written whole);
    // by save complete the document carries its new name, and carries it once saved whatever they
    // did (the name is made before the save, so taking it cannot run short).
    m_saving = document;
    Status status = Status::Ok;
    try {
        status = document->database()->saveAs(target);
    } catch (...) {
        m_saving = nullptr;
        throw;
    }
    m_saving = nullptr;
    if (status == Status::Ok) {
        document->setFile(std::move(target));
        document->database()->setModified(false);
    }
    return status;
}

void DocumentManager::nameAfterSave(const Database* database, const std::string& path) {
    if (m_saving && isOpen(m_saving) && m_saving->database() == database)
        m_saving->setFile(path);
}

Status DocumentManager::lockDocument(Document* document, DocLockMode mode, std::string_view globalCommand,
                                     std::string_view, bool prompt) {
    if (!document)
        document = m_current;
    Status status = Status::InvalidInput;
    if (document && isOpen(document))
        status = document->lock(mode, globalCommand);
    if (status != Status::Ok && prompt)
        shared::CommandLine::instance().print("\nThe drawing cannot be locked.");
    return status;
}

Status DocumentManager::unlockDocument(Document* document) {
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
    notify([&](DocManagerReactor& r) { r.documentToBeDestroyed(document); });
    if (!isOpen(document)) // a reactor closed it while it was told
        return Status::Ok;
    Highlighting::instance().forgetDrawing(document->database());
    // Made before the document goes, so that nothing after can run short until it is closed.
    std::string fileName = document->fileName();

    const auto it = std::find_if(m_documents.begin(), m_documents.end(),
                                 [document](const auto& open) { return open.get() == document; });
    std::unique_ptr<Document> closing = std::move(*it);
    const auto next = m_documents.erase(it);
    const std::size_t nextIndex = static_cast<std::size_t>(next - m_documents.begin());
    if (m_sideWorking == closing->database())
        m_sideWorking = nullptr;
    const bool wasCurrent = m_current == document;
    if (wasCurrent)
        m_current = nullptr;
    closing.reset();
    // The drawing is closed for good: memory running out as the reactors hear of it, or as the next
    // drawing is made current, cannot fail the close.
    try {
        notify([&](DocManagerReactor& r) { r.documentDestroyed(fileName); });
    } catch (const std::bad_alloc&) {
    }
    // A reactor told may have opened or closed documents: the next one is found again by position.
    if (wasCurrent && !m_current && !m_documents.empty()) {
        Document* next =
            nextIndex < m_documents.size() ? m_documents[nextIndex].get() : m_documents.back().get();
        try {
            activate(next, nullptr);
        } catch (const std::bad_alloc&) {
            if (!m_current && isOpen(next))
                makeCurrent(next);
        }
    }
    return Status::Ok;
}

void DocumentManager::addReactor(DocManagerReactor* reactor) {
    m_reactors.addReactor(reactor);
}

void DocumentManager::removeReactor(DocManagerReactor* reactor) {
    m_reactors.removeReactor(reactor);
}

namespace {

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "document manager",
    .order = 20,
    .reset =
        [] {
            DocumentManager& manager = DocumentManager::instance();
            for (Document* document : manager.documents()) {
                while (document->lockCount() > 0)
                    document->unlock();
                manager.closeDocument(document);
            }
            manager.setWorkingDatabase(nullptr);
            manager.enableDocumentActivation();
        },
    .snapshot =
        [](shared::ServiceSnapshot& lines) {
            for (const DocManagerReactor* reactor : DocumentManager::instance().reactors())
                lines["reactors"].push_back("document manager @ " + shared::snapshotAddress(reactor));
        },
});

} // namespace

} // namespace cad
