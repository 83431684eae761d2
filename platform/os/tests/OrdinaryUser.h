#pragma once
// Permission checks as an ordinary user sees them, also when the tests run as the superuser (who
// passes every permission check): an action runs in a child process under the unprivileged
// "nobody" account, or in the test itself when the test already runs as an ordinary user.

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

struct UserIds {
    uid_t uid = 0;
    gid_t gid = 0;
};

// The user the action runs as.
inline UserIds ordinaryUser() {
    if (::geteuid() != 0)
        return {::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? UserIds{nobody->pw_uid, nobody->pw_gid} : UserIds{65534, 65534};
}

// Hands a file or folder to the ordinary user, with the mode given.
inline void giveToOrdinaryUser(const std::string& path, mode_t mode) {
    const UserIds user = ordinaryUser();
    ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0) << path;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// The action's result (0 to 255); -1 when the child could not take the user's ids or did not end.
inline int runAsOrdinaryUser(const std::function<int()>& action) {
    if (::geteuid() != 0)
        return action();
    const UserIds user = ordinaryUser();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
            ::_exit(255);
        ::_exit(action() & 0xFF);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

} // namespace testsupport
