// A script points at the drawing as a user's mouse would. Double-click: the entity under the
// aperture is opened for read and handed to the double-click extension its class (or a parent
// class) carries, with the pick point; the extension closes it, and an entity it leaves open is
// reported and closed. Right-click: the object context menu added to the class the pick-first set
// shares gives its menu, and the item chosen by its text reaches the context's command handler.

#include "EditorTestSupport.h"
#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "hostapp/display/DisplayRequests.h"
#include "hostapp/editor/DoubleClickEdit.h"
#include "hostapp/editor/DrawingViews.h"
#include "hostapp/editor/ObjectContextMenu.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/editor/ViewZoom.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/HostLoop.h"
#include "shared/CommandLine.h"
#include "shared/ScriptParser.h"
#include "ui/controls/Cursor.h"
#include "ui/frame/MessageFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using namespace cad;

// A line class a module would edit by double-click, and one derived from it.
class EditedLine : public Line {
    CAD_RX_DECLARE(EditedLine)
public:
    EditedLine() = default;
    EditedLine(const geom::Point3d& start, const geom::Point3d& end) : Line(start, end) {}
};
CAD_RX_DEFINE(EditedLine, Line, "EDITEDLINE")

class DerivedEditedLine : public EditedLine {
    CAD_RX_DECLARE(DerivedEditedLine)
public:
    using EditedLine::EditedLine;
};
CAD_RX_DEFINE(DerivedEditedLine, EditedLine, "DERIVEDEDITEDLINE")

// A class a module declares, derived from one with an extension, but never registers: its objects
// have no run-time class.
class UnregisteredEditedLine : public EditedLine {
    CAD_RX_DECLARE(UnregisteredEditedLine)
public:
    using EditedLine::EditedLine;
};
CAD_RX_DEFINE(UnregisteredEditedLine, EditedLine, "UNREGISTEREDEDITEDLINE")

