/*
 * Gives each test its own folder, made by the os temporary-file helpers and removed with
 * everything in it when the TempFolder goes. Whole-file reads and writes go through the free
 * helpers, which write() and read() reuse after joining the name to the path with file().
 */
#include "TempFolder.h"

#include "os/Files.h"
#include "os/TempFiles.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

std::string readBytes(std::string_view path) {
    std::string bytes;
    if (const os::FileHandle file = os::openFileAsSpelled(path, "rb")) {
        char buffer[65536];
        // Reads in 64 KiB chunks until fread returns 0, at the end or on an error, so a read that
        // fails partway keeps the bytes already got.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
            bytes.append(buffer, got);
    }
    return bytes;
}

void writeBytes(std::string_view path, std::string_view bytes) {
    const os::FileHandle file = os::openFileAsSpelled(path, "wb");
    EXPECT_TRUE(file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) << path;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder gives an end iterator at once
    // instead of throwing, so the list comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

TempFolder::TempFolder() : m_path(os::createTempFolder("tst")) {
    EXPECT_FALSE(m_path.empty()) << "no temporary folder could be made";
    // On failure the path stays empty, and the destructor then removes nothing.
    if (!m_path.empty())
        m_path.pop_back(); // the final "/"
}

TempFolder::~TempFolder() {
    if (!m_path.empty())
        os::removeTree(m_path);
}

std::string TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::string path = file(name);
    writeBytes(path, bytes);
    return path;
}

std::string TempFolder::read(std::string_view name) const {
    return readBytes(file(name));
}

} // namespace testsupport
