#pragma once
// The scripted user on palette sets and dialog bars: the dialog actions (`@dlg CONTROL ACTION VALUE`)
// that reach the host while no dialog is open act on the controls of the shown palette sets, and
// `(bar BAR CONTROL ACTION VALUE)` on those of a shown dialog bar, as the user would on a dialog's;
// a listing shows what the sets hold.

#include "shared/InputQueue.h"

#include <optional>
#include <string>

namespace ui {

// Performs the action on the first visible window of that id inside the shown palette sets (in the
// order the sets were made, each searched depth first: its palettes, their controls, child dialogs
// and theirs). The actions that need no control (wait, shift, ctrl) need no palette. Returns why it
// could not be performed (no shown set holds the control, the control does not take the action),
// or nothing when it was; a refused action is recorded among the rejected user actions.
std::optional<std::string> performPaletteAction(const shared::InputItem& item);

// The same for a dialog bar (item.args: the bar's id, the control's id, the action, its value): the
// action on the first visible window of that id inside the shown bar of that id.
std::optional<std::string> performBarAction(const shared::InputItem& item);

// The user's click on the tab of the palette of that name in the shown set of that name: the
// palette becomes the set's active one. Returns why it could not (no shown set of that name, or no
// palette of that name in it), or nothing when it did.
std::optional<std::string> clickPaletteTab(const std::string& setName, const std::string& paletteName);

// The palette sets with a window, a block of lines each:
//   palette set "NAME": shown|hidden, docked left|top|right|bottom|floating, opacity N
//     palette "NAME" [active]: ID ID ...     the ids of the palette's child windows, in creation order
//     controls: ID ID ...                    the set's own child windows that are no palettes
std::string paletteSetListing();

} // namespace ui
