// The host's reset, what every host test runs before and after it, brings each process-wide
// facility of the platform back to where a fresh process starts: each case leaves one behind as a
// test might, and the reset takes it away.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/DrawingFile.h"
#include "cad/FatalError.h"
#include "cad/entities/Line.h"
#include "geom/Tolerance.h"
#include "hostapp/commands/Clipboard.h"
#include "hostapp/editor/Jig.h"
#include "hostapp/editor/SpatialIndex.h"
#include "hostapp/session/ColorSettings.h"
#include "hostapp/session/HostLoop.h"
#include "office/Application.h"
#include "os/Clock.h"
#include "os/Registry.h"
#include "os/UserAccount.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/Input.h"
#include "testing/TempFolder.h"
#include "ui/DragDrop.h"
#include "ui/Menu.h"
#include "ui/MessageBox.h"
#include "ui/MessageQueue.h"
#include "ui/Window.h"
#include "ui/controls/Cursor.h"
#include "ui/dc/DeviceContext.h"
#include "ui/dialog/FileDialog.h"
#include "ui/dialog/Keyboard.h"
#include "ui/dialog/ScriptedUser.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cad;

// A rubber line from the origin to the cursor.
class LineJig : public Jig {
protected:
    // The sampled point goes into m_cursor, and acquirePoint's status is passed through unchanged.
    DragStatus sampler() override { return acquirePoint(m_cursor); }
    // Each frame moves the line's end to the last sampled cursor point and always reports true.
    bool update() override {
        m_line.setEndPoint(m_cursor);
        return true;
    }
    const Entity* entity() const override { return &m_line; }

private:
    geom::Point3d m_cursor;
    // The line starts with both ends at the origin, and only its end point follows the cursor.
    Line m_line{{0, 0, 0}, {0, 0, 0}};
};

// Does nothing. Its address is told apart from whatever hook the reset puts back.
void keepFatal(const std::string&) {}

using HostResetTest = testsupport::HostTest;

