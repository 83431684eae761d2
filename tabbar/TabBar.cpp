/*
 * Handles the bar's window messages: on WM_CREATE it makes the strip over the bar's client area
 * and fills it with a tab and an array entry per open drawing, and on WM_SIZE it keeps the strip
 * the bar's size. FindDocument searches the array linearly.
 */
#include "tabbar/TabBar.h"

#include "hostapp/session/DocumentIterator.h"
#include "hostapp/session/DocumentManager.h"
#include "tabbar/QuinselResources.h"
#include "tabbar/TabLabel.h"

#include <algorithm>

CTabBar::CTabBar() = default;

CTabBar::~CTabBar() {
    destroyWindow();
}

int CTabBar::FindDocument(const cad::Document* document) const {
    const auto found = std::ranges::find(m_documents, document);
    return found == m_documents.end() ? -1 : static_cast<int>(found - m_documents.begin());
}

int CTabBar::OnCreate() {
    // Returning -1 makes the bar's creation fail, because windowProc hands it back for WM_CREATE.
    if (!m_tabCtrl.Create(ui::WsChild | ui::WsVisible, clientRect(), this, kTabCtrlId))
        return -1;
    // A tab for every open drawing, in the host's order; the current drawing's tab selected.
    const cad::Document* current = cad::DocumentManager::instance().currentDocument();
    for (cad::DocumentIterator it; !it.done(); it.step()) {
        cad::Document* document = it.document();
        const int index =
            m_tabCtrl.InsertItem(m_tabCtrl.GetItemCount(), TabLabelOfFileName(document->fileName()));
        m_documents.push_back(document);
        if (document == current)
            m_tabCtrl.SetCurSel(index);
    }
    return 0;
}

void CTabBar::OnSize() {
    const ui::Rect client = clientRect();
    m_tabCtrl.setWindowPos(0, 0, client.width(), client.height(), ui::NoMove | ui::NoZOrder);
}

ui::LResult CTabBar::windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) {
    // The base class handles every message first; when it returns -1 for WM_CREATE, that result is
    // passed on and the strip is never made.
    const ui::LResult result = DialogBar::windowProc(message, wParam, lParam);
    if (message == ui::WmCreate)
        return result == -1 ? -1 : OnCreate();
    // Sizing is skipped while the strip has no window, for example after its creation failed.
    if (message == ui::WmSize && m_tabCtrl.hasWindow())
        OnSize();
    return result;
}