namespace {

// What the extension saw: "start <class> <x>,<y> <open state>", then "finish".
std::vector<std::string> g_calls;
// Set by a test: the extension leaves the entity open for write.
bool g_leaveOpen = false;
// Set by a test: the extension edits as a module's does outside a command: locks the document,
// writes the entity, then unlocks, clears the pick-first set and brings the screen up to date.
bool g_editAsModule = false;
// Set by a test: the extension and the context's command handler throw, the entity open for write.
bool g_throw = false;

class EditedLineEdit : public DoubleClickEdit {
public:
    void startEdit(Entity* entity, geom::Point3d pick) override {
        const std::string state = entity->isWriteEnabled()  ? "write"
                                  : entity->isReadEnabled() ? "read"
                                                            : "closed";
        g_calls.push_back("start " + entity->isA()->name() + " " + std::to_string(int(pick.x)) + "," +
                          std::to_string(int(pick.y)) + " " + state);
        if (g_leaveOpen || g_throw) {
            ASSERT_EQ(entity->upgradeOpen(), Status::Ok);
            if (g_throw)
                throw std::runtime_error("broken");
            return;
        }
        if (g_editAsModule) {
            DocumentManager& documents = DocumentManager::instance();
            ASSERT_EQ(documents.lockDocument(nullptr, DocLockMode::Write, "EDITLINE", "EDITLINE"),
                      Status::Ok);
            ASSERT_EQ(entity->upgradeOpen(), Status::Ok);
            static_cast<Line*>(entity)->setEndPoint(pick);
            entity->close();
            ASSERT_EQ(documents.unlockDocument(documents.currentDocument()), Status::Ok);
            SelectionSets::instance().setPickFirst({});
            flushGraphics();
            updateDisplay();
            return;
        }
        entity->close();
    }
    void finishEdit() override { g_calls.push_back("finish"); }
};

// The context menu of edited lines; records what it was asked and told.
class EditedLineMenu : public UIContext {
public:
    EditedLineMenu() {
        ui::Menu more;
        more.appendItem(ui::MfChecked, 201, "&Renumber");
        more.appendItem(ui::MfSeparator);
        more.appendItem(ui::MfString, 202, "Hide");
        m_menu.appendItem(ui::MfString, 101, "&Show");
        m_menu.appendItem(ui::MfGrayed, 102, "Count");
        m_menu.appendPopup("More", more);
    }
    ui::Menu* getMenuContext(const RxClass* cls, const ObjectIdArray& selection) override {
        g_calls.push_back("menu " + cls->name() + " " + std::to_string(selection.size()));
        return &m_menu;
    }
    void onUpdateMenu() override { g_calls.push_back("update"); }
    void onCommand(unsigned id) override {
        if (g_throw)
            throw std::runtime_error("broken");
        g_calls.push_back("command " + std::to_string(id));
    }
    void onEndMenu() override { g_calls.push_back("end"); }

private:
    ui::Menu m_menu;
};

class PointerDirectivesTest : public testsupport::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_EQ(EditedLine::rxInit(), Status::Ok);
        ASSERT_EQ(DerivedEditedLine::rxInit(), Status::Ok);
        EditedLine::desc()->addX(DoubleClickEdit::desc(), &m_extension);
        ASSERT_TRUE(addObjectContextMenu(EditedLine::desc(), &m_menu, "EDITEDAPP"));
        g_calls.clear();
        g_leaveOpen = false;
        g_editAsModule = false;
        g_throw = false;
        clearDisplayRequests();
        Database& db = *DocumentManager::instance().newDocument()->database();
        edited = testsupport::addEntity(db, new EditedLine({0, 0, 0}, {10, 0, 0}));
        derived = testsupport::addEntity(db, new DerivedEditedLine({0, 20, 0}, {10, 20, 0}));
        plain = testsupport::addEntity(db, new Line({0, 40, 0}, {10, 40, 0}));
    }
    void TearDown() override {
        EditedLine::desc()->delX(DoubleClickEdit::desc());
        EXPECT_TRUE(removeObjectContextMenu(EditedLine::desc(), &m_menu));
        EditorTest::TearDown();
        DerivedEditedLine::rxUninit();
        EditedLine::rxUninit();
    }
    // Zooms out so that the screen shows every line, each pick still reaching one drawing unit.
    static void showAllLines() { ASSERT_EQ(zoomWindow({-10, -10, 0}, {20, 70, 0}), Status::Ok); }
    // Runs the script; the failure message, or "" when it ran to its end.
    std::string run(const std::string& script) {
        const shared::ParsedScript parsed = shared::parseScript(script);
        EXPECT_FALSE(parsed.error);
        shared::InputQueue::instance().push(parsed.items);
        const std::optional<HostFailure> failure = HostLoop().run();
        return failure ? failure->message : "";
    }
    EditedLineEdit m_extension;
    EditedLineMenu m_menu;
    ObjectId edited, derived, plain;
};

struct DoubleClickCase {
    const char* script;
    std::vector<std::string> calls;
};

TEST(DoubleClickProtocolTest, IsOneOfThePlatformsOwnClassesBeforeAnyModuleLoads) {
    const RxClass* protocol = ClassRegistry::instance().find("DoubleClickEdit");
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(protocol, DoubleClickEdit::desc());
    EXPECT_TRUE(protocol->isBuiltIn());
}

TEST_F(PointerDirectivesTest, TheExtensionOfTheEntityUnderTheApertureGetsItOpenForReadWithThePickPoint) {
    showAllLines();
    const DoubleClickCase cases[] = {
        {"(dblclick 4,0.5)", {"start EditedLine 4,0 read", "finish"}},
        {"(dblclick 7,20)", {"start DerivedEditedLine 7,20 read", "finish"}}, // through the parent class
        {"(dblclick 5,40)", {}},                                              // a class without one
        {"(dblclick 5,30)", {}},                                              // nothing under the aperture
    };
    for (const DoubleClickCase& c : cases) {
        g_calls.clear();
        EXPECT_EQ(run(c.script), "") << c.script;
        EXPECT_EQ(g_calls, c.calls) << c.script;
        for (ObjectId id : {edited, derived, plain}) {
            Entity* entity = nullptr;
            ASSERT_EQ(Database::openObject(entity, id, OpenMode::ForWrite), Status::Ok) << c.script;
            entity->close();
        }
    }
}

