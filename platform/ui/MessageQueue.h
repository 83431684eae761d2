#pragma once
// The user-interface thread's message queue and clock. Posted messages wait here until the queue is
// pumped; the clock is a manual one that only moves when told, so timers fire exactly when a test or
// a script lets time pass.

#include "ui/Message.h"

namespace ui {

void postMessage(const Message& message);
// The first queued message for `window` (any window when null) with an id from `first` to `last`
// (any id when both are 0); removed from the queue when `remove` is set.
bool peekMessage(Message& message, const Window* window, unsigned first, unsigned last, bool remove);
// Dispatches queued messages, in order, until the queue is empty.
void pumpMessages();
// Offers the message to the modules' filters (ui/frame/MessageFilters.h), then to the
// pre-translation of its window and the window's ancestors, innermost first, and sends it to its
// window unless one of them handled or swallowed it; true when it was sent.
bool dispatchMessage(Message& message);
// Forgets everything queued for a window that is being destroyed.
void dropMessagesFor(const Window* window);

// The user-interface clock in milliseconds since start.
unsigned long tickCount();
// Lets time pass: every timer that falls due fires at its time, each WM_TIMER dispatched with
// whatever was posted before it; the queue is pumped at the end.
void advanceTime(unsigned milliseconds);
// Lets time pass without the thread handling anything (the host's sleep): timers that fall due
// fire at the next advanceTime or pump, once each.
void sleep(unsigned milliseconds);

// Timers of windows (used by Window::setTimer and killTimer).
void startTimer(Window* window, unsigned timerId, unsigned milliseconds);
bool stopTimer(const Window* window, unsigned timerId);
void stopTimers(const Window* window);

} // namespace ui
