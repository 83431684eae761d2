#pragma once
// Private-profile (INI) files with the host platform's rules: section and key names match without
// regard to letter case; blanks around names (also the names asked for) and values are trimmed; a value
// enclosed in a matching pair of double or single quotes loses them; lines starting with ";" are comments;
// only the first section of a name, and in it the first key of a name, is read. A missing file reads as
// empty.
//
// Files are read in the encodings os::readTextFile knows (UTF-8, GBK, UTF-16 with a byte-order mark).
// Writes change only the lines they concern and keep every other line byte for byte (line endings
// included); changed and added lines take the file's own encoding, and a byte-order mark stays. A
// file, section or key that is missing is created (folders are not); a file that exists but cannot
// be read is not written. Writes go through os::replaceFile, so a failure never leaves half a file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The value of the key, or null when the file, section or key (or the key's "=") is missing.
std::optional<std::string> readProfileString(std::string_view file, std::string_view section,
                                             std::string_view key);
// The value read as an integer (leading blanks, sign, digits); the default when it is missing or
// empty.
int readProfileInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue);

// The names of the file's sections, in file order, each once.
std::vector<std::string> profileSections(std::string_view file);
// The names of the keys of the section, in file order.
std::vector<std::string> profileKeys(std::string_view file, std::string_view section);

// Sets the key to the value. False when the file cannot be read or written, and for names or values that
// would not read back as written (line breaks anywhere, "=" in the key or at its start "[" or ";",
// "]" in the section name).
bool writeProfileString(std::string_view file, std::string_view section, std::string_view key,
                        std::string_view value);
// Removes every line of the key from the section; true also when there was none. The deletions are
// false when the file exists but cannot be read or cannot be written.
bool deleteProfileKey(std::string_view file, std::string_view section, std::string_view key);
// Removes every section of that name with all its lines; true also when there was none.
bool deleteProfileSection(std::string_view file, std::string_view section);

} // namespace os
