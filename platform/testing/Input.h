#pragma once
// The user's input for tests: script text in the grammar cadhost reads, queued as the next items of
// the one input stream.

#include <string_view>

namespace testsupport {

// Parses script text with the parser cadhost uses and queues its items; a script that does not
// parse fails the test.
void feed(std::string_view script);
// Empties the input stream and the command-line transcript.
void clearInput();

} // namespace testsupport
