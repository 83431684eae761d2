#pragma once
// The host directives by which a script reaches the host's frame while no command runs: the status
// bar's panes (list them, click one, set the host's own pane), the palette sets (list them, click a palette's
// tab) and the controls of the dialog bars. Each returns a failure message, or nothing when it worked. The
// forms are in host/cadhost/README.md.

#include "shared/InputQueue.h"

#include <optional>
#include <string>

namespace cad {

// `(panes)`: prints the status bar's panes between "[panes]" and "[end panes]".
std::optional<std::string> listPanesDirective();
// `(paneclick "TEXT" left|right|double)`: clicks the middle of the first pane of that text.
std::optional<std::string> clickPaneDirective(const std::string& text, const std::string& click);
// `(hostpane "TEXT")`: the host's own pane shows that text; the empty text leaves it out.
std::optional<std::string> hostPaneDirective(const std::string& text);
// `(palettes)`: prints the palette sets between "[palettes]" and "[end palettes]".
std::optional<std::string> listPalettesDirective();
// `(palette "SET" "PALETTE")`: the user's click on the tab of that palette of the shown set.
std::optional<std::string> paletteTabDirective(const std::string& set, const std::string& palette);
// `(bar BAR CONTROL ACTION VALUE)`: the user's action on a control of the shown dialog bar BAR.
std::optional<std::string> barActionDirective(const shared::InputItem& item);

} // namespace cad
