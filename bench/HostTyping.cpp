/*
 * Parses a script, queues its items on the shared input queue and runs the host loop on them,
 * turning a parse error or a failed step into an exception.
 */
#include "HostTyping.h"

#include "hostapp/session/HostLoop.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"

#include <stdexcept>

namespace bench {

void typeIntoHost(const std::string& script) {
    const shared::ParsedScript parsed = shared::parseScript(script);
    if (parsed.error)
        throw std::runtime_error("the step's script is malformed: " + parsed.error->message);
    shared::InputQueue::instance().push(parsed.items);
    cad::HostLoop loop;
    if (const auto failure = loop.run())
        throw std::runtime_error("the step failed: " + failure->message);
}

} // namespace bench