// A double-click reaches as far as the pixel it lands on and the pick box around it cover: zoomed
// out to ten drawing units a pixel, the line 8 units off is under a pick box of 3 pixels, not under
// one of none; in a new drawing's view (a hundredth of a unit a pixel) the typed point's aperture
// of one unit still holds.
TEST_F(PointerDirectivesTest, ADoubleClickReachesOverItsPixelAndThePickBoxAtTheViewsScale) {
    struct Case {
        const char* name;
        bool zoomedOut;
        short pickBox;
        const char* script;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"ZoomedOutPickBox3", true, 3, "(dblclick 4,8)", {"start EditedLine 4,8 read", "finish"}},
        {"ZoomedOutPickBox3Beyond", true, 3, "(dblclick 4,-38)", {}},
        {"ZoomedOutPickBox0", true, 0, "(dblclick 4,8)", {}},
        {"NewViewFar", false, 3, "(dblclick 4,8)", {}},
        {"NewViewWithinAUnit", false, 0, "(dblclick 4,0.5)", {"start EditedLine 4,0 read", "finish"}},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        if (c.zoomedOut) {
            ASSERT_EQ(zoomWindow({-8000, -4500, 0}, {8000, 4500, 0}), Status::Ok) << c.name;
        }
        ResBuf pickBox;
        pickBox.restype = RTSHORT;
        pickBox.resval.rint = c.pickBox;
        ASSERT_EQ(SysVarTable::instance().setVar("PICKBOX", &pickBox), RTNORM) << c.name;
        EXPECT_EQ(run(c.script), "") << c.name;
        EXPECT_EQ(g_calls, c.calls) << c.name;
        if (c.zoomedOut) {
            ASSERT_EQ(zoomPrevious(), Status::Ok) << c.name;
        }
    }
}

// Without a run-time class it has no extension either, whatever its C++ parent has: it is left
// alone, closed again, as an entity no extension edits.
TEST_F(PointerDirectivesTest, AnEntityOfAClassNoOneRegisteredIsOneNoExtensionEdits) {
    ASSERT_EQ(UnregisteredEditedLine::desc(), nullptr);
    Database& db = *DocumentManager::instance().workingDatabase();
    const ObjectId unregistered =
        testsupport::addEntity(db, new UnregisteredEditedLine({0, 60, 0}, {10, 60, 0}));
    EXPECT_EQ(runDoubleClickEdit(unregistered, {5, 60, 0}), DoubleClickResult::NoExtension);
    EXPECT_EQ(runDoubleClickEdit(plain, {5, 40, 0}), DoubleClickResult::NoExtension);
    showAllLines();
    EXPECT_EQ(run("(dblclick 5,60)"), "");
    EXPECT_TRUE(g_calls.empty());
    DbObject* object = nullptr;
    ASSERT_EQ(Database::openObject(object, unregistered, OpenMode::ForWrite), Status::Ok);
    object->close();
}

TEST_F(PointerDirectivesTest, AnEntityTheExtensionLeavesOpenIsReportedAndClosed) {
    g_leaveOpen = true;
    EXPECT_EQ(doubleClickAt(*DocumentManager::instance().workingDatabase(), {5, 0, 0}),
              DoubleClickResult::LeftOpen);
    EXPECT_NE(shared::CommandLine::instance().transcript().find("left the entity open"), std::string::npos);
    Entity* entity = nullptr;
    ASSERT_EQ(Database::openObject(entity, edited, OpenMode::ForWrite), Status::Ok);
    entity->close();
}

