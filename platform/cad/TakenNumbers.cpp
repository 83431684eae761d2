/*
 * Keeps a count of takers for each number and a map of disjoint runs of consecutive taken numbers.
 * take merges a newly taken number with the runs beside it, and release splits the run around a
 * number once its last taker leaves. This keeps smallestFree down to a look at the first run.
 */
#include "cad/TakenNumbers.h"

#include <iterator>

namespace cad {

void TakenNumbers::take(std::uint64_t number) {
    // Only the first taker changes the runs; later takers only raise the count.
    if (++m_takers[number] > 1)
        return;
    std::uint64_t first = number;
    std::uint64_t last = number;
    // A run ending just below joins it, and so does one starting just above.
    auto next = m_runs.upper_bound(number);
    if (next != m_runs.begin()) {
        auto previous = std::prev(next);
        if (previous->second + 1 == number) {
            first = previous->first;
            m_runs.erase(previous);
        }
    }
    if (next != m_runs.end() && next->first == number + 1) {
        last = next->second;
        m_runs.erase(next);
    }
    // Example: with runs {1→2, 4→6}, taking 3 joins both neighbours, leaving {1→6}.
    m_runs[first] = last;
}

void TakenNumbers::release(std::uint64_t number) {
    auto takers = m_takers.find(number);
    if (takers == m_takers.end() || --takers->second > 0)
        return;
    m_takers.erase(takers);
    // The run holding the number splits around it.
    auto run = std::prev(m_runs.upper_bound(number));
    const std::uint64_t first = run->first;
    const std::uint64_t last = run->second;
    m_runs.erase(run);
    if (first < number)
        m_runs[first] = number - 1;
    if (number < last)
        m_runs[number + 1] = last;
}

std::uint64_t TakenNumbers::smallestFree() const {
    // Example: runs {1→3, 5→5} give 4; runs {2→4} give 1, since 1 is free.
    return m_runs.empty() || m_runs.begin()->first != 1 ? 1 : m_runs.begin()->second + 1;
}

} // namespace cad
