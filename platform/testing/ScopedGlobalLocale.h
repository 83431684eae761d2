#pragma once
// Test helper: makes a named locale the process's C and C++ global locale for one scope and puts
// the classic "C" locale back at its end, so number-text tests can show that no locale leaks in.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>

namespace testsupport {

class ScopedGlobalLocale {
public:
    explicit ScopedGlobalLocale(const std::string& name) {
        if (std::setlocale(LC_ALL, name.c_str()) == nullptr)
            return;
        try {
            std::locale::global(std::locale(name));
            m_active = true;
        } catch (const std::runtime_error&) {
            std::setlocale(LC_ALL, "C");
        }
    }
    ~ScopedGlobalLocale() {
        if (m_active) {
            std::locale::global(std::locale::classic());
            std::setlocale(LC_ALL, "C");
        }
    }
    ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
    ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;

    // False when the locale is not installed on this machine; nothing was changed then.
    bool active() const { return m_active; }

private:
    bool m_active = false;
};

// The locales every number-text table runs under: the classic one and one that writes a decimal comma.
inline const char* const kNumberTextLocales[] = {"C", "de_DE.UTF-8"};

// A test run once under each of those locales (instantiate it with kNumberTextLocales); it is
// skipped with a message where the locale is not installed.
class InEachNumberLocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_locale = std::make_unique<ScopedGlobalLocale>(GetParam());
        if (!m_locale->active())
            GTEST_SKIP() << "locale " << GetParam() << " is not installed; `make deps` generates it";
    }

private:
    std::unique_ptr<ScopedGlobalLocale> m_locale;
};

} // namespace testsupport
