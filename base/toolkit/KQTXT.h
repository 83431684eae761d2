#pragma once
// The toolkit's texts: creating single-line texts (VYKTXT), reading texts as plain text (VYKMTXT)
// and the plain text of a text through the host's own fragments.

#include "toolkit/VYKMTXT.h"
#include "toolkit/VYKTXT.h"

#include <string>

// The fragments of a multi-line text joined without separators, or a single-line text's string
// (attributes included); "" for other entities and for an id that does not open.
std::string GetAlltextVar(cad::ObjectId id);
