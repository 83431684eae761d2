#pragma once
// Groups: an ordered set of entities of one drawing with a description and a selectable flag,
// kept under a name in the drawing's group dictionary (see GroupDictionary.h). A group refers to
// its entities without owning them; erased entities stay members but are not listed. Each member
// has the group among its persistent reactors, so an entity finds its groups itself.

#include "cad/DbObject.h"

#include <string>
#include <vector>

namespace cad {

class Dictionary;

class Group : public DbObject {
    CAD_RX_DECLARE(Group)
public:
    // The name the group is kept under in its dictionary; empty when it is in none.
    std::string name() const;
    // Anonymous groups get a generated name ("*A<n>") when they are added to the dictionary.
    bool isAnonymous() const { return m_anonymous; }
    const std::string& description() const { return m_description; }
    Status setDescription(std::string text);
    bool isSelectable() const { return m_selectable; }
    Status setSelectable(bool selectable);

    // Appends an entity of the group's database. Refused: a null id (NullObjectId), an id that is
    // no entity (NotAnEntity), an erased entity (WasErased), an entity of another database
    // (WrongDatabase) and an entity already in the group (DuplicateKey).
    Status append(ObjectId entity);
    // KeyNotFound when the entity is not in the group.
    Status remove(ObjectId entity);
    bool has(ObjectId entity) const;
    // The members in order, erased entities left out.
    std::vector<ObjectId> allEntityIds() const;
    // Joins the reactor list of each member that does not list the group yet: a reader whose file
    // carries no reactor lists (a DXF file) calls it once the members are read.
    void joinMembers();

    // The description, the anonymous and selectable flags and the members (each an entity).
    void fields(FieldVisitor& visitor) override;

protected:
    // An erased group leaves its members' reactor lists; un-erased, it joins them again.
    Status subErase(bool erasing) override;

private:
    // The group is a persistent reactor of each member it holds (once it is in a drawing) and of no
    // other entity: joins (true) or leaves (false) the member's reactor list.
    void follow(ObjectId entity, bool following);
    friend Status addGroup(Dictionary& groups, const std::string& name, Group* group, ObjectId& id);
    std::string m_description;
    bool m_selectable = true;
    bool m_anonymous = false;
    std::vector<ObjectId> m_entities;
};

} // namespace cad
