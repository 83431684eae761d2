#pragma once
// The host's document manager, one per process: the open documents, the current one, the working
// database, creating, opening, activating, saving and closing documents, and the reactors told of
// each change.

#include "cad/ReactorList.h"
#include "hostapp/session/Document.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cad {

class DocManagerReactor;

class DocumentManager {
public:
    static DocumentManager& instance();

    // Null when no document is open.
    Document* currentDocument() const { return m_current; }
    // The open documents in the order they were created or opened.
    std::vector<Document*> documents() const;
    // The document whose database this is; null for a side database.
    Document* documentOf(const Database* database) const;

    // The database the system works on: the current document's, unless a side database has been
    // made working for a while. Null when there is neither.
    Database* workingDatabase() const;
    // Makes a side database working; null (or the current document's database) goes back to the
    // current document's. Activating or closing documents goes back too.
    void setWorkingDatabase(Database* database);

    // A new default drawing, named "Drawing<n>.dwg" and made current.
    Document* newDocument();
    // Reads a drawing file into a new document, draws it and makes it current; on failure no
    // document is made and the reader's status is returned. A reading or drawing that throws
    // (memory running out) makes none either, and the throw goes on.
    Status openDocument(const std::string& path, Document** opened = nullptr);
    // A new untitled document, made current, for a drawing read by other means (DXFIN).
    Document* adoptDrawing(std::unique_ptr<Database> database);
    Status activateDocument(Document* document);
    // Writes the document's drawing to the path (its own file when the path is empty; an untitled
    // document needs a path), names the document after it and marks its drawing unmodified. The
    // editor's reactors hear the save begin and complete.
    Status saveDocument(Document* document, const std::string& path = {});
    // Told by the save notifications as a database has been written whole, before any reactor hears
    // it: the document being saved by saveDocument takes the file's name.
    void nameAfterSave(const Database* database, const std::string& path);
    // Closes an open document that holds no lock; the next one in order (else the previous one)
    // becomes current when it was current.
    Status closeDocument(Document* document);

    // Locks the document outside a command, as a command of that name would hold it (the global
    // name goes to the reactors); null locks the current document. A refusal (a document that is
    // not open: InvalidInput; a lock the document's locks or a reactor refuse) is printed on the command line
    // when `prompt` is set: "\nThe drawing cannot be locked." Unlock releases the latest lock.
    Status lockDocument(Document* document, DocLockMode mode = DocLockMode::Write,
                        std::string_view globalCommand = {}, std::string_view localCommand = {},
                        bool prompt = true);
    Status unlockDocument(Document* document);

    // Switching document activation off makes activateDocument refuse (NotApplicable) until it is
    // switched on again; reactors hear each switch (documentActivationModified).
    void disableDocumentActivation();
    void enableDocumentActivation();
    bool isDocumentActivationEnabled() const { return m_activationEnabled; }

    // Reactors are told in the order they were added (see DocManagerReactor.h for the events and
    // their order); adding one twice keeps it once.
    void addReactor(DocManagerReactor* reactor);
    void removeReactor(DocManagerReactor* reactor);
    // The reactors added, in the order they are told.
    const std::vector<DocManagerReactor*>& reactors() const { return m_reactors.reactors(); }

private:
    friend class Document;
    friend class DocManagerReactor;
    DocumentManager() = default;
    // Makes the document (its database read already) current and working and tells the reactors.
    Document* add(std::unique_ptr<Document> document);
    // Makes the document current and working, with the activation events; `deactivating` names the
    // document that stops being current (null when there is none, or it is being closed).
    void activate(Document* document, Document* deactivating);
    void makeCurrent(Document* document);
    bool isOpen(const Document* document) const;
    // Tells the reactors; nothing is allocated while there are none.
    template <class Event> void notify(const Event& event) { m_reactors.notify(event); }
    // Called by a document as its locks change: false when a reactor vetoed the lock.
    bool lockWillChange(Document* document, DocLockMode current, DocLockMode next, std::string_view command,
                        bool vetoable);
    void lockChanged(Document* document, DocLockMode previous, DocLockMode current, std::string_view command);

    std::vector<std::unique_ptr<Document>> m_documents;
    Document* m_current = nullptr;
    Database* m_sideWorking = nullptr;
    Document* m_saving = nullptr; // the document saveDocument is writing
    int m_untitledCount = 0;
    bool m_activationEnabled = true;
    bool m_lockVetoed = false;
    ReactorList<DocManagerReactor> m_reactors;
};

} // namespace cad
