#pragma once
// What the user sees of a dialog, a palette set or one of their controls, as text for the
// transcript (the script's `@dlg * show` and `@dlg ID show`). A control is one line: its id, its
// kind, its text or caption in double quotes, its state (checked, the entry selected, disabled,
// hidden, read-only) and its place in its parent (top-left corner and size); the rows of a list, combo, tree,
// tab control or grid follow it, one line each, indented under it, as do the windows inside it. Looking
// changes nothing.

#include <optional>
#include <string>
#include <vector>

namespace ui {

class Window;

// The control's line, its rows and the windows inside it, `depth` steps in (two blanks a step).
std::string controlListing(const Window& control, int depth = 0);
// The listing of every window inside the window, in the order they were made.
std::string childrenListing(const Window& window, int depth = 0);
// The window of that id inside the window (not the window itself), searched depth first, the
// newest first; hidden ones and what they hold too unless `visibleOnly`. Null when there is none.
Window* findControl(const Window& inside, int id, bool visibleOnly = false);
// The texts the user can choose among on the control: a list's or combo's entries, a list
// control's rows (first column), a tree's items in display order; nothing for a control that
// offers no choice of a text.
std::optional<std::vector<std::string>> offeredChoices(const Window& control);

// Prints the lines on the transcript between "[HEADING]" and "[end KIND]".
void printListing(const std::string& heading, const std::string& kind, const std::string& lines);

} // namespace ui
