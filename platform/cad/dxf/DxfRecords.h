#pragma once
// Whole object records of a DXF file: the head (0 DXF name, 5 handle, 330 owner), the object's own
// DXF filing, then its extended data, then the records that follow it and belong to it (a
// polyline's vertices, a reference's attributes: DbObject::dxfOutFollowing). Used by the file's
// sections and by classes that write records of their own after theirs.

#include "cad/Status.h"
#include "cad/dxf/DxfFiler.h"

#include <string>

namespace cad {

class DbObject;

// The item of an entity record that puts it in the paper space (1); entities of the model space
// have none.
inline constexpr short kDxfSpace = 67;

// Writes the object's record under its DXF name: the head names its extension dictionary, when it
// has one, between the handle and the owner (102 {ACAD_XDICTIONARY, 360 handle, 102 }).
Status writeDxfRecord(DxfFiler& filer, const DbObject& object);
// The extension dictionary's items of a record head; nothing for an object without one.
void writeDxfExtensionDictionary(DxfFiler& filer, const DbObject& object);
// Writes the object's extended data, as a record ends with it. A handle in it names only what the
// file holds: one naming another drawing's object, an erased one or nothing goes out null.
void writeDxfXData(DxfFiler& filer, const DbObject& object);
// Writes a record head under another name (VERTEX, SEQEND) with a spare handle.
void writeDxfHead(DxfFiler& filer, std::string_view dxfName, Handle owner);

// What a record's head says: the object's handle (5, or 105 for dimension styles), its owner (330)
// and its extension dictionary (360 inside the 102 {ACAD_XDICTIONARY group); null when absent.
struct DxfHead {
    Handle handle, owner, extensionDictionary;
};

// Reads the rest of a record whose 0 item was read: the head's items, the object's own DXF filing,
// its extended data (applications the drawing lacks are registered), the records that follow it. The object
// is in the filer's database, open for write; its handle in the file is mapped to it and the extension
// dictionary the head names is attached to it. MakeMePlaceholder when its filing asks for it; FilerError when
// the filer holds an error.
Status readDxfRecordBody(DxfFiler& filer, DbObject& object);
// Reads the extended data a record ends with, up to the next record, into the object (in the filer's
// database, open for write): applications the drawing lacks are registered, and each handle (1005)
// becomes that of the object the file's handle names here, null where the file has none of it.
// FilerError, with the filer's error set, when it cannot be kept.
Status readDxfXData(DxfFiler& filer, DbObject& object);
// Reads the items of the head (5, 330 and the 102 groups), up to the first item of the object's own.
void readDxfHead(DxfFiler& filer, DxfHead& head);
// What the head says of the object read: its handle is mapped to it, the extension dictionary it
// names is attached to it. FilerError, with the filer's error set, when it cannot be.
Status takeDxfHead(DxfFiler& filer, const DxfHead& head, DbObject& object);
// Skips them, for readers that take nothing from them.
void skipDxfHead(DxfFiler& filer);

// Whether the next item is (0, name); it is read when it is.
bool nextDxfRecordIs(DxfFiler& filer, std::string_view name);

} // namespace cad