TEST_F(HostResetTest, WhatATestLeavesInAFacilityIsGoneAfterTheReset) {
    // The window and side database live outside the cases, so the by-reference lambdas can still
    // inspect them after the reset.
    ui::Window window;
    Database side(true);
    testsupport::addEntity(side, new Line({0, 0, 0}, {10, 10, 0}));
    // The registry folder is read before any case changes it, to give the value a reset must
    // restore.
    const std::filesystem::path defaultRegistry = os::registryFolder();
    // "leave" leaves something behind in one facility. "fresh" reports whether that facility is
    // back where a new process starts.
    struct Case {
        const char* what;
        std::function<void()> leave;
        std::function<bool()> fresh;
    };
    const Case cases[] = {
        {"message boxes shown", [] { ui::messageBox("left behind"); },
         [] { return ui::shownMessageBoxes().empty(); }},
        {"file dialogs shown", [] { ui::browseForFolder("left behind"); },
         [] { return ui::shownFileDialogs().empty(); }},
        {"popup menus tracked",
         [] {
             ui::Menu menu;
             menu.appendItem(0, 1, "Item");
             // Tracking the popup records it in the list of tracked menus that the check reads.
             menu.trackPopupMenu(0, 0, 0, nullptr);
         },
         [] { return ui::trackedPopupMenus().empty(); }},
        {"drags", [] { ui::DataSource().doDragDrop(ui::DropEffectCopy); },
         [] { return ui::dragLog().empty(); }},
        {"rejected user actions and the input they refused",
         [] {
             // The rejection is also checked against the input queue: once reset, the queue holds
             // no refusal to take.
             const shared::InputItem item = ui::dialogAction("1", "click");
             ui::rejectUserAction(item, "dialog \"A\"", ui::userActionOf(item), "left behind");
         },
         [] { return ui::rejectedUserActions().empty() && !shared::InputQueue::instance().takeRefusal(); }},
        {"window drawings",
         [&] {
             ui::ClientDC dc(window);
             dc.lineTo({5, 5});
         },
         [&] { return ui::windowDrawing(window).empty(); }},
        {"keys held down", [] { ui::setKeyDown(ui::VkShift, true); },
         [] { return !ui::isKeyDown(ui::VkShift); }},
        {"mouse cursor",
         [] {
             // Both the cursor shape and its position are moved away from the start values of an
             // arrow at the origin.
             ui::setCursor(ui::loadSystemCursor(ui::IdcWait));
             ui::setCursorPos({5, 5});
         },
         [] {
             return ui::currentCursor() == ui::loadSystemCursor(ui::IdcArrow) &&
                    ui::cursorPos() == ui::Point{};
         }},
        {"messages waiting",
         [] {
             ui::postMessage({nullptr, ui::WmCommand, 1, 0});
         },
         [] {
             ui::Message waiting;
             // Only asks whether any message is waiting, for any window and any message range.
             return !ui::peekMessage(waiting, nullptr, 0, 0, false);
         }},
        {"spreadsheet application", [] { office::Application::start(); },
         [] { return office::Application::runningInstances().empty(); }},
        {"clipboard",
         [] {
             Database* drawing = DocumentManager::instance().newDocument()->database();
             testsupport::addEntity(*drawing, new Line({0, 0, 0}, {10, 10, 0}));
             HostLoop loop;
             // An empty result means the script ran with no failure. It copies a window around the
             // line from (0,0) to (10,10).
             EXPECT_EQ(testsupport::runScript(loop, "COPYCLIP\nW\n-1,-1\n11,11\n\n"), "");
         },
         [] { return clipboardFile().empty(); }},
        {"spatial indexes",
         [&] {
             // Querying the side database's model space leaves reactors on that database, and
             // "fresh" checks for those.
             entitiesMeetingBox(side.modelSpaceId(), {0, 0}, {1, 1});
         },
         [&] { return side.reactors().empty(); }},
        {"jig frames",
         [] {
             // The fed point is what the jig samples, so its drag records frames.
             testsupport::feed("1,1\n");
             LineJig().drag();
         },
         [] { return Jig::lastDragFrames().empty(); }},
        {"colour settings",
         [] {
             setCurrentColors({0x010203});
             setCurrentColorsAvailable(false);
         },
         [] {
             ColorSettings colors;
             // Fresh settings must be available again and hold the default model background.
             return getCurrentColors(colors) && colors.modelBackground == ColorSettings{}.modelBackground;
         }},
        {"fixed clock",
         [] {
             os::Clock::fix({1990, 1, 2});
         },
         [] { return os::Clock::now().year != 1990; }},
        {"fixed login name", [] { os::UserAccount::fix("someone else"); },
         [] { return os::UserAccount::loginName() != "someone else"; }},
        {"registry folder", [] { os::setRegistryFolder("elsewhere"); },
         [&] { return os::registryFolder() == defaultRegistry; }},
        {"geometric tolerance", [] { geom::Tolerance::global().equalPoint = 1; },
         [] { return geom::Tolerance::global().equalPoint == geom::Tolerance{}.equalPoint; }},
        {"faults armed",
         [] {
             // Both write faults are armed, and "fresh" only checks that neither stays armed.
             Database::openFault(OpenMode::ForWrite).failAt(100);
             BlockTableRecord::appendFault().failAt(100);
         },
         [] {
             return !Database::openFault(OpenMode::ForWrite).armed() &&
                    !BlockTableRecord::appendFault().armed();
         }},
        {"fatal error hook", [] { setFatalHook(&keepFatal); },
         [] {
             // The current hook is read by swapping in null, which returns the previous hook, then
             // put straight back.
             const FatalHook current = setFatalHook(nullptr);
             setFatalHook(current);
             return current != &keepFatal;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leave();
        // First, the case must really leave something behind; otherwise the check after the reset
        // would prove nothing.
        EXPECT_FALSE(c.fresh()) << "the case leaves nothing behind";
        testsupport::resetHost();
        // The same check after the reset must now find the facility fresh.
        EXPECT_TRUE(c.fresh());
    }
}

TEST_F(HostResetTest, ADrawingWriteArmedToFailWritesWholeAfterTheReset) {
    testsupport::TempFolder folder;
    Database db(true);
    // The write failure is armed before the reset. The save afterwards must succeed, showing the
    // reset disarmed it.
    DrawingFileWriter::failNextWriteAt(1);
    testsupport::resetHost();
    EXPECT_EQ(db.saveAs(folder.file("whole.dwg")), Status::Ok);
}

} // namespace
