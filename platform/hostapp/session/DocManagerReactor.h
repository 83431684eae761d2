#pragma once
// Receives the document manager's events. Several reactors sit side by side and are told in the
// order they were added; a reactor may remove itself (or another) while it is being told. A reactor
// overrides only the events it needs; the others do nothing.
//
// The order the manager tells them in:
// - a new or opened document: documentCreateStarted (the document has no database yet), the
//   drawing is read (a failure: documentCreateCanceled, and the document is gone), then
//   documentToBeDeactivated for the document that was current, the new document is made current
//   and working, documentBecameCurrent, documentCreated, documentToBeActivated, documentActivated;
// - activating another document: documentToBeDeactivated (the current one), documentToBeActivated
//   (the new one, not yet current), documentBecameCurrent, documentActivated;
// - closing: documentToBeDestroyed (still open, and current if it was), then, once the document
//   and its database are gone, documentDestroyed with its file name; when it was current, the next
//   document in order (else the previous one) is activated as above, without a deactivation;
// - a lock or unlock: documentLockModeWillChange, then documentLockModeChanged, or, when a reactor
//   vetoed the lock while told it will change, documentLockModeChangeVetoed and no lock;
// - activation switched off or on again: documentActivationModified.

#include <string>
#include <string_view>

namespace cad {

class Document;
enum class DocLockMode;

class DocManagerReactor {
public:
    virtual ~DocManagerReactor() = default;

    virtual void documentCreateStarted(Document*) {}
    // A new or opened document; it is already the current document and its database the working one.
    virtual void documentCreated(Document*) {}
    // The document is about to close; it is still open (and current, if it was).
    virtual void documentToBeDestroyed(Document*) {}
    // The document is closed: only its file name is left.
    virtual void documentDestroyed(const std::string& /*fileName*/) {}
    // Opening the document failed; it goes away after this.
    virtual void documentCreateCanceled(Document*) {}

    // `current` is the strongest lock the document holds now, `next` the one it will hold after the
    // change; `command` the global name of the command that locks (may be empty).
    virtual void documentLockModeWillChange(Document*, DocLockMode /*current*/, DocLockMode /*next*/,
                                            std::string_view /*command*/) {}
    virtual void documentLockModeChangeVetoed(Document*, std::string_view /*command*/) {}
    virtual void documentLockModeChanged(Document*, DocLockMode /*previous*/, DocLockMode /*current*/,
                                         std::string_view /*command*/) {}

    virtual void documentBecameCurrent(Document*) {}
    // The document is about to become the active one (for a new document: after documentCreated).
    virtual void documentToBeActivated(Document*) {}
    virtual void documentToBeDeactivated(Document*) {}
    // Document activation was switched off (false) or on again (true).
    virtual void documentActivationModified(bool /*activationEnabled*/) {}
    virtual void documentActivated(Document*) {}

protected:
    // Called from documentLockModeWillChange: refuses the lock being asked for.
    void veto();
};

} // namespace cad
