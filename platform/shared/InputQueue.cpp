/*
 * Implements the single input queue: items go in at the back, at the front, or after the sent
 * items waiting at the front. Readers go through fill, which asks the source for more when the
 * deque is empty and reads as exhausted while a refusal waits. The reset at order 50 clears items
 * and refusal and drops the source.
 */
#include "shared/InputQueue.h"

#include "shared/HostServices.h"

#include <iterator>
#include <utility>

namespace shared {

InputQueue& InputQueue::instance() {
    // Allocated once and never deleted, so the queue is not destroyed with the other statics at
    // exit.
    static InputQueue* queue = new InputQueue;
    return *queue;
}

namespace {

[[maybe_unused]] const bool kRegistered = registerHostService({
    .name = "input queue",
    .order = 50,
    .reset =
        [] {
            InputQueue::instance().clear();
            InputQueue::instance().setSource({});
        },
    .snapshot = noSnapshot,
});

} // namespace

void InputQueue::push(InputItem item) {
    m_items.push_back(std::move(item));
}

void InputQueue::push(const std::vector<InputItem>& items) {
    m_items.insert(m_items.end(), items.begin(), items.end());
}

void InputQueue::pushFront(const std::vector<InputItem>& items) {
    m_items.insert(m_items.begin(), items.begin(), items.end());
}

void InputQueue::pushSent(std::vector<InputItem> items) {
    // An empty range is not inserted: the deque would move the items around the place onto
    // themselves, which empties them.
    if (items.empty())
        return;
    auto at = m_items.begin();
    // Skips the sent items already at the front: with [sent A, B] and new C, the queue becomes [A,
    // C, B].
    while (at != m_items.end() && at->sent)
        ++at;
    for (InputItem& item : items)
        item.sent = true;
    m_items.insert(at, std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
}

void InputQueue::refuse(int line, std::string message) {
    if (!m_refused)
        m_refused = RefusedInput{line, std::move(message)};
}

std::optional<RefusedInput> InputQueue::takeRefusal() {
    return std::exchange(m_refused, std::nullopt);
}

void InputQueue::clear() {
    m_items.clear();
    m_refused.reset();
}

bool InputQueue::fill() {
    if (m_refused)
        return false;
    // Keeps asking while the source pushes nothing but reports more to come; once it returns
    // false, whatever it pushed on that last call is still served.
    while (m_items.empty())
        if (!m_source || !m_source(*this))
            return !m_items.empty();
    return true;
}

const InputItem* InputQueue::peek() {
    return fill() ? &m_items.front() : nullptr;
}

InputItem InputQueue::pop() {
    InputItem item;
    next(item);
    return item;
}

bool InputQueue::next(InputItem& item) {
    if (!fill())
        return false;
    item = std::move(m_items.front());
    m_items.pop_front();
    return true;
}

} // namespace shared
