#pragma once
// Objects of a class no one registered: a module made them while the module that defines their
// class was mapped (a module it links against) but never started, so the object has no run-time
// class. Its code is there; what it is, is known from its C++ type alone. The dump and the writers
// of drawing files and DXF name and file such an object by that type (DbObject::className and
// dxfName give it) and say so.

#include <map>
#include <string>

namespace cad {

class DbObject;
class Entity;

// True when the object has no run-time class.
bool ofUnregisteredClass(const DbObject& object);
// The name of the object's C++ class, as its source spells it.
std::string cppClassName(const DbObject& object);
// The object as an entity: by its run-time class, or by its C++ type when it has none; null for
// any other object.
const Entity* asEntity(const DbObject& object);

// What a writer wrote of unregistered classes, told on the command line once the write is done.
class UnregisteredClassNotes {
public:
    // Counts the object when its class is not registered.
    void note(const DbObject& object);
    // One line per class: "\nClass NAME is not registered: N object(s) written as NAME records."
    void report() const;

private:
    std::map<std::string, int> m_written;
};

} // namespace cad