TEST_F(PointerDirectivesTest, AnExtensionLocksWritesAndRefreshesOutsideACommand) {
    g_editAsModule = true;
    EXPECT_EQ(run("(select 5,20)\n(dblclick 6,0.5)"), "");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start EditedLine 6,0 read", "finish"}));
    ObjectPtr<Line> line(edited, OpenMode::ForRead);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->endPoint(), (geom::Point3d{6, 0.5, 0}));
    EXPECT_EQ(DocumentManager::instance().currentDocument()->lockMode(), DocLockMode::None);
    EXPECT_TRUE(SelectionSets::instance().pickFirst().empty());
    EXPECT_EQ(displayRequests(), (std::vector<std::string>{"flushGraphics", "updateDisplay"}));
}

TEST_F(PointerDirectivesTest, AnEditOrAHandlerThatThrowsStopsTheScriptWithTheEntityClosed) {
    g_throw = true;
    EXPECT_EQ(run("(dblclick 5,0)\n(new)"), "the double-click edit failed: broken");
    Entity* entity = nullptr;
    ASSERT_EQ(Database::openObject(entity, edited, OpenMode::ForWrite), Status::Ok);
    entity->close();
    shared::InputQueue::instance().clear();
    EXPECT_EQ(run("(select 5,0)\n(rightclick Show)"), "the context menu's command failed: broken");
}

TEST_F(PointerDirectivesTest, ADoubleClickNeedsADrawingAndAPoint) {
    EXPECT_NE(run("(dblclick here)"), "");
    DocumentManager::instance().closeDocument(DocumentManager::instance().currentDocument());
    EXPECT_NE(run("(dblclick 5,0)"), "");
    EXPECT_TRUE(g_calls.empty());
}

// What the message filter saw of a double-click: the message, whether its window is a drawing
// view, and the drawing point of its pixel.
std::vector<std::string> g_filtered;
// Set by a test: the filter handles the double-clicks it sees.
bool g_filterHandles = false;

bool doubleClickFilter(ui::Message* message) {
    if (message->id != ui::WmLButtonDblClk)
        return false;
    const ui::Point pixel = ui::pointFromLParam(message->lParam);
    geom::Point3d world;
    pixelToWorld(pixel, world);
    g_filtered.push_back(std::string(isDrawingView(message->window) ? "view" : "other") + " " +
                         std::to_string(pixel.x) + "," + std::to_string(pixel.y) + " at " +
                         std::to_string(int(std::lround(world.x))) + "," +
                         std::to_string(int(std::lround(world.y))));
    return g_filterHandles;
}

// A user double-clicks only what the screen shows. A point off the current view (a new drawing's:
// centre 6,4.5, height 9, 16 wide) fails the line, naming that view and the window zoom that
// centres it on the point, and nothing is clicked; the view's edges show, and after that zoom the
// point shows in the middle of the screen.
TEST_F(PointerDirectivesTest, ADoubleClickOffTheScreenFailsNamingTheViewAndTheZoomThatShowsIt) {
    const struct {
        const char* script;
        const char* failure; // "" when the script runs to its end
        std::vector<std::string> filtered;
    } cases[] = {
        {"(dblclick 30,0)",
         "(dblclick 30,0) clicks off the screen, whose view has centre 6,4.5 and height 9: zoom to the point "
         "first (ZOOM, then the corners 22,-4.5 and 38,4.5)",
         {}},
        {"(dblclick 6,-0.1)",
         "(dblclick 6,-0.1) clicks off the screen, whose view has centre 6,4.5 and height 9: zoom to the "
         "point first (ZOOM, then the corners -2,-4.6 and 14,4.4)",
         {}},
        {"(dblclick -2,0)", "", {"view 0,900 at -2,0"}},
        {"(dblclick 14,9)", "", {"view 1600,0 at 14,9"}},
        {"ZOOM\n22,-4.5\n38,4.5\n(dblclick 30,0)", "", {"view 800,450 at 30,0"}},
    };
    g_filterHandles = false;
    ASSERT_TRUE(ui::addMessageFilter(&doubleClickFilter));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        g_filtered.clear();
        EXPECT_EQ(run(c.script), c.failure);
        EXPECT_EQ(g_filtered, c.filtered);
        EXPECT_TRUE(g_calls.empty());
    }
    ui::removeMessageFilter(&doubleClickFilter);
}

