#pragma once
// Whole drawings as ASCII DXF files: the header variables the platform keeps, the CLASSES of module
// classes, the tables (line types, layers, text styles, applications, block records), the blocks,
// the entities with their extended data, and an OBJECTS section with the root dictionary.

#include "cad/Database.h"
#include "cad/Status.h"

#include <memory>
#include <string>
#include <string_view>

namespace cad {

// The drawing as DXF text. Objects must not be open for write.
std::string dxfText(Database& db);
// Writes it to the path through os::replaceFile: the old file stays unless the new one is whole.
// FileAccessError when it cannot be written.
Status writeDxfFile(Database& db, const std::string& path, std::string& message);

// Reads DXF text into a new default drawing, its texts decoded as the file says (see
// dxfTextInUtf8). Records of classes this process does not have (or
// whose reader asks for it) become placeholders. A damaged text (cut short, a bad group code, a
// value its code cannot hold) gives FilerError, a message naming the line, and no drawing. A file
// read gives Ok with the warnings of what was left out of it in `message`, one a line (empty when
// none): links of a multi-column text that name no column of its own (ColumnLinksDxfCheck.h).
Status readDxfText(std::string_view text, std::unique_ptr<Database>& db, std::string& message);
// Reads a file the same way; FileNotFound / FileAccessError when it cannot be read.
Status readDxfFile(const std::string& path, std::unique_ptr<Database>& db, std::string& message);

} // namespace cad
