#pragma once
// File-name patterns as the host's file searches take them: "*" any run of characters, "?" one
// character, letters without regard to case; a pattern ending in ".*" also matches a name without
// a dot ("*.*" matches every name).

#include <string_view>

namespace os {

bool matchesWildcard(std::string_view name, std::string_view pattern);

} // namespace os
