/*
 * Drives the tray line through its commands and the registry in a working drawing. The fixture
 * attaches an FDbReactor to that drawing, so drawing with FNQJLineInfo fills the registry, and it
 * destroys the registry after each test so that no entries pass between tests. Scripted input is
 * cleared both before and after each test. The last test runs without the fixture and checks that
 * a destroyed drawing's record is forgotten, judged only by its old address.
 */
#include "entities/trays/trayline/FNQJLine.h"
#include "entities/trays/trayline/FNQJRegistry.h"

#include "testing/Drawing.h"
#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using testsupport::IsNear;

class FNQJLineTest : public testsupport::WorkingDrawing {
protected:
    FNQJLineTest() {
        // Registers the class with the runtime before any line is made or cast.
        FNQJLine::rxInit();
        testsupport::clearInput();
        db.addReactor(&reactor);
    }
    ~FNQJLineTest() override {
        db.removeReactor(&reactor);
        // Drops the process-wide registry, so the next test's instance() starts empty.
        FNQJRegistry::destroy();
        testsupport::clearInput();
    }
    std::string listing() {
        // Cleared first so the transcript holds only this listing.
        shared::CommandLine::instance().clear();
        FNQJLineListCommand();
        return shared::CommandLine::instance().transcript();
    }
    std::vector<FNQJRegistry::Entry> entries() { return FNQJRegistry::instance().entries(&db); }
    FDbReactor reactor;
    // Three points: two tray lines.
    void drawTwo() {
        // Three points, then an empty line that ends the loop: the lines (0,0)-(1000,0) and
        // (1000,0)-(1000,1000).
        testsupport::feed("0,0\n1000,0\n1000,1000\n\n");
        FNQJLineInfo info;
        ASSERT_TRUE(info.draw());
        ASSERT_EQ(entries().size(), 2u);
    }
    void setErased(cad::ObjectId id, bool erased) {
        cad::ObjectPtr<FNQJLine> line(id, cad::OpenMode::ForWrite, true);
        ASSERT_TRUE(line);
        ASSERT_EQ(line->erase(erased), cad::Status::Ok);
    }
};

TEST_F(FNQJLineTest, DrawingThreePointsListsTwoLines) {
    drawTwo();
    // One row per reachable entry, numbered from 1 in object-id order, with start and end
    // coordinates to one decimal.
    EXPECT_EQ(listing(), "    线\n"
                         "1            X=0.0 Y=0.0              X=1000.0 Y=0.0\n"
                         "2            X=1000.0 Y=0.0              X=1000.0 Y=1000.0\n");
}

TEST_F(FNQJLineTest, GripsMoveOneEndOrBoth) {
    drawTwo();
    // The line from (1000,0) to (1000,1000); its grips are start, end and the midpoint (1000,500).
    const cad::ObjectId second = entries()[1].id;
    cad::ObjectPtr<FNQJLine> line(second, cad::OpenMode::ForWrite);
    std::vector<geom::Point3d> grips;
    line->getGripPoints(grips);
    ASSERT_EQ(grips.size(), 3u);
    EXPECT_THAT(grips[2], IsNear({1000, 500, 0}));
    // Index 2 moves both ends by (0,500), giving (1000,500) and (1000,1500).
    line->moveGripPointsAt({2}, {0, 500, 0});
    EXPECT_THAT(line->startPoint(), IsNear({1000, 500, 0}));
    EXPECT_THAT(line->endPoint(), IsNear({1000, 1500, 0}));
    // Index 1 moves only the end: 1000 + 10 gives x 1010.
    line->moveGripPointsAt({1}, {10, 0, 0});
    EXPECT_THAT(line->endPoint(), IsNear({1010, 1500, 0}));
    // An index above 2 leaves the start where it was.
    line->moveGripPointsAt({3}, {10, 0, 0});
    EXPECT_THAT(line->startPoint(), IsNear({1000, 500, 0}));
}

TEST_F(FNQJLineTest, ErasedLinesLeaveTheListAndUnerasingDoesNotBringThemBack) {
    drawTwo();
    const cad::ObjectId first = entries()[0].id;
    // Erasing reaches the reactor's objectErased, which removes the first line; the remaining
    // entry is the second line, starting at (1000,0).
    setErased(first, true);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_THAT(entries()[0].start, IsNear({1000, 0, 0}));
    // Unerasing also calls objectErased, which removes the id again, so the count stays 1.
    setErased(first, false);
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(FNQJLineTest, AppendingTheSameLineAgainAddsNoSecondEntry) {
    drawTwo();
    const cad::ObjectId first = entries()[0].id;
    // A second reactor called directly: both notifications carry an id the index already holds, so
    // add returns early.
    FDbReactor reactor;
    cad::ObjectPtr<FNQJLine> line(first, cad::OpenMode::ForRead);
    reactor.objectReAppended(&db, line.get());
    reactor.objectAppended(&db, line.get());
    EXPECT_EQ(entries().size(), 2u);
}

TEST_F(FNQJLineTest, BinaryFilingWritesTheMarkAfterThePolyline) {
    FNQJLine line;
    line.addVertexAt(0, geom::Point2d{1, 2});
    line.addVertexAt(1, geom::Point2d{3, 4});
    cad::SlotIds ids;
    cad::MemoryFiler out(cad::FilerType::Copy, ids);
    ASSERT_EQ(line.dwgOutFields(out), cad::Status::Ok);
    FNQJLine copy;
    cad::MemoryFiler in(cad::FilerType::Copy, ids, out.bytes());
    ASSERT_EQ(copy.dwgInFields(in), cad::Status::Ok);
    EXPECT_THAT(copy.endPoint(), IsNear({3, 4, 0}));
    // atEnd shows that dwgInFields read exactly what dwgOutFields wrote, the trailing Int16
    // included.
    EXPECT_TRUE(in.atEnd());
}

TEST(FNQJRegistryLifetime, ADestroyedDrawingIsForgotten) {
    FNQJLine::rxInit();
    auto drawing = std::make_unique<cad::Database>();
    // Kept as a number: only the address is compared once the drawing is gone.
    volatile std::uintptr_t address = reinterpret_cast<std::uintptr_t>(drawing.get());
    // The pointer is rebuilt from the number only to serve as a registry key; it is never
    // dereferenced.
    const auto at = [&address] { return reinterpret_cast<const cad::Database*>(address); };
    cad::DocumentManager::instance().setWorkingDatabase(drawing.get());
    FDbReactor reactor;
    drawing->addReactor(&reactor);
    testsupport::feed("0,0\n1000,0\n\n");
    ASSERT_TRUE(FNQJLineInfo().draw());
    ASSERT_EQ(FNQJRegistry::instance().entries(at()).size(), 1u);
    // The working database is cleared before the drawing is freed, so it no longer names the freed
    // drawing.
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    // The reactor is still attached, so destroying the drawing reaches databaseToBeDestroyed,
    // which makes the registry forget the record.
    drawing.reset();
    EXPECT_TRUE(FNQJRegistry::instance().entries(at()).empty());
    // With no fixture here, the registry and the input are cleaned up by hand.
    FNQJRegistry::destroy();
    testsupport::clearInput();
}

} // namespace
