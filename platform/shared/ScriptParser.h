#pragma once
// The host's script grammar, shared by cadhost and tests: script text becomes input items. One item
// per line (see host/cadhost/README.md):
//   ; comment            a semicolon in the first column; the line gives no item
//   (name "arg" ...)     a host directive: (new) (open "f") (save) (saveas "f") (close)
//                        (arxload "m") (arxunload "m") (grip #handle k dx,dy) (autosave)
//                        (failsave n) (dump) (panes) (paneclick "text" left) (hostpane "text")
//                        (palettes) (lispcall "name" args...) (activate "f")
//                        (bar BAR CONTROL ACTION VALUE) (vl-load-all "f")
//   @dlg id action value an action on a dialog control
//   *cancel*             escape
//   \text                the text after the backslash, typed as it is
//   anything else        the line typed as it is; an empty line is Enter

#include "shared/InputQueue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<InputItem> items;
    std::optional<ScriptError> error; // the first malformed line; items then holds nothing
};

// One line (without its line break; a trailing carriage return is dropped); no item for a comment.
std::optional<InputItem> parseScriptLine(std::string_view line, int lineNumber,
                                         std::optional<ScriptError>& error);
ParsedScript parseScript(std::string_view text);

// A text typed through the keyboard buffer (texts sent to execute): each escape character is a
// cancel that also drops what was typed on the line before it; every line break ends one typed
// line (an empty one is Enter), and text left at the end is typed as one more line.
std::vector<InputItem> parseKeyboardText(std::string_view text);

} // namespace shared
