// Entities of another program's DXF file lie where the file places them: a solid given in the
// object coordinates of its normal, hatches, an ellipse and a spline kept as placeholders, and a
// polyline of constant width. Their extents agree with an independent reader's boxes (ezdxf.bbox),
// windows, crossings and picks find them by what they draw, and a solid moved, turned or mirrored
// goes out at the world corners expected.
#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Text.h"
#include "testing/GeomMatchers.h"
#include "testing/TempFolder.h"

#include "DxfInHostTest.h"
#include "EzdxfScript.h"
#include "FindCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using namespace cad;
using geom::Point3d;
using testsupport::IsNear;

// 30: a solid seen from below (extrusion 0,0,-1): its corners lie at x -520 to -400.
// 31: a solid in a tilted plane.
// 32: an elliptical arc, centre 1000,500, major axis 300,100, ratio 0.4, parameters 0.3 to 4.
// 33: a solid hatch, a polyline path with an arc bulging to x 5700; its elevation and seed points
//     lie at 0,0.
// 34: a pattern hatch, an edge path of lines and an arc bulging to x 8600.
// 35: a cubic spline through control points 0,2000 300,2600 700,1800 1000,2300.
// 36: a polyline of constant width 200 from 0,-3000 to 2000,-3000 to 2000,-1000.
// 37: a circle seen from below, centre 100,50 in its object coordinates (-100,50 in the world).
// 38: an arc seen from below, centre 300,50 in its object coordinates, from 0 to 90 degrees.
// 39: a pattern hatch whose edge path runs along a line, half an ellipse bulging to x 10500, an arc
//     given clockwise bulging to y 600 and a spline edge bulging to x 9850.
// 40: a polyline of varying widths with an arc segment.
constexpr const char* kDrawingDxf =
    "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nSOLID\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbTrace\n"
    "10\n400\n20\n0\n30\n0\n11\n520\n21\n0\n31\n0\n12\n400\n22\n100\n32\n0\n13\n520\n23\n100\n33\n0\n"
    "210\n0\n220\n0\n230\n-1\n"
    "0\nSOLID\n5\n31\n100\nAcDbEntity\n8\n0\n100\nAcDbTrace\n"
    "10\n200\n20\n6\n30\n8\n11\n300\n21\n6\n31\n8\n12\n200\n22\n50\n32\n8\n13\n300\n23\n50\n33\n8\n"
    "210\n0.6\n220\n0\n230\n0.8\n"
    "0\nELLIPSE\n5\n32\n100\nAcDbEntity\n8\n0\n100\nAcDbEllipse\n"
    "10\n1000\n20\n500\n30\n0\n11\n300\n21\n100\n31\n0\n210\n0\n220\n0\n230\n1\n40\n0.4\n41\n0.3\n42\n4.0\n"
    "0\nHATCH\n5\n33\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n"
    "10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n"
    "92\n2\n72\n1\n73\n1\n93\n4\n10\n5000\n20\n5000\n42\n0\n10\n5600\n20\n5000\n42\n0.5\n"
    "10\n5600\n20\n5400\n42\n0\n10\n5000\n20\n5400\n42\n0\n97\n0\n"
    "75\n1\n76\n1\n98\n1\n10\n0\n20\n0\n"
    "0\nHATCH\n5\n34\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n"
    "10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nANSI31\n70\n0\n71\n0\n91\n1\n"
    "92\n1\n93\n4\n"
    "72\n1\n10\n8000\n20\n0\n11\n8400\n21\n0\n"
    "72\n2\n10\n8400\n20\n200\n40\n200\n50\n270\n51\n90\n73\n1\n"
    "72\n1\n10\n8400\n20\n400\n11\n8000\n21\n400\n"
    "72\n1\n10\n8000\n20\n400\n11\n8000\n21\n0\n97\n0\n"
    "75\n1\n76\n1\n52\n0\n41\n25\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-17.68\n46\n17.68\n79\n0\n"
    "98\n1\n10\n8100\n20\n100\n"
    "0\nSPLINE\n5\n35\n100\nAcDbEntity\n8\n0\n100\nAcDbSpline\n210\n0\n220\n0\n230\n1\n"
    "70\n8\n71\n3\n72\n8\n73\n4\n74\n0\n42\n1e-10\n43\n1e-10\n"
    "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
    "10\n0\n20\n2000\n30\n0\n10\n300\n20\n2600\n30\n0\n10\n700\n20\n1800\n30\n0\n10\n1000\n20\n2300\n30\n0\n"
    "0\nLWPOLYLINE\n5\n36\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n3\n70\n0\n43\n200\n"
    "10\n0\n20\n-3000\n10\n2000\n20\n-3000\n10\n2000\n20\n-1000\n"
    "0\nCIRCLE\n5\n37\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n100\n20\n50\n30\n0\n40\n20\n"
    "210\n0\n220\n0\n230\n-1\n"
    "0\nARC\n5\n38\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n300\n20\n50\n30\n0\n40\n20\n"
    "210\n0\n220\n0\n230\n-1\n100\nAcDbArc\n50\n0\n51\n90\n"
    "0\nHATCH\n5\n39\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n"
    "10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nANSI31\n70\n0\n71\n0\n91\n1\n"
    "92\n1\n93\n4\n"
    "72\n1\n10\n10000\n20\n0\n11\n10400\n21\n0\n"
    "72\n3\n10\n10400\n20\n200\n11\n0\n21\n-200\n40\n0.5\n50\n0\n51\n180\n73\n1\n"
    "72\n2\n10\n10200\n20\n400\n40\n200\n50\n180\n51\n360\n73\n0\n"
    "72\n4\n94\n3\n73\n0\n74\n0\n95\n8\n96\n4\n"
    "40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
    "10\n10000\n20\n400\n10\n9800\n20\n300\n10\n9800\n20\n100\n10\n10000\n20\n0\n97\n0\n"
    "75\n1\n76\n1\n52\n0\n41\n25\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-17.68\n46\n17.68\n79\n0\n"
    "98\n0\n"
    "0\nLWPOLYLINE\n5\n40\n100\nAcDbEntity\n8\n0\n100\nAcDbPolyline\n90\n4\n70\n0\n"
    "10\n0\n20\n-6000\n40\n50\n41\n100\n10\n1000\n20\n-6000\n40\n100\n41\n20\n42\n0.4\n"
    "10\n1000\n20\n-5000\n40\n40\n41\n80\n10\n0\n20\n-5000\n"
    "0\nENDSEC\n0\nEOF\n";

