#pragma once
// A walk over the host's open documents (`AcApDocumentIterator`), in the document manager's order.
// The walk is live: each step looks at the documents as they stand then, by position, so a document
// closed during the walk moves those after it forward and the walk passes over the next one. Code
// that closes documents collects them first and closes them after the walk.
//
// Whoever makes an iterator frees it after its walk; the iterators alive are part of the host's
// registrations ("document iterators"), so a module that leaves one behind shows in the snapshot
// taken after it unloads.

namespace cad {

class Document;

class DocumentIterator {
public:
    DocumentIterator();
    ~DocumentIterator();
    DocumentIterator(const DocumentIterator&) = delete;
    DocumentIterator& operator=(const DocumentIterator&) = delete;

    // True once the walk has passed the last open document.
    bool done() const;
    void step() { ++m_position; }
    // The document at the walk's position; null when done.
    Document* document() const;

private:
    int m_position = 0;
};

} // namespace cad
