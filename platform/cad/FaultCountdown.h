#pragma once
// A fault a test arms for the n-th of the operations that follow: each operation counts it down,
// the n-th fails and disarms it. It lets a test show what a caller does when the host refuses an
// operation where no drawing it could build would make the host refuse.

namespace cad {

class FaultCountdown {
public:
    // Arms the fault for the n-th operation from now (from 1); 0 disarms it.
    void failAt(int n) { m_left = n > 0 ? n : 0; }
    // True until the armed operation has failed (or the fault was disarmed).
    bool armed() const { return m_left > 0; }
    // Counts one operation: true for the one that is to fail.
    bool fails() { return m_left > 0 && --m_left == 0; }

private:
    int m_left = 0;
};

} // namespace cad
