/*
 * Checks the process-wide input queue. Items come out first in, first out, and pushFront puts a
 * whole batch ahead in its own order. An emptied queue answers Cancel from pop, nothing from peek
 * and false from next. A queue given a source asks it again each time it runs dry, until the
 * source returns false.
 */
#include "testing/HostTest.h"

#include <string>
#include <vector>

namespace {

using shared::InputItem;
using shared::InputKind;
using shared::InputQueue;
using testsupport::HostTest;

using InputQueueTest = HostTest;

TEST_F(InputQueueTest, ItemsComeOutInOrderAndItemsPushedInFrontComeFirst) {
    InputQueue& queue = InputQueue::instance();
    queue.push(InputItem::typed("script 1"));
    queue.push(InputItem::typed("script 2"));
    // The batch keeps its order ahead of the queued items: "sent 1", then the cancel, then both
    // scripts.
    queue.pushFront({InputItem::typed("sent 1"), InputItem::cancel()});
    ASSERT_NE(queue.peek(), nullptr);
    EXPECT_EQ(queue.peek()->text, "sent 1");
    std::vector<std::string> order;
    InputItem item;
    while (queue.next(item))
        order.push_back(item.kind == InputKind::Cancel ? "cancel" : item.text);
    EXPECT_EQ(order, (std::vector<std::string>{"sent 1", "cancel", "script 1", "script 2"}));
}

TEST_F(InputQueueTest, AnExhaustedQueueAnswersCancel) {
    InputQueue& queue = InputQueue::instance();
    EXPECT_EQ(queue.peek(), nullptr);
    EXPECT_EQ(queue.pop().kind, InputKind::Cancel);
    InputItem item;
    EXPECT_FALSE(queue.next(item));
}

TEST_F(InputQueueTest, ARunDryQueueAsksItsSourceUntilTheSourceEnds) {
    InputQueue& queue = InputQueue::instance();
    // Empty batches push nothing, so the queue must ask the source again before it has an item.
    std::vector<std::vector<InputItem>> lines{{}, {InputItem::typed("a")}, {}, {InputItem::typed("b")}};
    std::size_t asked = 0;
    queue.setSource([&](InputQueue& target) {
        if (asked == lines.size())
            return false;
        target.push(lines[asked++]);
        return true;
    });
    EXPECT_EQ(queue.pop().text, "a");
    EXPECT_EQ(queue.pop().text, "b");
    // Once the source has run out and returned false, pop falls back to Cancel. All four batches
    // were asked for.
    EXPECT_EQ(queue.pop().kind, InputKind::Cancel);
    EXPECT_EQ(asked, lines.size());
}

} // namespace
