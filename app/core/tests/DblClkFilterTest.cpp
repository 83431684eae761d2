// The double-click filter: a left double-click in the drawing view on a drawing frame runs the frame
// attribute editor, on a count frame the count-frame editor, each with the current document locked
// for write; everything else, a frame whose editor is not given and a lock the document refuses pass
// the click on to the host. No selection set stays open, whichever way the filter leaves.

#include "VossikFixture.h"

#include "app/core/DblClkFilter.h"
#include "app/core/EntityTags.h"

#include "toolkit/CXData.h"

#include "cad/entities/Line.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/selection/SelectionSets.h"
#include "ui/controls/Cursor.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/MessageFilters.h"

#include <string>
#include <vector>

namespace {

struct EditorCall {
    std::string editor;
    cad::ObjectId entity;
    cad::DocLockMode lock = cad::DocLockMode::None;
    bool operator==(const EditorCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EditorCall& call) {
    return out << call.editor << " on " << call.entity.handle().text() << " locked "
               << static_cast<int>(call.lock);
}

std::vector<EditorCall> calls;

void record(const std::string& editor, cad::ObjectId entity) {
    calls.push_back({editor, entity, cad::DocumentManager::instance().currentDocument()->lockMode()});
}

void recordFrameEditor(cad::ObjectId frame) {
    record("frame", frame);
}

void recordCountFrameEditor(cad::ObjectId frame) {
    record("count frame", frame);
}

class DoubleClicks : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        calls.clear();
        newDrawingWith({});
        loadVossik();
        DblClkEditors() = {.drawingFrame = &recordFrameEditor, .countFrame = &recordCountFrameEditor};
    }

    // A line from (0, y) to (10, y) carrying the tags, each application with the text "1" except
    // "KQXTYPE", which takes the type given.
    cad::ObjectId taggedLine(double y, const std::string& type, bool countFrame) {
        const cad::ObjectId line = testsupport::addEntity(*cad::DocumentManager::instance().workingDatabase(),
                                                          new cad::Line({0, y, 0}, {10, y, 0}));
        if (!type.empty())
            SetTypeTag(line, type);
        if (countFrame)
            CXData::SetXData(line, kCountFrameTag, "1");
        return line;
    }

    // The user double-clicks at the world point in the window (the drawing view unless another is
    // named), as the host offers it to the modules' filters; true when a filter handled it.
    static bool doubleClick(const geom::Point3d& world, ui::Window* window = nullptr,
                            unsigned message = ui::WmLButtonDblClk) {
        ui::Window* view = cad::currentDrawingView();
        ui::Point pixel;
        EXPECT_TRUE(cad::worldToPixel(world, pixel));
        ui::setCursorPos(view->clientToScreen(pixel));
        ui::Message sent{window ? window : view, message, ui::MkLButton, ui::lParamFromPoint(pixel)};
        return ui::filterMessage(sent);
    }
};

struct ClickCase {
    const char* name;
    const char* type; // "KQXTYPE" of the line clicked
    bool countFrame;  // "KQXCOUNT" on it
    const char* editor;
};

class ClickedEntity : public DoubleClicks, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickedEntity, RunsTheEditorOfItsFrameKindOrPassesTheClickOn) {
    const ClickCase& c = GetParam();
    const cad::ObjectId line = taggedLine(0, c.type, c.countFrame);
    const bool handled = doubleClick({5, 0, 0});
    if (*c.editor == '\0') {
        EXPECT_FALSE(handled);
        EXPECT_TRUE(calls.empty());
        return;
    }
    EXPECT_TRUE(handled);
    EXPECT_EQ(calls, (std::vector<EditorCall>{{c.editor, line, cad::DocLockMode::Write}}));
    EXPECT_EQ(cad::DocumentManager::instance().currentDocument()->lockMode(), cad::DocLockMode::None)
        << "the lock is given back";
}

INSTANTIATE_TEST_SUITE_P(Entities, ClickedEntity,
                         ::testing::Values(ClickCase{"DrawingFrame", "100", false, "frame"},
                                           ClickCase{"DrawingFrameThatCounts", "100", true, "frame"},
                                           ClickCase{"CountFrame", "", true, "count frame"},
                                           ClickCase{"OtherType", "200", false, ""},
                                           ClickCase{"PlainLine", "", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleClicks, OnNothingInAnotherWindowOrAnotherMessagePassOn) {
    taggedLine(0, "100", true);
    EXPECT_FALSE(doubleClick({5, 5, 0})) << "nothing under the aperture";
    EXPECT_FALSE(doubleClick({5, 0, 0}, &ui::mainFrame())) << "not the drawing view";
    EXPECT_FALSE(doubleClick({5, 0, 0}, nullptr, ui::WmLButtonDown)) << "a single click";
    EXPECT_TRUE(calls.empty());
}

TEST_F(DoubleClicks, AFrameWhoseEditorIsNotGivenPassesTheClickOn) {
    DblClkEditors().drawingFrame = nullptr;
    taggedLine(0, "100", true);
    EXPECT_FALSE(doubleClick({5, 0, 0}));
    EXPECT_TRUE(calls.empty()) << "the count-frame editor does not stand in";
}

TEST_F(DoubleClicks, ALockTheDocumentRefusesRunsNoEditorAndPassesTheClickOn) {
    taggedLine(0, "100", false);
    cad::Document* document = cad::DocumentManager::instance().currentDocument();
    ASSERT_EQ(document->lock(cad::DocLockMode::ExclusiveWrite), cad::Status::Ok);
    EXPECT_FALSE(doubleClick({5, 0, 0}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(document->unlock(), cad::Status::Ok);
    EXPECT_EQ(document->lockMode(), cad::DocLockMode::None) << "no lock of the filter's is left";
}

TEST_F(DoubleClicks, LeaveNoSelectionSetOpenHandledOrNot) {
    taggedLine(0, "100", false);
    taggedLine(3, "", false);
    const int open = cad::SelectionSets::instance().openCount();
    // More clicks than the host lets selection sets be open at once.
    for (int click = 0; click < 200; ++click) {
        ASSERT_TRUE(doubleClick({5, 0, 0})) << "click " << click;
        ASSERT_FALSE(doubleClick({5, 3, 0})) << "click " << click;
    }
    EXPECT_EQ(calls.size(), 200u);
    EXPECT_EQ(cad::SelectionSets::instance().openCount(), open);
}

TEST_F(DoubleClicks, StartUpAddsTheFilterOnceAndShutDownTakesItOut) {
    EXPECT_EQ(ui::messageFilters(), std::vector<ui::MessageFilter>{&DblClkFilter});
    RegisterDblClkFilter();
    EXPECT_EQ(ui::messageFilters().size(), 1u);
    unloadVossik();
    EXPECT_TRUE(ui::messageFilters().empty());
    EXPECT_EQ(shared::CommandLine::instance().transcript().find("Windows Msg hook"), std::string::npos);
}

} // namespace
