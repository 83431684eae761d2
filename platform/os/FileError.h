#pragma once
// The error a file operation raises where the system lets a failure pass to its caller as an
// exception; what() names the file and the cause.

#include <stdexcept>
#include <string>

namespace os {

class FileError : public std::runtime_error {
public:
    FileError(const std::string& path, const std::string& cause)
        : std::runtime_error(path + ": " + cause), m_path(path) {}
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace os
