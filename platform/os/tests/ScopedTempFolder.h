#pragma once
// A fresh temporary folder for one test, removed with everything in it at the end.

#include "os/Files.h"
#include "os/TempFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

namespace os::test {

class ScopedTempFolder {
public:
    ScopedTempFolder() : m_path(createTempFolder("tst")) { EXPECT_FALSE(m_path.empty()); }
    ~ScopedTempFolder() { removeTree(m_path); }
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

    // The folder, ending in "/".
    const std::string& path() const { return m_path; }
    std::string operator/(std::string_view name) const { return m_path + std::string(name); }

    // Writes the bytes to a file of the folder, unchanged.
    std::string write(std::string_view name, std::string_view bytes) const {
        const std::string file = *this / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    std::string read(std::string_view name) const {
        std::string bytes;
        readFile(*this / name, bytes);
        return bytes;
    }

private:
    std::string m_path;
};

} // namespace os::test
