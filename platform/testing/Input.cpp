/*
 * Test input helpers that parse script text into the shared input queue, or empty that queue along
 * with the command-line transcript.
 */
#include "Input.h"

#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"

#include <gtest/gtest.h>

namespace testsupport {

void feed(std::string_view script) {
    const shared::ParsedScript parsed = shared::parseScript(script);
    // On a parse error the assertion returns from feed, so nothing is queued; the error message is
    // read only in that case.
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    shared::InputQueue::instance().push(parsed.items);
}

void clearInput() {
    shared::InputQueue::instance().clear();
    shared::CommandLine::instance().clear();
}

} // namespace testsupport
