#pragma once
// After a DXF file is read: the links of an older file's multi-column texts (MTextLinkedColumns.h)
// that name no column of their own text are dropped, so that no text drags along what is not its
// column and no column is claimed by two texts in the file written after.

#include "cad/ObjectId.h"
#include "cad/dxf/DxfFiler.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace cad {

// A text read with its links and where its record's items start (a mark of the filer).
using ReadColumnText = std::pair<ObjectId, std::size_t>;

// Drops every link of the texts, taken in file order, that names no further column of its text
// (notAColumnOf) or a column an earlier text names, lowering the text's column count to match, and
// warns of each naming its line, entity, group and value (DxfFiler::warn).
void dropForeignColumnLinks(DxfFiler& filer, const std::vector<ReadColumnText>& texts);

} // namespace cad
