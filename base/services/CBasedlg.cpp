/*
 * Two static dialog helpers that work on the controls passed in and keep no state.
 */
#include "services/CBasedlg.h"

void CBasedlg::addsedata(const std::vector<std::string>* items, const std::string& value, ui::ComboBox& box) {
    if (!items)
        return;
    int selected = 0;
    for (std::size_t index = 0; index < items->size(); ++index) {
        box.addString((*items)[index]);
        if ((*items)[index] == value)
            selected = static_cast<int>(index);
    }
    box.setCurSel(selected);
}

void CBasedlg::SetFocus(ui::Edit& edit) {
    edit.setFocus();
    edit.setSel(0, static_cast<int>(edit.text().size()));
    edit.scrollCaret();
}
