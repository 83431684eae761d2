#include "Input.h"

#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"

#include <gtest/gtest.h>

namespace testsupport {

void feed(std::string_view script) {
    const cad::ParsedScript parsed = cad::parseScript(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    cad::InputQueue::instance().push(parsed.items);
}

void clearInput() {
    cad::InputQueue::instance().clear();
    cad::CommandLine::instance().clear();
}

} // namespace testsupport
