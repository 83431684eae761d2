/*
 * Keeps one process-wide set of UI state: a FIFO of posted messages, a list of window timers and a
 * manual millisecond clock. postMessage appends to the queue. pumpMessages first posts WM_TIMER
 * for timers already due, then drains the queue through dispatchMessage. advanceTime moves the
 * clock from one due time to the next and pumps at each, so every WM_TIMER is handled after
 * whatever was posted before it. Window destruction clears a window's timers and queued messages
 * through stopTimers and dropMessagesFor.
 */
#include "ui/MessageQueue.h"

#include "shared/HostServices.h"
#include "ui/Window.h"
#include "ui/frame/MessageFilters.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace ui {

namespace {

// `due` is the absolute clock time of the next tick. `period` is at least 1, because startTimer
// clamps it, so postDueTimers never divides by zero.
struct Timer {
    Window* window = nullptr;
    unsigned id = 0;
    unsigned period = 0;
    unsigned long due = 0;
};

struct Thread {
    std::deque<Message> queue;
    std::vector<Timer> timers;
    unsigned long clock = 0;
};

Thread& thread() {
    // Heap-allocated and never deleted, so the state can still be used while static objects are
    // being destroyed.
    static auto* state = new Thread;
    return *state;
}

// A null window matches every window, and first == last == 0 matches every id; otherwise the range
// is inclusive, e.g. WmMouseMove..WmMouseWheel takes 0x0200 through 0x020A.
bool matches(const Message& message, const Window* window, unsigned first, unsigned last) {
    if (window && message.window != window)
        return false;
    return (first == 0 && last == 0) || (message.id >= first && message.id <= last);
}

// Posts WM_TIMER for every timer due by now, once each, and schedules its next time.
void postDueTimers() {
    Thread& state = thread();
    for (Timer& timer : state.timers) {
        if (timer.due > state.clock)
            continue;
        postMessage({timer.window, WmTimer, timer.id, 0});
        // A late timer ticks once and skips what it missed. With due 100, period 30 and clock 175,
        // missed is 75/30 = 2, so due becomes 100 + 3*30 = 190, the first time after 175.
        const unsigned long missed = (state.clock - timer.due) / timer.period;
        timer.due += (missed + 1) * timer.period;
    }
}

} // namespace

void postMessage(const Message& message) {
    thread().queue.push_back(message);
}

bool peekMessage(Message& message, const Window* window, unsigned first, unsigned last, bool remove) {
    std::deque<Message>& queue = thread().queue;
    const auto found =
        std::ranges::find_if(queue, [&](const Message& m) { return matches(m, window, first, last); });
    if (found == queue.end())
        return false;
    message = *found;
    if (remove)
        queue.erase(found);
    return true;
}

// The second liveness check is needed because a filter or a pre-translation may have destroyed the
// target window.
bool dispatchMessage(Message& message) {
    // A window destroyed (and perhaps deleted) by an earlier message is never touched.
    if (!isWindow(message.window))
        return false;
    // Modules' filters see the message first; one that handles it ends it here.
    if (filterMessage(message))
        return false;
    for (Window* window = message.window; isWindow(window); window = window->parent())
        if (window->preTranslateMessage(message))
            return false;
    if (!isWindow(message.window))
        return false;
    message.window->sendMessage(message.id, message.wParam, message.lParam);
    return true;
}

// Messages posted while dispatching join the same drain, so a handler that always reposts keeps
// this loop running. Timers are only looked at once, before the drain.
void pumpMessages() {
    postDueTimers();
    std::deque<Message>& queue = thread().queue;
    while (!queue.empty()) {
        Message message = queue.front();
        queue.pop_front();
        dispatchMessage(message);
    }
}

void dropMessagesFor(const Window* window) {
    std::erase_if(thread().queue, [window](const Message& m) { return m.window == window; });
}

unsigned long tickCount() {
    return thread().clock;
}

// For example, with clock 0 and one 50 ms timer, advanceTime(120) pumps at 50 and at 100, then at
// 120. std::max keeps the clock from going back when a timer is already overdue after sleep. Each
// pump moves that timer's due time past the clock, so the loop always ends.
void advanceTime(unsigned milliseconds) {
    Thread& state = thread();
    const unsigned long end = state.clock + milliseconds;
    for (;;) {
        const auto next = std::ranges::min_element(state.timers, {}, &Timer::due);
        if (next == state.timers.end() || next->due > end)
            break;
        state.clock = std::max(state.clock, next->due);
        pumpMessages();
    }
    state.clock = end;
    pumpMessages();
}

void sleep(unsigned milliseconds) {
    thread().clock += milliseconds;
}

// Starting an existing window/id pair replaces it. A period of 0 ms becomes 1 ms, and the first
// tick is one period from now.
void startTimer(Window* window, unsigned timerId, unsigned milliseconds) {
    stopTimer(window, timerId);
    const unsigned period = std::max(1u, milliseconds);
    thread().timers.push_back({window, timerId, period, thread().clock + period});
}

// This also drops any WM_TIMER of that id still queued, so no tick arrives after the kill. It
// returns true only when a timer existed.
bool stopTimer(const Window* window, unsigned timerId) {
    std::vector<Timer>& timers = thread().timers;
    const auto removed =
        std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == timerId; });
    std::erase_if(thread().queue, [&](const Message& m) {
        return m.window == window && m.id == WmTimer && m.wParam == timerId;
    });
    return removed > 0;
}

// WM_TIMER messages already queued stay here; destroyWindow removes them right after with
// dropMessagesFor.
void stopTimers(const Window* window) {
    std::erase_if(thread().timers, [window](const Timer& t) { return t.window == window; });
}

namespace {

// Messages nobody took are dropped; timers go with their windows and the clock runs on.
[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "messages waiting",
    .order = 108,
    .reset = [] { thread().queue.clear(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

} // namespace ui