class PlacedGeometryDxfTest : public testsupport::DxfInHostTest {
protected:
    void SetUp() override {
        DxfInHostTest::SetUp();
        folder.write("drawing.dxf", kDrawingDxf);
        readIn("drawing.dxf");
    }

    // The handle the file gave an entity (the drawing gives its own): they run from 30 in order.
    std::string fileHandleOf(ObjectId id) {
        const std::vector<ObjectId> ids =
            ObjectPtr<BlockTableRecord>(db().modelSpaceId(), OpenMode::ForRead)->entityIds();
        return std::to_string(30 + (std::ranges::find(ids, id) - ids.begin()));
    }
};

TEST_F(PlacedGeometryDxfTest, ExtentsAreTheBoxesOfAnIndependentReader) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    std::map<std::string, geom::Extents3d> ours;
    for (ObjectId id : ObjectPtr<BlockTableRecord>(db().modelSpaceId(), OpenMode::ForRead)->entityIds()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        ASSERT_EQ(entity->getGeomExtents(ours[fileHandleOf(id)]), Status::Ok) << entity->dxfName();
    }
    const testsupport::ScriptRun read = testsupport::runPython(
        folder,
        testsupport::kReadAndAudit + "from ezdxf import bbox\n"
                                     "for e in doc.modelspace():\n"
                                     "    box = bbox.extents([e])\n"
                                     "    print(e.dxf.handle, *box.extmin, *box.extmax)\n",
        folder / "drawing.dxf");
    ASSERT_EQ(read.status, 0) << read.output;
    std::istringstream boxes(read.output);
    std::string handle;
    std::vector<std::string> compared;
    geom::Extents3d theirs;
    while (boxes >> handle >> theirs.minPoint.x >> theirs.minPoint.y >> theirs.minPoint.z >>
           theirs.maxPoint.x >> theirs.maxPoint.y >> theirs.maxPoint.z) {
        ASSERT_TRUE(ours.contains(handle)) << handle;
        // Curves are measured on their own here and on Bezier pieces there: a small share of the
        // entity's size apart.
        const double slack = 5e-4 * theirs.minPoint.distanceTo(theirs.maxPoint) + 1e-6;
        const geom::Extents3d& mine = ours[handle];
        EXPECT_THAT(mine.minPoint, IsNear(theirs.minPoint, {slack, slack})) << handle;
        EXPECT_THAT(mine.maxPoint, IsNear(theirs.maxPoint, {slack, slack})) << handle;
        compared.push_back(handle);
    }
    EXPECT_EQ(compared.size(), ours.size()) << read.output;
}

using testsupport::FindCase;

