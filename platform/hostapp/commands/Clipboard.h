#pragma once
// The host's clipboard of drawing content: COPYCLIP and CUTCLIP write a wblock clone of the
// selection to a clipboard drawing file in the user's temporary folder (its insertion base the
// lower-left corner of the selection's extents); PASTECLIP reads it back into a side database and
// clones its model space into the working drawing at the point the user gives.

#include <string>

namespace cad {

// The file holding what was copied last; empty while nothing was copied in this process.
std::string clipboardFile();
// Forgets what was copied and removes its file.
void clearClipboard();

} // namespace cad
