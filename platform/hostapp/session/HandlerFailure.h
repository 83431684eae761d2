#pragma once
// What a line of input says when a module's handler it reached (a palette's, a pane's, a context
// menu's, a double-click edit) threw: called while the throw is handled, it gives "<failed>: <what
// the exception says>". Memory running out is no handler's own failure: it goes on to the host loop,
// which says the line could not be completed and that the drawing is left as it was.

#include <string>

namespace cad {

std::string handlerFailure(const std::string& failed);

} // namespace cad
