#pragma once
// A platform fault armed for one scope: the n-th operation from now fails, and the fault is
// disarmed when the scope ends whether or not it failed, so no later test meets it.

#include "cad/FaultCountdown.h"

namespace testsupport {

class ArmedFault {
public:
    ArmedFault(cad::FaultCountdown& fault, int n) : m_fault(fault) { m_fault.failAt(n); }
    ~ArmedFault() { m_fault.failAt(0); }
    ArmedFault(const ArmedFault&) = delete;
    ArmedFault& operator=(const ArmedFault&) = delete;

    // Whether the armed operation came and failed.
    bool failed() const { return !m_fault.armed(); }

private:
    cad::FaultCountdown& m_fault;
};

} // namespace testsupport
