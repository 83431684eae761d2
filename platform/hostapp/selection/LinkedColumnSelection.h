#pragma once
// An older file's multi-column text is selected whole: its first text and the texts of its further
// columns (platform/cad/entities/MTextLinkedColumns.h) go together wherever any of them is
// selected, as a newer file's text holding its columns goes as one.

#include "cad/Vocabulary.h"

namespace cad {

// The entities, each first text of an older file's multi-column text among them, or any of its
// further columns, in the place of the first of them given, followed by the texts of its further
// columns; each entity once, in the order given otherwise. The first texts of columns selected alone
// are found by one pass over each block holding a multi-line text that could be a further column.
ObjectIdArray withLinkedColumns(const ObjectIdArray& entities);

} // namespace cad
