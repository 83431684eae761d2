#pragma once
// The host's entity-list routes: an object's entity list by id, with the extended data of the
// applications asked for, and changing an object from such a list.

#include "cad/ObjectId.h"
#include "cad/ResBuf.h"
#include "cad/Status.h"

#include <string>
#include <vector>

namespace cad {

// The object's entity list (it starts with -1, its id, and 0, its DXF name), followed by the -3
// marker and the extended-data groups of the named applications, in the object's order, when it
// has any of them; "*" names every application. Names are compared exactly. Null when the object
// does not open for read. The caller frees the list.
ResBuf* entityListOf(ObjectId id, const std::vector<std::string>& applications = {});

// Changes the object the list's -1 item names. For an entity, the common items it holds (layer 8,
// line type 6, colour 62, true colour 420, transparency 440, line type scale 48, line weight 370,
// visibility 60) and, for a basic
// entity, the kind's fields (matched by group code, see FieldListReader) are set; items the list
// lacks leave their values alone. A -3 section replaces the groups of the applications it names
// (a name item alone removes that application's data); for an object that is not an entity it is
// the only part read. All or nothing: a list without a leading -1 item, a 0 item that is not the
// object's DXF name (WrongObjectType), an unknown layer, line type or record name (KeyNotFound), a
// value the object cannot hold (InvalidInput), or extended data the object refuses (unregistered
// name, over the size limits) changes nothing and gives that status.
Status modifyFromEntityList(const ResBuf* list);

class Entity;
// Sets one of the common entity items (8, 6, 62, 420, 440, 48, 370, 60) of the entity from a list
// node; other codes are left alone (Ok).
Status setCommonEntityItem(Entity& entity, const ResBuf* rb);

} // namespace cad
