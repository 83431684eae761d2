#pragma once
// An allocation that fails the n-th time it is called once armed, as SQLite's own allocator test
// does: every global operator new of the process (plain, array, aligned and nothrow) counts while a
// FailingAllocation lives, and the n-th throws std::bad_alloc (a nothrow one returns null), as does
// every allocation made while an exception unwinds after it (memory is no less short for a
// destructor on the way out; a handler that caught it may allocate again). The
// operators are replaced for the whole process, so only the test program that links the object
// library `cadtesting_failing_allocation` gets them (cmake: target_link_libraries).

namespace testsupport {

class FailingAllocation {
public:
    // Counts the allocations from now on and fails the n-th (from 1); none fails for n 0.
    explicit FailingAllocation(long n);
    // Disarms: allocations stop counting and never fail.
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // Whether the armed allocation came and failed.
    bool failed() const;
    // The allocations counted since arming.
    long counted() const;
};

} // namespace testsupport
