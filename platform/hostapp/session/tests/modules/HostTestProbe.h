#pragma once
// Shared by the host's test module and its tests: what the module reports about the process-wide
// objects it sees, so a test can compare them with its own.

#include "cad/RxClass.h"
#include "hostapp/session/DocumentManager.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace testsupport {

inline std::string singletonReport() {
    std::ostringstream text;
    text << "\ndocuments " << static_cast<const void*>(&cad::DocumentManager::instance()) << " classes "
         << static_cast<const void*>(&cad::ClassRegistry::instance());
    return text.str();
}

// The packet of an InvokeSubr message to the test module: the module fills it in.
struct InvokePacket {
    std::string report;
};

// Set by a test once it has unloaded the placeholder tests' module (KeptEntityModule): from then
// on any of the module's code that still ran would stop the test program. Kept in the environment,
// which outlives the module's mapping.
inline constexpr const char* kKeptModuleGoneVariable = "CAD_KEPT_ENTITY_MODULE_GONE";

inline bool keptModuleGone() {
    return std::getenv(kKeptModuleGoneVariable) != nullptr;
}

} // namespace testsupport