class PlacedGeometryFinding : public PlacedGeometryDxfTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(PlacedGeometryFinding, FindsWhatIsDrawnThere) {
    const FindCase& c = GetParam();
    std::string found;
    for (const ObjectId id : testsupport::entitiesFound(db(), c.mode, c.points))
        found += (found.empty() ? "" : " ") + fileHandleOf(id);
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Dxfin, PlacedGeometryFinding,
    ::testing::Values(
        FindCase{"SolidFromBelowInAWindowAroundItsWorldCorners", "W", {{-521, -1, 0}, {-399, 101, 0}}, "30"},
        FindCase{"SolidFromBelowPickedInsideItsFill", "P", {{-450, 50, 0}}, "30"},
        FindCase{"SolidFromBelowNotAtItsObjectCoordinates", "P", {{450, 50, 0}}, ""},
        FindCase{"EllipseInAWindowOneUnitAroundItsBox", "W", {{696, 342, 0}, {1276, 658, 0}}, "32"},
        FindCase{"EllipseNotInAWindowInsideItsBox", "W", {{699, 345, 0}, {1273, 655, 0}}, ""},
        FindCase{"EllipsePickedOnItsCurve", "P", {{1128.43, 655.01, 0}}, "32"},
        FindCase{"EllipseNotPickedAtItsCentre", "P", {{1000, 500, 0}}, ""},
        FindCase{"SolidHatchInAWindowOneUnitAroundItsBox", "W", {{4999, 4999, 0}, {5701, 5401, 0}}, "33"},
        FindCase{"SolidHatchPickedInsideItsFill", "P", {{5300, 5200, 0}}, "33"},
        FindCase{"SolidHatchPickedOnItsArc", "P", {{5699.5, 5200, 0}}, "33"},
        FindCase{"SolidHatchNotPickedAtItsSeedPoint", "P", {{5000, 0, 0}}, ""},
        FindCase{"PatternHatchPickedOnItsArcEdge", "P", {{8600, 200, 0}}, "34"},
        FindCase{"PatternHatchNotPickedInsideIt", "P", {{8200, 200, 0}}, ""},
        FindCase{"PatternHatchCrossedOverItsEdge", "C", {{7990, 190, 0}, {8010, 210, 0}}, "34"},
        FindCase{"SplinePickedOnItsCurve", "P", {{500, 2187.5, 0}}, "35"},
        FindCase{"SplineNotPickedAtAControlPoint", "P", {{300, 2600, 0}}, ""},
        FindCase{"SplineNotCrossedAboveItsCurve", "C", {{100, 2500, 0}, {900, 2590, 0}}, ""},
        FindCase{"WidePolylinePickedInsideItsWidth", "P", {{1000, -3080, 0}}, "36"},
        FindCase{"WidePolylineNotPickedBeyondItsWidth", "P", {{1000, -3110, 0}}, ""},
        FindCase{"WidePolylineCrossedOverItsWidthAlone", "C", {{900, -3095, 0}, {1100, -3060, 0}}, "36"},
        FindCase{"WidePolylineInAWindowAroundItsWidth", "W", {{-1, -3101, 0}, {2101, -999, 0}}, "36"},
        FindCase{"WidePolylineNotInAWindowAroundItsCentreLine", "W", {{-1, -3001, 0}, {2001, -999, 0}}, ""},
        FindCase{"CircleFromBelowPickedAtItsWorldCentresCircle", "P", {{-80, 50, 0}}, "37"},
        FindCase{"CircleFromBelowNotAtItsObjectCoordinates", "P", {{120, 50, 0}}, ""},
        FindCase{"ArcFromBelowPickedWhereItRuns", "P", {{-300, 70, 0}}, "38"},
        FindCase{"EdgeHatchPickedOnItsEllipseEdge", "P", {{10500, 200, 0}}, "39"},
        FindCase{"EdgeHatchPickedOnItsClockwiseArcEdge", "P", {{10200, 600, 0}}, "39"},
        FindCase{"EdgeHatchPickedOnItsSplineEdge", "P", {{9850, 200, 0}}, "39"},
        FindCase{"EdgeHatchNotPickedBelowItsClockwiseArcEdge", "P", {{10200, 200, 0}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts, block references, circles and arcs seen from below: DXF gives their points in object
// coordinates, the drawing keeps them in the world's, and DXFOUT gives them back as they were read.
constexpr const char* kObjectPointsDxf =
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n5\n20\n8\n0\n2\nMARK\n70\n0\n10\n0\n20\n0\n30\n0\n"
    "0\nLINE\n5\n21\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n0\n31\n0\n0\nENDBLK\n5\n22\n8\n0\n"
    "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    "0\nTEXT\n5\n30\n100\nAcDbEntity\n8\n0\n100\nAcDbText\n10\n500\n20\n50\n30\n2\n40\n10\n1\nAB\n"
    "72\n1\n11\n510\n21\n50\n31\n2\n210\n0\n220\n0\n230\n-1\n100\nAcDbText\n"
    "0\nINSERT\n5\n31\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\nMARK\n10\n700\n20\n50\n30\n3\n"
    "210\n0\n220\n0\n230\n-1\n"
    "0\nCIRCLE\n5\n32\n100\nAcDbEntity\n8\n0\n100\nAcDbCircle\n10\n100\n20\n50\n30\n4\n40\n20\n"
    "210\n0.6\n220\n0\n230\n0.8\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(ObjectPointsDxf, AreKeptInTheWorldAndWrittenBackAsTheyWereRead) {
    std::unique_ptr<Database> db;
    std::string message;
    ASSERT_EQ(readDxfText(kObjectPointsDxf, db, message), Status::Ok) << message;
    std::vector<std::string> world;
    const auto text = [](const Point3d& p) {
        std::ostringstream out;
        out << p.x + 0 << "," << p.y + 0 << "," << p.z + 0;
        return out.str();
    };
    for (ObjectId id : ObjectPtr<BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (const auto* placed = rxCast<Text>(entity.get()))
            world.push_back("TEXT " + text(placed->position()) + " " + text(placed->alignmentPoint()));
        else if (const auto* reference = rxCast<BlockReference>(entity.get()))
            world.push_back("INSERT " + text(reference->position()));
        else if (const auto* circle = rxCast<Circle>(entity.get()))
            world.push_back("CIRCLE " + text(circle->center()));
    }
    // 100,50,4 in the plane of 0.6,0,0.8: x along 0,1,0 and y along -0.8,0,0.6.
    EXPECT_EQ(world, (std::vector<std::string>{"TEXT -500,50,-2 -510,50,-2", "INSERT -700,50,-3",
                                               "CIRCLE -37.6,100,33.2"}));
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    testsupport::TempFolder folder;
    const std::string path = folder / "out.dxf";
    ASSERT_EQ(writeDxfFile(*db, path, message), Status::Ok) << message;
    const testsupport::ScriptRun read = testsupport::runPython(
        folder,
        testsupport::kReadAndAudit + "for e in doc.modelspace():\n"
                                     "    point = e.dxf.center if e.dxftype() == 'CIRCLE' else e.dxf.insert\n"
                                     "    print(e.dxftype(), *(round(c, 9) + 0 for c in point))\n",
        path);
    EXPECT_EQ(read.output, "TEXT 500.0 50.0 2.0\nINSERT 700.0 50.0 3.0\nCIRCLE 100.0 50.0 4.0\n");
}

struct SolidMove {
    const char* name;
    const char* command;
    // The world corners of the solid written out, as the independent reader gives them.
    const char* corners;
};

class OcsSolidTransform : public PlacedGeometryDxfTest, public ::testing::WithParamInterface<SolidMove> {};

TEST_P(OcsSolidTransform, GoesOutAtTheWorldCornersExpected) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    run(GetParam().command);
    const std::string solids =
        readBack("for e in doc.modelspace().query('SOLID'):\n"
                 "    corners = e.ocs().points_to_wcs(e.dxf.get(f'vtx{i}') for i in range(4))\n"
                 "    print('solid', *(tuple(round(c, 6) + 0 for c in p) for p in corners))\n");
    EXPECT_NE(solids.find(std::string("solid ") + GetParam().corners), std::string::npos) << solids;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OcsSolidTransform,
    ::testing::Values(
        SolidMove{"None", "",
                  "(-400.0, 0.0, 0.0) (-520.0, 0.0, 0.0) (-400.0, 100.0, 0.0) (-520.0, 100.0, 0.0)"},
        SolidMove{"Move", "MOVE\n-450,50\n\n0,0\n100,0\n",
                  "(-300.0, 0.0, 0.0) (-420.0, 0.0, 0.0) (-300.0, 100.0, 0.0) (-420.0, 100.0, 0.0)"},
        SolidMove{"Rotate", "ROTATE\n-450,50\n\n0,0\n90\n",
                  "(0.0, -400.0, 0.0) (0.0, -520.0, 0.0) (-100.0, -400.0, 0.0) (-100.0, -520.0, 0.0)"},
        SolidMove{"Mirror", "MIRROR\n-450,50\n\n0,0\n0,10\nY\n",
                  "(400.0, 0.0, 0.0) (520.0, 0.0, 0.0) (400.0, 100.0, 0.0) (520.0, 100.0, 0.0)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
