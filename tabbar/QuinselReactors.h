#pragma once
// The two host reactors that keep the tab bar in step with the host's documents: the document
// manager's (a tab added as a drawing is made or opened, removed as it closes, selected as it becomes
// active) and the event object's (a tab named again as its drawing is saved). Each works on the bar
// of the loaded module (CQuinselApp::TabBar) and changes no tab for a document the bar does not hold.

#include "hostapp/session/DocManagerReactor.h"
#include "hostapp/session/EditorReactor.h"

#include <string>

class vdq_DocReactor : public cad::DocManagerReactor {
public:
    // With autoAttach, adds itself to the host's document manager.
    explicit vdq_DocReactor(bool autoAttach = true);
    // Removes itself when it was attached.
    ~vdq_DocReactor() override;

    // A tab at the end; not selected here: the activation that follows selects it.
    void documentCreated(cad::Document* document) override;
    // The document's entry and tab go; the strip moves the selection.
    void documentToBeDestroyed(cad::Document* document) override;
    // The document's tab selected (without telling the strip's parent, so no activation is asked
    // back) and labelled again from the document's file name.
    void documentToBeActivated(cad::Document* document) override;

private:
    bool m_attached = false;
};

class vdq_EventReactor : public cad::EventReactor {
public:
    // With autoAttach, adds itself to the host's event object, looked up by name in the system
    // registry; it stays detached when there is no such object.
    explicit vdq_EventReactor(bool autoAttach = true);
    ~vdq_EventReactor() override;

    // The saved database's document gets the label of its file name; saves of databases without a
    // document change no tab.
    void saveComplete(cad::Database* database, const std::string& actualName) override;

private:
    cad::RxEvent* m_event = nullptr;
};
