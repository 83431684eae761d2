#pragma once
// The account the process runs under. Everything that names the user asks here, so tests can fix it.

#include <optional>
#include <string>

#include <sys/types.h>

namespace os {

class UserAccount {
public:
    // The user's login name: the fixed name while one is set, else the account's name, else the
    // environment's ("USER", then "LOGNAME"); empty when none of them names one.
    static std::string loginName();
    // The login name loginName gives, with no name fixed, in a process that runs under that user id
    // (and this process's environment).
    static std::string nameOf(uid_t user);
    // Fixes the login name until release().
    static void fix(const std::string& name);
    static void release();

private:
    static std::optional<std::string>& fixedName();
};

} // namespace os
