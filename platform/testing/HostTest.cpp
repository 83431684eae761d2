#include "HostTest.h"

#include <vector>

namespace testsupport {

void resetHost() {
    const std::vector<std::string> modules = cad::ModuleLoader::instance().loadedModules();
    for (auto name = modules.rbegin(); name != modules.rend(); ++name)
        cad::ModuleLoader::instance().unload(*name);
    for (cad::Document* document : cad::DocumentManager::instance().documents()) {
        while (document->lockCount() > 0)
            document->unlock();
        cad::DocumentManager::instance().closeDocument(document);
    }
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    cad::InputQueue::instance().clear();
    cad::InputQueue::instance().setSource({});
    cad::CommandLine::instance().setListener({});
    cad::CommandLine::instance().clear();
    cad::HostSettings::instance().setModuleFolder(kModuleFolder);
    cad::HostSettings::instance().setOutputFolder({});
}

} // namespace testsupport
