#pragma once
// A fresh temporary folder for one test (or one fixture), removed with everything in it when it
// goes out of scope.

#include "os/Files.h"

#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The whole file's bytes; empty when it cannot be read. Both take the path exactly as spelled.
std::string readBytes(std::string_view path);
// Makes the bytes the file's whole content: a test's own fixture, so not flushed to the disk.
void writeBytes(std::string_view path, std::string_view bytes);
// The names of the folder's entries, in name order; none when it cannot be read.
std::vector<std::string> entriesOf(const std::string& folder);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a final "/".
    const std::string& path() const { return m_path; }
    // The path of an entry of the folder; `folder / name` says the same.
    std::string file(std::string_view name) const { return m_path + '/' + std::string(name); }
    std::string operator/(std::string_view name) const { return file(name); }

    // Writes the bytes to a file of the folder, unchanged; its path.
    std::string write(std::string_view name, std::string_view bytes) const;
    // The bytes of a file of the folder; empty when it cannot be read.
    std::string read(std::string_view name) const;

private:
    std::string m_path;
};

} // namespace testsupport
