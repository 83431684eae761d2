#pragma once
// Receives the document manager's events. Several reactors sit side by side and are told in the
// order they were added; a reactor may remove itself (or another) while it is being told.

namespace cad {

class Document;

class DocManagerReactor {
public:
    virtual ~DocManagerReactor() = default;
    // A new or opened document; it is already the current document.
    virtual void documentCreated(Document*) {}
    // The document is about to close; it is still open (and current, if it was).
    virtual void documentToBeDestroyed(Document*) {}
    // The document has become the current one (after documentCreated for a new document).
    virtual void documentToBeActivated(Document*) {}
};

} // namespace cad
