/*
 * Keeps a progress bar's range, position and step. setRange, setPos and offsetPos pin the position
 * at the nearer end through clamped, while stepIt wraps to the opposite end. The lambda below
 * registers the kind during static initialisation, so a dialog that names it builds a deferred
 * ProgressControl.
 */
#include "ui/controls/ProgressControl.h"

#include "ui/dialog/ControlKinds.h"

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Dialog descriptions that name the kind get the bar itself.
[[maybe_unused]] const bool kRegistered = [] {
    registerControlKind(kProgressKind, [] { return std::make_unique<ProgressControl>(Window::Deferred{}); });
    return true;
}();

} // namespace

int ProgressControl::clamped(long long position) const {
    // Clamping in long long lets offsetPos pass a sum beyond int; with the range 0..100, position
    // 95 plus offset 10 gives 105, which becomes 100.
    return static_cast<int>(std::clamp<long long>(position, m_lower, m_upper));
}

bool ProgressControl::setRange(int lower, int upper) {
    if (upper <= lower)
        return false;
    m_lower = lower;
    m_upper = upper;
    m_position = clamped(m_position);
    return true;
}

int ProgressControl::setPos(int position) {
    return std::exchange(m_position, clamped(position));
}

int ProgressControl::offsetPos(int offset) {
    return setPos(clamped(static_cast<long long>(m_position) + offset));
}

int ProgressControl::stepIt() {
    const long long next = static_cast<long long>(m_position) + m_step;
    // With the range 0..100 and step 10, position 95 gives next 105, so the position becomes 0;
    // step -10 from 5 gives -5, so it becomes 100.
    const int wrapped = next > m_upper ? m_lower : next < m_lower ? m_upper : static_cast<int>(next);
    return std::exchange(m_position, wrapped);
}

int ProgressControl::setStep(int step) {
    return std::exchange(m_step, step);
}

} // namespace ui
