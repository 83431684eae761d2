#pragma once
// The host's system registry: the host's own process-wide objects, found by name
// (`acrxSysRegistry()->at(name)`). A caller checks that what it found is of the class it expects.

#include <string_view>

namespace cad {

// The base of the objects the system registry holds.
class SystemObject {
public:
    virtual ~SystemObject() = default;
};

// The name of the host's event object (RxEvent in EditorReactor.h), where event reactors are added.
inline constexpr std::string_view kEventObjectName = "RxEvent";

// The object registered under that name, or null.
SystemObject* lookUpSystemObject(std::string_view name);

} // namespace cad
