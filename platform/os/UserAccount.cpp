/*
 * Keeps an optional fixed login name in a function-local static, which loginName consults before
 * asking the password database and then the environment.
 */
#include "os/UserAccount.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace os {

std::optional<std::string>& UserAccount::fixedName() {
    static std::optional<std::string> fixed;
    return fixed;
}

std::string UserAccount::loginName() {
    return fixedName() ? *fixedName() : nameOf(::geteuid());
}

std::string UserAccount::nameOf(uid_t user) {
    // An account with an empty name falls through to the environment, as does an id with no entry.
    if (const passwd* account = ::getpwuid(user); account && account->pw_name && *account->pw_name)
        return account->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* name = std::getenv(variable); name && *name)
            return name;
    return {};
}

void UserAccount::fix(const std::string& name) {
    fixedName() = name;
}

void UserAccount::release() {
    fixedName().reset();
}

} // namespace os
