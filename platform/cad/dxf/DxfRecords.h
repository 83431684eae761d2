#pragma once
// Whole object records of a DXF file: the head (0 DXF name, 5 handle, 330 owner), the object's own
// DXF filing, then its extended data. Used by the file's sections and by classes that write
// records of their own after theirs (a polyline's vertices, a reference's attributes).

#include "cad/Status.h"
#include "cad/dxf/DxfFiler.h"

#include <string>

namespace cad {

class DbObject;

// Writes the object's record under its DXF name.
Status writeDxfRecord(DxfFiler& filer, const DbObject& object);
// Writes a record head under another name (VERTEX, SEQEND) with a spare handle.
void writeDxfHead(DxfFiler& filer, std::string_view dxfName, Handle owner);

// Reads the rest of a record whose 0 item was read: the head's items, the object's own DXF filing,
// its extended data (applications the drawing lacks are registered). The object is in the filer's
// database, open for write. MakeMePlaceholder when its filing asks for it; FilerError when the
// filer holds an error.
Status readDxfRecordBody(DxfFiler& filer, DbObject& object);
// Skips the items of the head (5, 330 and the 102 groups) that a reader takes from the file as it is.
void skipDxfHead(DxfFiler& filer);

// Whether the next item is (0, name); it is read when it is.
bool nextDxfRecordIs(DxfFiler& filer, std::string_view name);

} // namespace cad
