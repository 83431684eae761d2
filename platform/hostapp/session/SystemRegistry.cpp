#include "hostapp/session/SystemRegistry.h"

#include "hostapp/session/EditorReactor.h"

namespace cad {

SystemObject* lookUpSystemObject(std::string_view name) {
    if (name == kEventObjectName)
        return &RxEvent::instance();
    return nullptr;
}

} // namespace cad
