#pragma once
// A tab control (the dialog kind "SysTabControl32"): tabs with a text each, in order, and the
// selected one (none while it has no tabs). The user's choice of another tab asks the owner first
// (WM_NOTIFY TcnSelChanging: a nonzero answer keeps the tab selected), then selects it and tells
// the owner (TcnSelChange), as the host's tab control does; a choice by code tells nobody.
//
// The scripted user's action: `select N` chooses the tab of index N (from 0).

#include "ui/controls/Control.h"

#include <string>
#include <vector>

namespace ui {

inline constexpr const char* kTabKind = "SysTabControl32";

// Notification codes.
inline constexpr int TcnSelChange = -551;
inline constexpr int TcnSelChanging = -552;

class TabControl : public Control {
public:
    using Control::Control;

    // Inserts a tab before the index (at the end past it); returns its index, -1 for a negative one.
    // The first tab becomes the selected one.
    int insertItem(int index, std::string text);
    // Deletes the tab; the selection stays on its tab, or goes to none when that tab goes.
    bool deleteItem(int index);
    void deleteAllItems();
    int itemCount() const { return static_cast<int>(m_texts.size()); }
    // The tab's text; empty for an index out of range.
    std::string itemText(int index) const;
    bool setItemText(int index, std::string text);

    // The selected tab, -1 for none.
    int curSel() const { return m_selected; }
    // Selects the tab without a notification; returns the tab selected before, -1 for an index out
    // of range (the selection stays).
    int setCurSel(int index);

    bool userAction(const std::string& action, const std::string& value) override;

private:
    bool valid(int index) const { return index >= 0 && index < itemCount(); }

    std::vector<std::string> m_texts;
    int m_selected = -1;
};

} // namespace ui
