#pragma once
// Shared by the host's test module and its tests: what the module reports about the process-wide
// objects it sees, so a test can compare them with its own.

#include "cad/RxClass.h"
#include "cad/session/DocumentManager.h"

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

} // namespace testsupport
