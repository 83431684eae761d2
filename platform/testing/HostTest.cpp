/*
 * Helpers that return the process-wide host services to a known state and run scripts through a
 * HostLoop.
 */
#include "HostTest.h"

#include "hostapp/session/HostLoop.h"
#include "shared/HostServices.h"
#include "shared/ScriptParser.h"

namespace testsupport {

void resetHost() {
    shared::HostServices::instance().resetAll();
    shared::HostSettings::instance().setModuleFolder(kModuleFolder);
}

std::string runScript(cad::HostLoop& loop, const std::string& script) {
    const shared::ParsedScript parsed = shared::parseScript(script);
    // A parse error fails the test, but the test goes on, so parsed.items are still queued and
    // run.
    EXPECT_FALSE(parsed.error);
    shared::InputQueue::instance().push(parsed.items);
    const std::optional<cad::HostFailure> failure = loop.run();
    return failure ? std::to_string(failure->line) + ": " + failure->message : "";
}

} // namespace testsupport
