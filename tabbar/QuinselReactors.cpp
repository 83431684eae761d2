/*
 * Implements the two reactors: each attaches in its constructor and detaches in its destructor,
 * and each handler first fetches the bar from CQuinselApp::TabBar() and does nothing while there
 * is no bar. The handlers find a document's index with FindDocument and change the document array
 * and the tab strip at that same index, so entry i stays the drawing of tab i. Labels are always
 * made again from the document's current file name.
 */
#include "tabbar/QuinselReactors.h"

#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/SystemRegistry.h"
#include "tabbar/QuinselApp.h"
#include "tabbar/TabBar.h"
#include "tabbar/TabLabel.h"

vdq_DocReactor::vdq_DocReactor(bool autoAttach) {
    if (autoAttach) {
        cad::DocumentManager::instance().addReactor(this);
        // Recorded so that the destructor removes only a reactor that was added; one built with
        // autoAttach false is never removed from the manager.
        m_attached = true;
    }
}

vdq_DocReactor::~vdq_DocReactor() {
    if (m_attached)
        cad::DocumentManager::instance().removeReactor(this);
}

void vdq_DocReactor::documentCreated(cad::Document* document) {
    CTabBar* bar = CQuinselApp::TabBar();
    if (!bar)
        return;
    CCustomTabCtrl& tabs = bar->TabCtrl();
    // The tab and the entry are both appended at the end, so the new tab's index equals the new
    // entry's index.
    tabs.InsertItem(tabs.GetItemCount(), TabLabelOfFileName(document->fileName()));
    bar->Documents().push_back(document);
}

void vdq_DocReactor::documentToBeDestroyed(cad::Document* document) {
    CTabBar* bar = CQuinselApp::TabBar();
    // Gives -1 both when there is no bar and when the bar does not hold the document, so one early
    // return covers both cases.
    const int index = bar ? bar->FindDocument(document) : -1;
    if (index < 0)
        return;
    // The entry and the tab are removed at the same index, which keeps the two the same length and
    // in the same order.
    bar->Documents().erase(bar->Documents().begin() + index);
    bar->TabCtrl().DeleteItem(index);
}

void vdq_DocReactor::documentToBeActivated(cad::Document* document) {
    CTabBar* bar = CQuinselApp::TabBar();
    const int index = bar ? bar->FindDocument(document) : -1;
    if (index < 0)
        return;
    bar->TabCtrl().SetCurSel(index);
    bar->TabCtrl().SetItemText(index, TabLabelOfFileName(document->fileName()));
}

vdq_EventReactor::vdq_EventReactor(bool autoAttach) {
    if (!autoAttach)
        return;
    // Null when the registry has no object of that name or the object is not an RxEvent; the
    // destructor then has nothing to remove.
    m_event = dynamic_cast<cad::RxEvent*>(cad::lookUpSystemObject(cad::kEventObjectName));
    if (m_event)
        m_event->addReactor(this);
}

vdq_EventReactor::~vdq_EventReactor() {
    if (m_event)
        m_event->removeReactor(this);
}

void vdq_EventReactor::saveComplete(cad::Database* database, const std::string&) {
    // The host names the document after the file before it tells the reactors, so the document's
    // name is the file just written; a database without a document (a block written out, the
    // clipboard's) has no tab, whatever file it went to.
    CTabBar* bar = CQuinselApp::TabBar();
    const cad::Document* document = cad::DocumentManager::instance().documentOf(database);
    // A save of a database with no document, or one made while the bar is gone, leaves the index
    // at -1.
    const int index = bar && document ? bar->FindDocument(document) : -1;
    if (index >= 0)
        bar->TabCtrl().SetItemText(index, TabLabelOfFileName(document->fileName()));
}
