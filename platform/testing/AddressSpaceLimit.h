#pragma once
// Limits the address space of this process, for a death test whose child shows that an operation
// does its work within that much memory. Under AddressSanitizer no such limit can hold: its shadow
// memory alone reserves terabytes of address space, so the tests skip there (the ordinary build runs
// them).

#include <sys/resource.h>

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif

inline void limitAddressSpace(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace testsupport