struct FilterCase {
    const char* name;
    bool added;
    bool handles;
    std::vector<std::string> filtered;
    std::vector<std::string> edits;
};

TEST_F(PointerDirectivesTest, TheMessageFiltersSeeADoubleClickBeforeTheHostsEdit) {
    const FilterCase cases[] = {
        {"handled", true, true, {"view 1200,400 at 10,5"}, {}},
        {"passed on", true, false, {"view 1200,400 at 10,5"}, {"start EditedLine 10,5 read", "finish"}},
        {"no filter", false, false, {}, {"start EditedLine 10,5 read", "finish"}},
    };
    ObjectPtr<Line>(edited, OpenMode::ForWrite)->setEndPoint({10, 5, 0});
    for (const FilterCase& c : cases) {
        g_calls.clear();
        g_filtered.clear();
        g_filterHandles = c.handles;
        if (c.added) {
            ASSERT_TRUE(ui::addMessageFilter(&doubleClickFilter));
        }
        EXPECT_EQ(run("(dblclick 10,5)"), "") << c.name;
        EXPECT_EQ(g_filtered, c.filtered) << c.name;
        EXPECT_EQ(g_calls, c.edits) << c.name;
        ui::removeMessageFilter(&doubleClickFilter);
    }
    EXPECT_EQ(ui::cursorPos(), currentDrawingView()->clientToScreen(ui::Point{1200, 400}))
        << "the mouse is where it clicked";
}

struct RightClickCase {
    const char* script;
    const char* failure; // "" when the script runs to its end
    std::vector<std::string> calls;
};

TEST_F(PointerDirectivesTest, ARightClickOnTheSelectionRunsTheChosenItemOfItsClassesContextMenu) {
    const RightClickCase cases[] = {
        {"(select 5,0)\n(rightclick \"show\")", "", {"menu EditedLine 1", "update", "command 101", "end"}},
        // An item of a pop-up; entities of a derived class share the menu of their parent class.
        {"(select 5,0)\n(select 5,20)\n(rightclick Renumber)",
         "",
         {"menu EditedLine 2", "update", "command 201", "end"}},
        {"(select 5,20)\n(rightclick Hide)", "", {"menu EditedLine 1", "update", "command 202", "end"}},
        // A grey item and a missing one are no choice.
        {"(select 5,0)\n(rightclick Count)",
         "the context menu has no item \"Count\" to choose",
         {"menu EditedLine 1", "update", "end"}},
        {"(select 5,0)\n(rightclick More)",
         "the context menu has no item \"More\" to choose",
         {"menu EditedLine 1", "update", "end"}},
        // A selection with a plain line has no class with a menu; nothing selected, no menu.
        {"(select 5,0)\n(select 5,40)\n(rightclick Show)", "the selection has no context menu", {}},
        {"(rightclick Show)", "nothing is selected to right-click", {}},
        {"(select 5,30)", "no entity to select at \"5,30\"", {}},
    };
    for (const RightClickCase& c : cases) {
        SCOPED_TRACE(c.script);
        g_calls.clear();
        SelectionSets::instance().setPickFirst({});
        EXPECT_EQ(run(c.script), c.failure);
        EXPECT_EQ(g_calls, c.calls);
    }
}

TEST_F(PointerDirectivesTest, ASelectionByHandleAndTheMenuAfterTheContextIsRemoved) {
    EXPECT_EQ(run("(select #" + edited.handle().text() + ")"), "");
    EXPECT_EQ(SelectionSets::instance().pickFirst(), ObjectIdArray{edited});
    ASSERT_TRUE(removeObjectContextMenu(EditedLine::desc(), &m_menu));
    EXPECT_EQ(run("(rightclick Show)"), "the selection has no context menu");
    ASSERT_TRUE(addObjectContextMenu(EditedLine::desc(), &m_menu, "EDITEDAPP"));
    EXPECT_FALSE(addObjectContextMenu(EditedLine::desc(), &m_menu, "EDITEDAPP"));
}

} // namespace
