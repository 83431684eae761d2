#pragma once
// An environment variable set or cleared for one scope and given back its old value at the end.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

class ScopedEnvironment {
public:
    // Sets the variable to the value, or clears it where the value is null.
    ScopedEnvironment(std::string variable, const char* value) : m_variable(std::move(variable)) {
        if (const char* old = std::getenv(m_variable.c_str()))
            m_old = old;
        value ? ::setenv(m_variable.c_str(), value, 1) : ::unsetenv(m_variable.c_str());
    }
    ~ScopedEnvironment() {
        m_old ? ::setenv(m_variable.c_str(), m_old->c_str(), 1) : ::unsetenv(m_variable.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_variable;
    std::optional<std::string> m_old;
};

} // namespace testsupport
