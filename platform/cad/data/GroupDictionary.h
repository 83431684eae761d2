#pragma once
// The drawing's group dictionary ("ACAD_GROUP" in the named-object dictionary, present in every
// new drawing): adding groups, anonymous ones included, and finding the groups an entity is in.

#include "cad/Database.h"

#include <string>
#include <vector>

namespace cad {

class Dictionary;
class Group;

inline constexpr const char* kGroupDictionary = "ACAD_GROUP";
// The name that asks for an anonymous group.
inline constexpr const char* kAnonymousGroupName = "*A";

// The group dictionary's id; null when the drawing has none or its named-object dictionary does
// not open.
ObjectId groupDictionaryId(const Database& db);

// Puts a new group into the group dictionary, which must be open for write, and leaves the group
// open for write. The name "*A" makes the group anonymous under the first free name "*A1", "*A2",
// ...; any other name already in the dictionary is refused (DuplicateKey) so no group is replaced.
Status addGroup(Dictionary& groups, const std::string& name, Group* group, ObjectId& id);

// The groups that hold the entity, read from its persistent reactors in the order the groups took
// it; erased groups and groups that do not open are left out.
std::vector<ObjectId> groupsOf(ObjectId entity);

} // namespace cad
