#include "TempFolder.h"

#include "os/TempFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace testsupport {

TempFolder::TempFolder() : m_path(os::createTempFolder("tst")) {
    EXPECT_FALSE(m_path.empty()) << "no temporary folder could be made";
    if (!m_path.empty())
        m_path.pop_back(); // the final "/"
}

TempFolder::~TempFolder() {
    if (!m_path.empty())
        os::removeTree(m_path);
}

std::string TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::string path = file(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string TempFolder::read(std::string_view name) const {
    std::string bytes;
    os::readFile(file(name), bytes);
    return bytes;
}

} // namespace testsupport
