/*
 * Tells apart objects that have no run-time class and names them by their demangled C++ type. It
 * casts them to entities by C++ type, and counts per class name what a writer wrote, so one line
 * per class can be printed afterwards.
 */
#include "cad/UnregisteredClass.h"

#include "cad/Entity.h"
#include "shared/CommandLine.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace cad {

bool ofUnregisteredClass(const DbObject& object) {
    return object.isA() == nullptr;
}

std::string cppClassName(const DbObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, freed here with std::free; on a nonzero status the
    // mangled name is used as it is.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

const Entity* asEntity(const DbObject& object) {
    // rxCast goes by the run-time class, which these objects lack, so dynamic_cast is used for
    // them.
    return ofUnregisteredClass(object) ? dynamic_cast<const Entity*>(&object) : rxCast<Entity>(&object);
}

void UnregisteredClassNotes::note(const DbObject& object) {
    if (ofUnregisteredClass(object))
        ++m_written[object.className()];
}

void UnregisteredClassNotes::report() const {
    // The map gives the lines in class-name order; a count of 1 reads "object".
    for (const auto& [name, count] : m_written)
        shared::CommandLine::instance().print(
            "\nClass " + name + " is not registered: " + std::to_string(count) +
            (count == 1 ? " object" : " objects") + " written as " + name + " records.");
}

} // namespace cad
