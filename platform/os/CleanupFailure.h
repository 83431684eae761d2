#pragma once
// Work done on the way out of a scope (a destructor closing an object, giving a lock back, removing
// a scratch file) must not throw: a throw out of a destructor ends the process. `cleanUp` runs such
// work and keeps the first throw it met for the work the scope belonged to; whoever runs that work
// (a command, a line of the host's input) throws it on with `rethrowCleanupFailure` once the work has
// returned, so that a failure on the way out still fails the work, and forgets it with
// `forgetCleanupFailure` when the work threw anyway.

#include <utility>

namespace os {

// Keeps the exception being handled, unless one is kept already. Called inside a handler.
void keepCleanupFailure() noexcept;
// Throws the failure kept since the last rethrow or forget, forgetting it; nothing when none was.
void rethrowCleanupFailure();
void forgetCleanupFailure() noexcept;

template <class Work> void cleanUp(Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
    } catch (...) {
        keepCleanupFailure();
    }
}

} // namespace os
