#pragma once
// KQGroup: creates, inspects and deletes the drawing's groups and finds the group an entity belongs
// to. A class of static functions only; nothing is printed.

#include "cad/Vocabulary.h"

#include <string>

class KQGroup {
public:
    KQGroup() = delete;

    // Drops the first null id from `ids` (the caller's array changes), then groups the entities in
    // the group dictionary of the first one's drawing under `name`, or anonymously when the name is
    // empty. The null id when nothing is left to group, the dictionary does not open or a group of
    // that name exists already (it is left as it is).
    static cad::ObjectId CreateGroup(cad::ObjectIdArray& ids, const std::string& name);
    // 1 once the group opened for write (whether or not it took the entity); 0 otherwise.
    static int AddEntToGroup(cad::ObjectId group, cad::ObjectId ent);
    static int RemoveEntFromGroup(cad::ObjectId group, cad::ObjectId ent);
    // The group's entities in order, erased ones left out; empty when the id is no group.
    static cad::ObjectIdArray GetGroupAllEnt(cad::ObjectId group);
    // The first group that holds the entity; null when the entity does not open or is in none.
    static cad::ObjectId GetGroupId(cad::ObjectId ent);
    // Empty when the id is no group.
    static std::string GetGroupName(cad::ObjectId group);
    // Erases every entity of the group, then the group; objects that do not open are passed over.
    static void DelGroup(cad::ObjectId group);
    // Deletes the entity's group as DelGroup does, then the entity itself.
    static void DelGroupEx(cad::ObjectId ent);
    // Erases the entities, then every anonymous group that held one of them or `kept` and holds no
    // entity now but `kept`: a group made to keep entities together goes when they go, or when
    // `kept` is about to be grouped anew. Named groups stay, as the user named them.
    static void DelEntsWithTheirGroups(const cad::ObjectIdArray& ents, cad::ObjectId kept = {});
};
