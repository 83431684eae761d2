// XCLIP: the answers a module sends, the boundary kept as the reference's spatial filter in its
// extension dictionary, a second clip replacing the first, and what a clipped reference measures
// and draws (a PNG read back).

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/Vocabulary.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/SpatialFilter.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "gfx/PngFile.h"
#include "gfx/Renderer.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "os/Files.h"
#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;
using geom::Point2d;
using testsupport::circle;
using testsupport::line;

std::vector<Point2d> boundaryOf(ObjectId reference) {
    ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
    ObjectPtr<SpatialFilter> filter(spatialFilterOf(*opened), OpenMode::ForRead);
    return filter ? filter->boundary() : std::vector<Point2d>{};
}

geom::Extents3d extentsOf(ObjectId reference) {
    ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
    geom::Extents3d extents;
    opened->getGeomExtents(extents);
    return extents;
}

// The reference's block holds two lines through its middle, a small circle at its middle and one
// far off in a corner; the reference sits at (100, 100).
class XclipTest : public testsupport::EditCommandTest {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        const ObjectId block = testsupport::addBlock(
            *db, "DETAIL", {line(-10, 0, 10, 0), line(-10, -10, 10, 10), circle(0, 0, 2), circle(8, 8, 1)});
        reference = testsupport::addEntity(*db, new BlockReference({100, 100, 0}, block));
        frame =
            testsupport::addEntity(*db, testsupport::polyline({{95, 95}, {95, 105}, {105, 105}, {105, 95}}));
        ObjectPtr<Polyline> closed(frame, OpenMode::ForWrite);
        closed->setClosed(true);
    }
    std::string handleOf(ObjectId id) const { return "#" + id.handle().text(); }
    ObjectId reference, frame;
};

const std::vector<Point2d> kInner{{-5, -5}, {-5, 5}, {5, 5}, {5, -5}};

TEST_F(XclipTest, TheModulesAnswersClipTheReferenceToThePolylineInItsExtensionDictionary) {
    const std::string ref = handleOf(reference), poly = handleOf(frame);
    ASSERT_EQ(run("XCLIP\n" + ref + "\n\n_n\ns\n" + poly + "\n"), "");
    EXPECT_EQ(boundaryOf(reference), kInner);
    // Kept as the host keeps it: "ACAD_FILTER" in the extension dictionary, "SPATIAL" in that.
    ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
    ObjectPtr<Dictionary> extension(opened->extensionDictionary(), OpenMode::ForRead);
    ASSERT_TRUE(extension);
    ObjectId filters;
    ASSERT_EQ(extension->getAt(kFilterDictionaryName, filters), Status::Ok);
    ObjectPtr<Dictionary> dictionary(filters, OpenMode::ForRead);
    ObjectId spatial;
    EXPECT_EQ(dictionary->getAt(kSpatialFilterName, spatial), Status::Ok);
    EXPECT_EQ(spatial, spatialFilterOf(*opened));
}

TEST_F(XclipTest, YesReplacesAnOldBoundaryAndNoKeepsIt) {
    const std::string ref = handleOf(reference);
    ASSERT_EQ(run("XCLIP\n" + ref + "\n\n_n\nr\n95,95\n105,105\n"), "");
    EXPECT_EQ(boundaryOf(reference), kInner);
    ASSERT_EQ(run("XCLIP\n" + ref + "\n\n_n\nn\n"), "");
    EXPECT_EQ(boundaryOf(reference), kInner);
    ASSERT_EQ(run("XCLIP\n" + ref + "\n\n_n\ny\nr\n90,100\n110,110\n"), "");
    EXPECT_EQ(boundaryOf(reference), (std::vector<Point2d>{{-10, 0}, {-10, 10}, {10, 10}, {10, 0}}));
    // Still one filter.
    ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
    ObjectPtr<Dictionary> extension(opened->extensionDictionary(), OpenMode::ForRead);
    EXPECT_EQ(extension->numEntries(), 1);
}

void clipFromCode() {
    // What the cut-out command sends: the reference, the end of the selection, a new boundary,
    // "y" when one is there, the polyline by selection, and the frame.
    ObjectId reference, frame;
    ObjectPtr<BlockTableRecord> space(Database::working()->modelSpaceId(), OpenMode::ForRead);
    for (ObjectId id : space->entityIds())
        (ObjectPtr<BlockReference>(id, OpenMode::ForRead) ? reference : frame) = id;
    space.close();
    const bool replace = [&] {
        ObjectPtr<BlockReference> opened(reference, OpenMode::ForRead);
        return !spatialFilterOf(*opened).isNull();
    }();
    ResBufPtr command(replace ? buildRbChain({{RTSTR, std::string("_.xclip")},
                                              {RTENAME, reference},
                                              {RTSTR, std::string("")},
                                              {RTSTR, std::string("_n")},
                                              {RTSTR, std::string("y")},
                                              {RTSTR, std::string("s")},
                                              {RTENAME, frame}})
                              : buildRbChain({{RTSTR, std::string("_.xclip")},
                                              {RTENAME, reference},
                                              {RTSTR, std::string("")},
                                              {RTSTR, std::string("_n")},
                                              {RTSTR, std::string("s")},
                                              {RTENAME, frame}}));
    Editor::instance().runCommand(command.get());
}

