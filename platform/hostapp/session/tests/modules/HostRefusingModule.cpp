// A module that refuses to start: the loader must unmap it and report the failure.

#include "hostapp/session/ModuleEntry.h"

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void*) {
    return message == cad::AppMessage::InitApp ? cad::AppResult::Error : cad::AppResult::Ok;
}
