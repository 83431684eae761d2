/*
 * Replaces every global operator new and delete of the process so that a test can make one chosen
 * allocation fail. Each new form goes through allocate, which asks failsNow whether to refuse
 * before taking memory from malloc or aligned_alloc. The throwing forms turn a refusal into
 * std::bad_alloc, and the nothrow forms return null. A FailingAllocation arms the shared atomics
 * when it is built and disarms them when it is destroyed, and its accessors read them back. Every
 * delete form passes the pointer to std::free, which fits memory from either source.
 */
#include "testing/FailingAllocation.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// These are shared by every allocation on every thread; their loads and stores are relaxed, so
// they order nothing else.
std::atomic<bool> g_counting{false};
std::atomic<long> g_counted{0};
std::atomic<long> g_failAt{0};
std::atomic<bool> g_failed{false};

// Whether this allocation is the one armed to fail, or one made while that failure unwinds: memory
// is as short for a destructor run on the way out as it was for the allocation that threw.
bool failsNow() {
    if (!g_counting.load(std::memory_order_relaxed))
        return false;
    // This runs before the count: once the armed allocation has failed, any allocation made while
    // any exception is in flight fails without being counted.
    if (g_failed.load(std::memory_order_relaxed) && std::uncaught_exceptions() > 0)
        return true;
    // Numbers start at 1, so an n of 0 or below never matches and nothing fails.
    const long number = g_counted.fetch_add(1, std::memory_order_relaxed) + 1;
    if (number != g_failAt.load(std::memory_order_relaxed))
        return false;
    g_failed.store(true, std::memory_order_relaxed);
    return true;
}

void* allocate(std::size_t size, std::size_t alignment) noexcept {
    if (failsNow())
        return nullptr;
    // A zero-byte request still gets a block of its own, since new must not return null for it.
    if (size == 0)
        size = 1;
    // The plain forms pass alignment 0, which lands here; malloc already aligns to max_align_t.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment: 10 bytes at alignment 64
    // rounds to (10 + 63) / 64 * 64 = 64.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* memory = allocate(size, alignment))
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace testsupport {

FailingAllocation::FailingAllocation(long n) {
    g_counted = 0;
    g_failed = false;
    g_failAt = n;
    // Counting is switched on last, after the count, the flag and the target are set.
    g_counting = true;
}

FailingAllocation::~FailingAllocation() {
    g_counting = false;
}

bool FailingAllocation::failed() const {
    return g_failed;
}

long FailingAllocation::counted() const {
    return g_counted;
}

} // namespace testsupport

void* operator new(std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return allocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