TEST_F(XclipTest, AModuleClipsFromItsOwnCommandAndClipsAgain) {
    ASSERT_EQ(CommandStack::instance().addCommand("TESTCLIP", "KQCLIP", "KQCLIP", CommandFlag::Modal,
                                                  &clipFromCode),
              Status::Ok);
    ASSERT_EQ(run("KQCLIP\n"), "");
    EXPECT_EQ(boundaryOf(reference), kInner);
    {
        ObjectPtr<Polyline> moved(frame, OpenMode::ForWrite);
        moved->transformBy(geom::Matrix3d::translation({1, 0, 0}));
    }
    ASSERT_EQ(run("KQCLIP\n"), "");
    CommandStack::instance().removeGroup("TESTCLIP");
    EXPECT_EQ(boundaryOf(reference), (std::vector<Point2d>{{-4, -5}, {-4, 5}, {6, 5}, {6, -5}}));
}

TEST_F(XclipTest, AClippedReferenceMeasuresAndDrawsOnlyWhatTheBoundaryKeeps) {
    EXPECT_EQ(extentsOf(reference).minPoint, (geom::Point3d{90, 90, 0}));
    ASSERT_EQ(run("XCLIP\n" + handleOf(reference) + "\n\nn\nr\n95,95\n105,105\n"), "");
    // The lines are cut at the boundary, the middle circle stays whole and the far one goes.
    EXPECT_EQ(extentsOf(reference).minPoint, (geom::Point3d{95, 95, 0}));
    EXPECT_EQ(extentsOf(reference).maxPoint, (geom::Point3d{105, 105, 0}));
    // The boundary turns and moves with the reference.
    {
        ObjectPtr<BlockReference> turned(reference, OpenMode::ForWrite);
        turned->transformBy(geom::Matrix3d::translation({10, 0, 0}));
    }
    EXPECT_EQ(extentsOf(reference).minPoint, (geom::Point3d{105, 95, 0}));
    {
        ObjectPtr<BlockReference> back(reference, OpenMode::ForWrite);
        back->transformBy(geom::Matrix3d::translation({-10, 0, 0}));
        ObjectPtr<Polyline> gone(frame, OpenMode::ForWrite);
        gone->erase();
    }

    // Drawn to a PNG of the window (80,80)-(120,120) at 5 pixels a unit, read back.
    GraphicsRecorder recorder;
    ASSERT_TRUE(recorder.drawBlockContents(db->modelSpaceId()));
    gfx::Placement placement;
    placement.windowCorner1 = {80, 80};
    placement.windowCorner2 = {120, 120};
    placement.lineWeights = false;
    testsupport::TempFolder folder;
    const std::string path = folder.file("clipped.png");
    ASSERT_TRUE(gfx::renderToFile(recorder.graphics(), gfx::Sheet::image(200, 200), placement,
                                  gfx::FileFormat::Png, path));
    std::string bytes;
    ASSERT_TRUE(os::readFile(path, bytes));
    const std::optional<gfx::Image> image =
        gfx::readPng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image);
    // World (x, y) lies at pixel (5 (x - 80), 5 (120 - y)).
    auto inked = [&](double x, double y) {
        const int px = static_cast<int>(5 * (x - 80)), py = static_cast<int>(5 * (120 - y));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image->at(px + dx, py + dy).red < 128)
                    return true;
        return false;
    };
    const struct {
        double x, y;
        bool drawn;
    } points[] = {
        {103, 100, true},                   // the horizontal line inside the boundary
        {108, 100, false},                  // ... and cut off outside it
        {92, 100, false},   {97, 97, true}, // the diagonal inside
        {108, 108, false},                  // the diagonal outside, and the far circle's box
        {102, 100.2, true},                 // the middle circle
        {100, 108, false},
    };
    for (const auto& each : points)
        EXPECT_EQ(inked(each.x, each.y), each.drawn) << each.x << "," << each.y;
}

TEST_F(XclipTest, TheClipIsSavedWithTheDrawing) {
    ASSERT_EQ(run("XCLIP\n" + handleOf(reference) + "\n\n\n\n95,95\n105,105\n"), "");
    testsupport::TempFolder folder;
    const std::string path = folder.file("clipped.dwg");
    ASSERT_EQ(db->saveAs(path), Status::Ok);
    Database read(false);
    ASSERT_EQ(read.readDwgFile(path), Status::Ok);
    ObjectId again;
    ASSERT_EQ(read.getObjectId(again, reference.handle()), Status::Ok);
    EXPECT_EQ(boundaryOf(again), kInner);
    EXPECT_EQ(extentsOf(again).maxPoint, (geom::Point3d{105, 105, 0}));
}

TEST_F(XclipTest, WhatCannotBeABoundaryChangesNothing) {
    const ObjectId open = testsupport::addEntity(*db, testsupport::polyline({{0, 0}, {1, 1}, {2, 0}}));
    ASSERT_EQ(run("XCLIP\n" + handleOf(reference) + "\n\n\ns\n" + handleOf(open) + "\n"), "");
    ASSERT_EQ(run("XCLIP\n" + handleOf(reference) + "\n\n\n\n95,95\n95,105\n"), "");
    ASSERT_EQ(run("XCLIP\n" + handleOf(frame) + "\n\n"), ""); // no reference selected: nothing asked
    EXPECT_TRUE(boundaryOf(reference).empty());
}

} // namespace
