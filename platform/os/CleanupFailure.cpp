/*
 * Holds at most one pending exception in a single static slot shared by all threads: keeping fills
 * it only while empty, and rethrowing or forgetting empties it.
 */
#include "os/CleanupFailure.h"

#include <exception>

namespace os {

namespace {

std::exception_ptr& keptFailure() noexcept {
    static std::exception_ptr kept;
    return kept;
}

} // namespace

void keepCleanupFailure() noexcept {
    if (!keptFailure())
        keptFailure() = std::current_exception();
}

void rethrowCleanupFailure() {
    if (std::exception_ptr failure = std::exchange(keptFailure(), nullptr))
        std::rethrow_exception(failure);
}

void forgetCleanupFailure() noexcept {
    keptFailure() = nullptr;
}

} // namespace os
