#pragma once
// Static helpers of the system's dialogs: filling a combo box from a list with one value selected,
// and putting the focus into an edit box with its whole text selected.

#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"

#include <string>
#include <vector>

class CBasedlg {
public:
    // Appends every item to the box and selects the position of the last item equal to the value
    // (the first when none is); nothing for a null list. The box is not emptied first.
    static void addsedata(const std::vector<std::string>* items, const std::string& value, ui::ComboBox& box);
    // Gives the box the focus, selects its whole text and scrolls the caret into view.
    static void SetFocus(ui::Edit& edit);
};
