#pragma once
// The numbers a table's names take (several names may take one number), kept as runs of consecutive
// numbers, so the smallest number none takes is found in O(log N) however many there are.

#include <cstdint>
#include <map>

namespace cad {

class TakenNumbers {
public:
    // One more name takes the number (1 and up, below the largest value).
    void take(std::uint64_t number);
    // One name takes the number no more.
    void release(std::uint64_t number);
    bool isTaken(std::uint64_t number) const { return m_takers.contains(number); }
    // The smallest number from 1 up that no name takes.
    std::uint64_t smallestFree() const;

private:
    // How many names take each number.
    std::map<std::uint64_t, std::uint32_t> m_takers;
    // The runs of taken numbers: first number to last.
    std::map<std::uint64_t, std::uint64_t> m_runs;
};

} // namespace cad
