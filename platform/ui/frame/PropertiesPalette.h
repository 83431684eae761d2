#pragma once
// The host's Properties palette, as far as modules see it: shown (floating over the drawing, as the
// host's PROPERTIES command shows it) or not, and closed by a module that wants it out of the way.
// Without a screen, closing it is written to the command-line transcript:
//   [properties palette closed]

namespace ui {

bool isPropertiesPaletteShown();
// Shows the palette (what the host's PROPERTIES command does).
void showPropertiesPalette();
// Closes the palette when it shows, with its line in the transcript; when it does not show,
// nothing happens. True when it closed.
bool closePropertiesPalette();

} // namespace ui
