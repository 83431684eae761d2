/*
 * Tests message boxes answered from the shared input stream. A box takes a matching button click
 * or a cancel from the front of the queue. When the stream is empty, or its front item does not
 * answer the box, the box falls back to a default answer and leaves that item queued. Each box is
 * recorded with its text, caption, buttons, icon and answer, and is also written to the
 * command-line transcript. The fixture clears the queue, the transcript and the record, so each
 * test sees only its own boxes.
 */
#include "ui/MessageBox.h"

#include "shared/CommandLine.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

namespace {

using testsupport::feed;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        shared::InputQueue::instance().clear();
        shared::CommandLine::instance().clear();
        ui::clearShownMessageBoxes();
    }
    void TearDown() override { shared::InputQueue::instance().clear(); }
};

struct AnswerCase {
    const char* script; // the stream's items when the box is shown
    ui::Buttons buttons;
    ui::Answer answer;
    // Whether showing the box removed the front item from the stream.
    bool itemTaken;
};

TEST_F(MessageBoxTest, AnswersFromTheStream) {
    // Buttons match by name in any letter case or by numeric id, with 2 for Cancel. With no answer
    // the default is Cancel, else No, else Ok.
    const AnswerCase cases[] = {
        {"@dlg yes click\n", ui::Buttons::YesNo, ui::Answer::Yes, true},
        {"@dlg NO click\n", ui::Buttons::YesNoCancel, ui::Answer::No, true},
        {"@dlg 2 click\n", ui::Buttons::OkCancel, ui::Answer::Cancel, true},
        {"@dlg ok click\n", ui::Buttons::Ok, ui::Answer::Ok, true},
        // Escape: Cancel where there is one, else the declining button.
        {"*cancel*\n", ui::Buttons::YesNoCancel, ui::Answer::Cancel, true},
        {"*cancel*\n", ui::Buttons::YesNo, ui::Answer::No, true},
        {"*cancel*\n", ui::Buttons::Ok, ui::Answer::Ok, true},
        // An exhausted stream.
        {"", ui::Buttons::OkCancel, ui::Answer::Cancel, false},
        {"", ui::Buttons::Ok, ui::Answer::Ok, false},
        {"", ui::Buttons::YesNo, ui::Answer::No, false},
        // Items that do not answer this box stay in the stream.
        {"@dlg yes click\n", ui::Buttons::OkCancel, ui::Answer::Cancel, false},
        {"@dlg yes check 1\n", ui::Buttons::YesNo, ui::Answer::No, false},
        {"KQCRTK\n", ui::Buttons::OkCancel, ui::Answer::Cancel, false},
        {"(new)\n", ui::Buttons::YesNoCancel, ui::Answer::Cancel, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.script);
        shared::InputQueue::instance().clear();
        feed(c.script);
        EXPECT_EQ(ui::messageBox("text", "caption", c.buttons), c.answer);
        // An empty script leaves nothing queued, whatever the box did.
        EXPECT_EQ(shared::InputQueue::instance().peek() == nullptr, c.itemTaken || !*c.script);
    }
}

TEST_F(MessageBoxTest, TakesAnswersInOrderAndRecordsEveryBox) {
    feed("@dlg yes click\n@dlg cancel click\n");
    EXPECT_EQ(ui::messageBox("删除图层?", "提示", ui::Buttons::YesNo, ui::Icon::Question), ui::Answer::Yes);
    EXPECT_EQ(ui::messageBox("保存失败", {}, ui::Buttons::OkCancel, ui::Icon::Error), ui::Answer::Cancel);
    // Nothing is left queued for the third box, so it takes Ok, its only button.
    EXPECT_EQ(ui::messageBox("完成"), ui::Answer::Ok);

    const std::vector<ui::ShownMessageBox>& shown = ui::shownMessageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "删除图层?");
    EXPECT_EQ(shown[0].caption, "提示");
    EXPECT_EQ(shown[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(shown[0].icon, ui::Icon::Question);
    EXPECT_EQ(shown[0].answer, ui::Answer::Yes);
    EXPECT_EQ(shown[1].text, "保存失败");
    EXPECT_EQ(shown[1].answer, ui::Answer::Cancel);
    // Without arguments a box gets Ok as its only button and no icon.
    EXPECT_EQ(shown[2].buttons, ui::Buttons::Ok);
    EXPECT_EQ(shown[2].icon, ui::Icon::None);

    ui::clearShownMessageBoxes();
    EXPECT_TRUE(ui::shownMessageBoxes().empty());
}

TEST_F(MessageBoxTest, TheTranscriptShowsEachBoxAndTheAnswerItGot) {
    feed("@dlg yes click\n");
    ui::messageBox("删除图层\"A\"?\n不可撤销", "提示", ui::Buttons::YesNo);
    ui::messageBox("你没有选择对应的打印对象");
    // Quotes and the newline in the text are escaped in the transcript, and a box with no caption
    // shows an empty caption.
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\n[message box \"提示\": \"删除图层\\\"A\\\"?\\n不可撤销\"]\n[message box answered yes]"
              "\n[message box \"\": \"你没有选择对应的打印对象\"]\n[message box answered ok]");
}

TEST_F(MessageBoxTest, TheUserLooksAtTheBoxBeforeAnsweringIt) {
    // The whole box, then one button; a look at a button the box lacks is no answer and stays.
    feed("@dlg * show\n@dlg no show\n@dlg no click\n");
    // The two show items are logged as looks, not answers; the click on no then answers the box.
    EXPECT_EQ(ui::messageBox("保存?", "提示", ui::Buttons::YesNoCancel), ui::Answer::No);
    feed("@dlg yes show\n");
    // "yes show" names a button the Ok box lacks, so the item stays queued and the box takes its
    // default.
    EXPECT_EQ(ui::messageBox("完成"), ui::Answer::Ok);
    ASSERT_NE(shared::InputQueue::instance().peek(), nullptr);
    // A look at the whole box lists its text and each button with its id: yes 6, no 7, cancel 2.
    EXPECT_EQ(
        shared::CommandLine::instance().transcript(),
        "\n[message box \"提示\": \"保存?\"]"
        "\n[message box \"提示\"]\ntext \"保存?\"\n6 button \"yes\"\n7 button \"no\"\n2 button \"cancel\"\n"
        "[end message box]"
        "\n[message box \"提示\"]\n7 button \"no\"\n[end message box]"
        "\n[message box answered no]"
        "\n[message box \"\": \"完成\"]\n[message box answered ok]");
}

TEST_F(MessageBoxTest, AsksTheStreamsSourceWhenItRunsDry) {
    int asked = 0;
    // The source is called when the queue is empty. It refills the queue the first time and
    // returns false after that, so the box answers from the refill.
    shared::InputQueue::instance().setSource([&asked](shared::InputQueue& queue) {
        if (asked++ > 0)
            return false;
        queue.push(shared::parseScript("@dlg no click\n").items);
        return true;
    });
    EXPECT_EQ(ui::messageBox("继续?", {}, ui::Buttons::YesNo), ui::Answer::No);
    // Removing the source keeps it from reaching later tests.
    shared::InputQueue::instance().setSource(nullptr);
}

} // namespace
