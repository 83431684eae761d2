#pragma once
// The drawing tab bar: a dialog bar docked at the top of the host's main frame holding the tab strip,
// with the documents the tabs stand for. The document array and the tabs have the same length and
// order at every moment: entry i is the drawing of tab i.

#include "tabbar/CustomTabCtrl.h"

#include "ui/frame/DialogBar.h"

#include <vector>

namespace cad {
class Document;
}

class CTabBar : public ui::DialogBar {
public:
    CTabBar();
    ~CTabBar() override;

    std::vector<cad::Document*>& Documents() { return m_documents; }
    CCustomTabCtrl& TabCtrl() { return m_tabCtrl; }
    // The index of the document in the array (its first match), or -1.
    int FindDocument(const cad::Document* document) const;

protected:
    // WM_CREATE makes the strip with a tab per open drawing; WM_SIZE sizes the strip with the bar.
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    int OnCreate();
    void OnSize();

    std::vector<cad::Document*> m_documents;
    CCustomTabCtrl m_tabCtrl{m_documents};
};
