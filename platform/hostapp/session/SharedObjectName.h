#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cad {

// The name a shared object file gives itself (its ELF SONAME), read from the file without loading
// it; none for a file that is no 64-bit little-endian shared object or names itself nothing. It
// tells what a library is whatever its file is called and wherever its copy lies.
std::optional<std::string> sharedObjectName(std::string_view path);
// The same, of bytes already read.
std::optional<std::string> sharedObjectNameOf(std::string_view bytes);

} // namespace cad
