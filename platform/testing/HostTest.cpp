#include "HostTest.h"

#include "cad/session/HostLoop.h"
#include "shared/ScriptParser.h"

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
    cad::DocumentManager::instance().enableDocumentActivation();
    cad::CommandStack::instance().takeSentStrings();
    cad::CommandStack::instance().clearSentLog();
    cad::InputQueue::instance().clear();
    cad::InputQueue::instance().setSource({});
    cad::CommandLine::instance().setListener({});
    cad::CommandLine::instance().clear();
    cad::HostSettings::instance().setModuleFolder(kModuleFolder);
    cad::HostSettings::instance().setOutputFolder({});
}

std::string runScript(cad::HostLoop& loop, const std::string& script) {
    const cad::ParsedScript parsed = cad::parseScript(script);
    EXPECT_FALSE(parsed.error);
    cad::InputQueue::instance().push(parsed.items);
    const std::optional<cad::HostFailure> failure = loop.run();
    return failure ? std::to_string(failure->line) + ": " + failure->message : "";
}

} // namespace testsupport
