#pragma once
// Steps typed into the host's command loop as a script would type them: what every benchmark that
// runs the host's commands shares.

#include <string>

namespace bench {

// Types the script lines into the host's command loop and runs it until they are used up; throws
// when the script is malformed or a step fails.
void typeIntoHost(const std::string& script);

} // namespace bench
