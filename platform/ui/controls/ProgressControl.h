#pragma once
// A progress bar (the dialog kind "msctls_progress32"): a range, a position kept inside it and a
// step. A step past the upper end starts over at the lower end (a step below the lower end at the
// upper end), as the host's bar does; every other move stops at the ends. The user does nothing
// with it.

#include "ui/controls/Control.h"

namespace ui {

inline constexpr const char* kProgressKind = "msctls_progress32";

class ProgressControl : public Control {
public:
    using Control::Control;

    // The range, lower to upper (0 to 100 at first); a range whose upper end is not above its
    // lower end is refused. The position moves into the new range.
    bool setRange(int lower, int upper);
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }
    // Each returns the position before the move.
    int setPos(int position);
    int offsetPos(int offset);
    int stepIt();
    int pos() const { return m_position; }
    // The step of stepIt (10 at first); returns the step before.
    int setStep(int step);
    int step() const { return m_step; }

private:
    int clamped(long long position) const;

    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    int m_step = 10;
};

} // namespace ui
