// The batch plot driver against the host's PLOT command: the answers each frame's command takes,
// the system variables around it, and the sheets it writes.

#include "services/CKQPrint.h"
#include "services/PlotAnswerTexts.h"

#include "DataTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "gfx/Renderer.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/plot/PlotLog.h"
#include "hostapp/plot/PlotOutput.h"
#include "hostapp/session/DocumentManager.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"
#include "toolkit/CSysVar.h"
#include "toolkit/KQT.h"

#include "testing/PageChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using cad::PlotLog;
using cad::PlotRun;
using geom::Point2d;

// These are the device, paper and style table answers passed to PLOT. kPointsPerMm converts
// millimetres to the 72-per-inch points of a PDF page.
const char* const kDevice = "PDF Printer.pc3";
const char* const kA3 = "ISO A3 (420.00 x 297.00 MM)";
const char* const kStyles = "monochrome.ctb";
constexpr double kPointsPerMm = 72 / 25.4;

// What one frame's PLOT should be told, besides the fixed answers.
struct FrameAnswers {
    // The fields fill answers 3, 5, 8, 9, 10 and 11 of the list in expectAnswers; orientation is L
    // or P, and maxCorner comes before minCorner.
    std::string paper;
    std::string orientation;
    Point2d maxCorner;
    Point2d minCorner;
    std::string scale;
    std::string offset;
};

// The answers PLOT records after the command name, in its order.
void expectAnswers(const PlotRun& run, const FrameAnswers& frame) {
    // These are the 19 expected answers in order. The empty texts at indexes 8 and 9 are never
    // compared, because those answers are window corners.
    const std::vector<std::string> texts = {
        "y", "",  kDevice,     frame.paper,  "m", frame.orientation, "N", "W",
        "",  "",  frame.scale, frame.offset, "Y", kStyles,           "",  "",
        "n", "y", "Y"};
    // A different count means an answer was added or left out, and the checks by index would then
    // compare the wrong pairs.
    ASSERT_EQ(run.answers.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The corners are parsed back into points and compared as points, so their number format
        // does not matter: index 8 is the upper corner, index 9 the lower.
        if (i == 8 || i == 9) {
            const std::optional<geom::Point3d> corner = cad::readTypedPoint(run.answers[i]);
            ASSERT_TRUE(corner) << run.answers[i];
            EXPECT_EQ(corner->convert2d(), i == 8 ? frame.maxCorner : frame.minCorner);
        } else {
            // The message counts from the command name, so index i is reported as i + 2.
            EXPECT_EQ(run.answers[i], texts[i]) << "answer " << i + 2;
        }
    }
}

class CKQPrintTest : public ::testing::Test {
protected:
    // Each test starts from a reset host, with the plot output folder set to a fresh TempFolder
    // and a new document holding two frames and their graphics.
    void SetUp() override {
        resetHost();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        db = cad::DocumentManager::instance().newDocument()->database();
        // Frame A, 420 x 297 from the origin, holds red graphics; frame B, 297 x 420 from (1000, 0),
        // blue ones; a green circle stands between them, in neither.
        frameA = addFrame({0, 0}, 420, 297);
        // Colour index 1 draws red, 5 blue and 3 green; the ink counts below tell frames apart by
        // these colours.
        add(new cad::Circle({210, 148.5, 0}, 100), 1);
        add(new cad::Line({20, 20, 0}, {400, 277, 0}), 1);
        frameB = addFrame({1000, 0}, 297, 420);
        add(new cad::Line({1050, 50, 0}, {1250, 370, 0}), 5);
        add(new cad::Circle({1148.5, 210, 0}, 80), 5);
        add(new cad::Circle({700, 150, 0}, 50), 3);
    }
    // TearDown resets again, so no document, queued input, variable or plot run reaches the next
    // test.
    void TearDown() override { resetHost(); }

    static void resetHost() {
        // Closes every document and clears each singleton the plot path writes to.
        for (cad::Document* document : cad::DocumentManager::instance().documents())
            cad::DocumentManager::instance().closeDocument(document);
        shared::InputQueue::instance().clear();
        shared::CommandLine::instance().clear();
        shared::HostSettings::instance().setOutputFolder({});
        cad::SysVarTable::instance().resetToDefaults();
        PlotLog::instance().clear();
    }

    cad::ObjectId add(cad::Entity* entity, int color) {
        // The colour is set before the entity is added; the returned id is the one in model space.
        entity->setColorIndex(color);
        return KQT::AddToModelSpaceAndClonse(entity, db);
    }

    // A closed rectangle of a polyline, as a drawing frame's border.
    cad::ObjectId addFrame(Point2d corner, double width, double height) {
        auto* border = new cad::Polyline;
        // The vertices run counter-clockwise from the given corner, and each is appended at the
        // current end.
        const Point2d corners[] = {corner,
                                   {corner.x + width, corner.y},
                                   {corner.x + width, corner.y + height},
                                   {corner.x, corner.y + height}};
        for (const Point2d& p : corners)
            border->addVertexAt(border->numVerts(), p);
        border->setClosed(true);
        // Colour 7 keeps the border apart from the red, blue and green inks.
        return add(border, 7);
    }

    // A block reference to a block without entities: it opens, but has no extents.
    cad::ObjectId addEmptyReference() {
        cad::ObjectId block;
        {
            // The block table is opened for write in its own scope, so it is closed before the
            // reference is added.
            cad::ObjectPtr<cad::BlockTable> blocks(db->blockTableId(), cad::OpenMode::ForWrite);
            auto* record = new cad::BlockTableRecord;
            record->setName("EMPTY");
            EXPECT_EQ(blocks->add(record, block), cad::Status::Ok);
            record->close();
        }
        // Colour 256 is by layer.
        return add(new cad::BlockReference({500, 500, 0}, block), 256);
    }

    // The settings the batch-plot dialog would fill for A3 sheets fitted and centred.
    CKQPrint fittedA3() const {
        CKQPrint print;
        // With autoorient on, each frame's shape decides its orientation.
        print.autoorient = true;
        print.center = true;
        print.fit = true;
        print.paper = kA3;
        print.device = kDevice;
        print.styletable = kStyles;
        return print;
    }

    // The run's sheet as an image at 2 pixels per millimetre, rendered as the plot placed it.
    gfx::Image sheetImage(const PlotRun& run) const {
        // Converts the sheet size from points to millimetres and then to pixels at 2 per mm: A3's
        // 420 mm width, stored as 420 * 72 / 25.4 points, gives 840 pixels.
        const gfx::Sheet paper = cad::plotSheet(run.settings);
        const auto pixels = [](double points) {
            return static_cast<int>(std::lround(points / kPointsPerMm * 2));
        };
        const std::optional<gfx::Image> image = gfx::renderToImage(
            cad::plotGraphics(*db), gfx::Sheet::image(pixels(paper.width), pixels(paper.height), 2),
            cad::plotPlacement(run.settings));
        // A failed render fails the check and returns an empty image, so its ink counts fall short
        // in the checks that follow.
        EXPECT_TRUE(image);
        return image.value_or(gfx::Image{});
    }

    static int sysVar(const char* name) {
        // If Get fails, value stays -1 and the failure names the variable.
        int value = -1;
        EXPECT_EQ(CSysVar::Get(name, value), 1) << name;
        return value;
    }

    testsupport::TempFolder folder;
    cad::Database* db = nullptr;
    cad::ObjectId frameA;
    cad::ObjectId frameB;
};

TEST_F(CKQPrintTest, EachFramePlotsOnItsOwnPageAndTheVariablesComeBack) {
    // The two rounds start from different BACKGROUNDPLOT and CMDECHO values. This shows the values
    // are restored for each run rather than reset to defaults.
    struct Before {
        int backgroundPlot;
        int cmdEcho;
    };
    CKQPrint print = fittedA3();
    print.frames = {frameA, frameB};
    // Doit runs again with the same settings: every run recomputes the frames and restores the
    // variables to what they were before that run.
    for (const Before before : {Before{3, 1}, Before{1, 0}}) {
        // The log and the transcript are cleared so that each round checks only its own two runs.
        PlotLog::instance().clear();
        shared::CommandLine::instance().clear();
        ASSERT_EQ(CSysVar::SetVar("BACKGROUNDPLOT", before.backgroundPlot), 1);
        ASSERT_EQ(CSysVar::SetVar("CMDECHO", before.cmdEcho), 1);

        print.Doit();

        EXPECT_EQ(sysVar("BACKGROUNDPLOT"), before.backgroundPlot);
        EXPECT_EQ(sysVar("CMDECHO"), before.cmdEcho);
        const std::vector<PlotRun>& runs = PlotLog::instance().runs();
        ASSERT_EQ(runs.size(), 2u);
        // PLOT ran with echo off: its prompts were not printed, but each sheet's file was named.
        EXPECT_EQ(shared::CommandLine::instance().transcript(), "\nPlot written to \"" + runs[0].outputPath +
                                                                    "\".\nPlot written to \"" +
                                                                    runs[1].outputPath + "\".");
        // Frame A is wider than it is tall, so it gets L. Frame B's window runs from (1000, 0) to
        // (1297, 420) and is taller, so it gets P.
        expectAnswers(runs[0], {kA3, "L", {420, 297}, {0, 0}, "F", "C"});
        expectAnswers(runs[1], {kA3, "P", {1297, 420}, {1000, 0}, "F", "C"});
        // A3 landscape, then A3 portrait.
        const std::pair<double, double> pages[] = {{420, 297}, {297, 420}};
        for (std::size_t r = 0; r < runs.size(); ++r) {
            // In both rounds PLOT ran with background plotting off, whatever the round had set.
            EXPECT_EQ(runs[r].backgroundPlot, 0);
            ASSERT_TRUE(runs[r].plotted);
            // The PDF page must match A3 in the run's orientation to within 0.01 point.
            const auto [width, height] = testsupport::pdfPageSize(runs[r].outputPath);
            EXPECT_NEAR(width, pages[r].first * kPointsPerMm, 0.01);
            EXPECT_NEAR(height, pages[r].second * kPointsPerMm, 0.01);
        }

        // Frame A's page shows its red graphics only, frame B's its blue ones; the green circle
        // between them is on neither.
        const testsupport::Inks sheetA = testsupport::inksOf(sheetImage(runs[0]));
        // More than 500 red pixels means frame A's graphics were drawn; no blue or green means the
        // window left out the rest.
        EXPECT_GT(sheetA.red, 500);
        EXPECT_EQ(sheetA.blue, 0);
        EXPECT_EQ(sheetA.green, 0);
        const testsupport::Inks sheetB = testsupport::inksOf(sheetImage(runs[1]));
        EXPECT_GT(sheetB.blue, 500);
        EXPECT_EQ(sheetB.red, 0);
        EXPECT_EQ(sheetB.green, 0);
        // More non-white pixels than red ones means something besides the coloured graphics, the
        // border, is on the sheet too.
        EXPECT_GT(sheetA.nonWhite, sheetA.red);
        EXPECT_GT(sheetB.nonWhite, sheetB.blue);
    }
    // version now holds the host release, read during Doit.
    EXPECT_EQ(print.version, 16.2);
}

struct OrientationCase {
    // width and height size a frame; expected is the orientation answer for the given autoorient
    // and landscape settings.
    double width;
    double height;
    bool autoorient;
    bool landscape;
    const char* expected;
};

TEST_F(CKQPrintTest, TheOrientationComesFromTheFrameOrTheSetting) {
    // With autoorient the frame decides and landscape is ignored: a width greater than the height
    // gives L. Without it, landscape true gives L and false gives P.
    const OrientationCase cases[] = {
        {420, 297, true, false, "L"},
        {297, 420, true, true, "P"},
        // Both sides truncate to 100: a square plots portrait.
        {100.9, 100.2, true, true, "P"},
        {297, 420, false, true, "L"},
        {420, 297, false, false, "P"},
    };
    for (const OrientationCase& c : cases) {
        PlotLog::instance().clear();
        CKQPrint print = fittedA3();
        print.autoorient = c.autoorient;
        print.landscape = c.landscape;
        // Each case adds its own frame at (0, 1000), so its window runs from (0, 1000) to (width,
        // 1000 + height).
        print.frames = {addFrame({0, 1000}, c.width, c.height)};
        print.Doit();
        ASSERT_EQ(PlotLog::instance().runs().size(), 1u) << c.width << " x " << c.height;
        expectAnswers(PlotLog::instance().runs()[0],
                      {kA3, c.expected, {c.width, 1000 + c.height}, {0, 1000}, "F", "C"});
    }
}

TEST_F(CKQPrintTest, AtAScaleAndOffsetOnA3TheAnswersAreARatioAndFixedPointTexts) {
    CKQPrint print = fittedA3();
    // With a3 set, the paper answer is "A3" and the sheet is 420 x 297 even though paper names A4.
    print.a3 = true;
    print.paper = "ISO A4 (297.00 x 210.00 MM)";
    print.fit = false;
    print.scale = 0.01;
    print.center = false;
    print.offsetx = 5;
    print.offsety = 10;
    print.frames = {frameA};
    print.Doit();

    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    const PlotRun& run = PlotLog::instance().runs()[0];
    // Scale 0.01 is written as the ratio 1=100, and the offset as two numbers with five decimals.
    expectAnswers(run, {"A3", "L", {420, 297}, {0, 0}, "1=100", "5.00000,10.00000"});
    EXPECT_EQ(run.settings.paper.widthMm, 420);
    EXPECT_EQ(run.settings.paper.heightMm, 297);
    EXPECT_FALSE(run.settings.fit);
    EXPECT_EQ(run.settings.scale, 0.01);
    EXPECT_FALSE(run.settings.centered);
    EXPECT_EQ(run.settings.offset.x, 5);
    EXPECT_EQ(run.settings.offset.y, 10);
    EXPECT_TRUE(run.plotted);
}

// Every scale the frames offer and any a designer types reaches PLOT as the very same number: a
// whole number of drawing units as a ratio, any other scale with every digit it needs.
TEST_F(CKQPrintTest, TheScaleReachesPlotExactly) {
    const struct {
        // A whole inverse becomes "1=N". Any other scale is written with enough digits to read
        // back as the same double, e.g. 1/49 as 0.02040816326530612.
        double plotted;
        double drawing;
        const char* answer;
    } cases[] = {
        {1, 50, "1=50"},
        {1, 100, "1=100"},
        {1, 150, "1=150"},
        {1, 200, "1=200"},
        {1, 250, "1=250"},
        {1, 300, "1=300"},
        {1, 400, "1=400"},
        {1, 500, "1=500"},
        {1, 1000, "1=1000"},
        {1, 30000, "1=30000"},
        {1, 250000, "1=250000"},
        {1, 1000000, "1=1000000"},
        // Drawing sides whose inverse does not give the side back, and scales of no whole ratio.
        {1, 49, "0.02040816326530612"},
        {1, 250.5, "0.003992015968063872"},
        {3, 7, "0.42857142857142855"},
        {1, 1, "1"},
        {2, 1, "2"},
    };
    for (const auto& c : cases) {
        PlotLog::instance().clear();
        CKQPrint print = fittedA3();
        print.fit = false;
        // The scale is computed as a double quotient, so each case checks the exact value that the
        // division gives.
        print.scale = c.plotted / c.drawing;
        print.frames = {frameA};
        EXPECT_TRUE(print.Doit()) << c.answer;
        ASSERT_EQ(PlotLog::instance().runs().size(), 1u) << c.answer;
        const PlotRun& run = PlotLog::instance().runs()[0];
        // Index 10 is the scale answer.
        EXPECT_EQ(run.answers[10], c.answer);
        EXPECT_FALSE(run.settings.fit);
        EXPECT_EQ(run.settings.scale, print.scale) << c.answer;
        EXPECT_TRUE(run.plotted) << c.answer;
    }
}

// A scale PLOT refuses ends that frame's plot with a message and a failure; the next frame is
// still tried, and nothing typed after the plot is taken.
TEST_F(CKQPrintTest, APlotThatPlotRefusesFailsAndLeavesTheInputAlone) {
    // Two typed items are queued before the plot; afterwards they must still be there, in the same
    // order.
    shared::InputQueue::instance().push(shared::InputItem::typed("KQPLOTline"));
    shared::InputQueue::instance().push(shared::InputItem::typed("DXFOUT"));
    CKQPrint print = fittedA3();
    print.fit = false;
    // A zero scale is the answer PLOT refuses here.
    print.scale = 0;
    print.frames = {frameA, frameB};
    EXPECT_FALSE(print.Doit());

    const std::vector<PlotRun>& runs = PlotLog::instance().runs();
    ASSERT_EQ(runs.size(), 2u);
    for (const PlotRun& run : runs) {
        EXPECT_TRUE(run.refused);
        EXPECT_FALSE(run.plotted);
        // Each run stops at the scale: 11 answers, the last one the refused "0".
        EXPECT_EQ(run.answers.size(), 11u) << "nothing after the scale";
        EXPECT_EQ(run.answers.back(), "0");
    }
    EXPECT_NE(
        shared::CommandLine::instance().transcript().find("\nAn answer was refused: nothing was plotted."),
        std::string::npos);
    // CMDECHO is back at 1 even after both failures.
    EXPECT_EQ(sysVar("CMDECHO"), 1);
    ASSERT_NE(shared::InputQueue::instance().peek(), nullptr);
    EXPECT_EQ(shared::InputQueue::instance().pop().text, "KQPLOTline");
    EXPECT_EQ(shared::InputQueue::instance().pop().text, "DXFOUT");
    // No refused plot writes a file.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(CKQPrintTest, FramesWithoutExtentsAreSkippedSilently) {
    // An erased frame, a null id and a reference to an empty block all lack extents. Only frame B
    // produces a run, and the transcript has only its line.
    const cad::ObjectId erased = addFrame({0, 2000}, 100, 100);
    KQT::DelObj(erased);
    CKQPrint print = fittedA3();
    print.frames = {cad::ObjectId(), erased, addEmptyReference(), frameB};
    print.Doit();

    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    expectAnswers(PlotLog::instance().runs()[0], {kA3, "P", {1297, 420}, {1000, 0}, "F", "C"});
    EXPECT_EQ(shared::CommandLine::instance().transcript(),
              "\nPlot written to \"" + PlotLog::instance().runs()[0].outputPath + "\".");
}

TEST_F(CKQPrintTest, AnEmptyFrameListPlotsNothingAndReadsTheRelease) {
    // Even without frames, Doit reads the release and restores BACKGROUNDPLOT and CMDECHO.
    ASSERT_EQ(CSysVar::SetVar("BACKGROUNDPLOT", 3), 1);
    CKQPrint print = fittedA3();
    print.Doit();
    EXPECT_TRUE(PlotLog::instance().runs().empty());
    // "16.2s" read as its leading number.
    EXPECT_EQ(print.version, 16.2);
    EXPECT_EQ(sysVar("BACKGROUNDPLOT"), 3);
    EXPECT_EQ(sysVar("CMDECHO"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(CKQPrintTest, BackgroundPlottingIsLeftAloneBeforeRelease16Point1) {
    struct Case {
        double version;
        int duringPlot;
    };
    // Doit2004 plots once from the prepared answers. From release 16.1, BACKGROUNDPLOT is 0 during
    // the plot; at 16.0 it is left at 3. Afterwards it is 3 again in both cases.
    for (const Case c : {Case{16.0, 3}, Case{16.1, 0}}) {
        PlotLog::instance().clear();
        ASSERT_EQ(CSysVar::SetVar("BACKGROUNDPLOT", 3), 1);
        CKQPrint print = fittedA3();
        print.version = c.version;
        // Doit2004 takes its answers and window corners from these fields, not from a frame.
        print.paperused = kA3;
        print.orienttext = "L";
        print.corner1 = {420, 297};
        print.corner2 = {0, 0};
        print.scaletext = "F";
        print.offsettext = "C";
        print.Doit2004();

        ASSERT_EQ(PlotLog::instance().runs().size(), 1u) << c.version;
        EXPECT_EQ(PlotLog::instance().runs()[0].backgroundPlot, c.duringPlot) << c.version;
        EXPECT_TRUE(PlotLog::instance().runs()[0].plotted) << c.version;
        EXPECT_EQ(sysVar("BACKGROUNDPLOT"), 3) << c.version;
        EXPECT_EQ(sysVar("CMDECHO"), 1) << c.version;
    }
}

TEST(PlotAnswerTexts, TheCentreAnswerFollowsTheRelease) {
    // The centre answer depends on the release: the Chinese word 居中 before 16.1 and "C" from 16.1
    // on. Without centring, both offsets are written with five decimals.
    EXPECT_EQ(trelmo::services::plot::offsetAnswer(true, 16.0, 5, 10), "居中");
    EXPECT_EQ(trelmo::services::plot::offsetAnswer(true, 16.1, 5, 10), "C");
    EXPECT_EQ(trelmo::services::plot::offsetAnswer(true, 16.2, 5, 10), "C");
    EXPECT_EQ(trelmo::services::plot::offsetAnswer(false, 16.0, 5, 10), "5.00000,10.00000");
}

TEST(CKQPrintCopy, ACopyCarriesEverySetting) {
    // A default CKQPrint has every flag false and all four numbers 0.
    CKQPrint fresh;
    EXPECT_FALSE(fresh.autoorient || fresh.center || fresh.fit || fresh.a3 || fresh.landscape);
    EXPECT_EQ(fresh.offsetx + fresh.offsety + fresh.scale + fresh.version, 0);

    CKQPrint print;
    // Every field is set to a value other than its default, so any field that copying or
    // assignment drops shows up below.
    print.autoorient = print.center = print.fit = print.a3 = print.landscape = true;
    print.offsetx = 1, print.offsety = 2, print.scale = 3, print.version = 16.2;
    print.paper = "A4", print.device = "dev", print.styletable = "st";
    print.frames = {cad::ObjectId()};
    print.paperused = "A3", print.orienttext = "L", print.scaletext = "F", print.offsettext = "C";
    print.corner1 = {4, 5}, print.corner2 = {6, 7};
    const CKQPrint copy(print);
    CKQPrint assigned;
    assigned = print;
    // The static_cast gives both addresses the same type, so the initializer list can deduce its
    // element type.
    for (const CKQPrint* p : {&copy, static_cast<const CKQPrint*>(&assigned)}) {
        EXPECT_TRUE(p->autoorient && p->center && p->fit && p->a3 && p->landscape);
        EXPECT_EQ(p->offsetx, 1);
        EXPECT_EQ(p->offsety, 2);
        EXPECT_EQ(p->scale, 3);
        EXPECT_EQ(p->version, 16.2);
        EXPECT_EQ(p->paper + p->device + p->styletable, "A4devst");
        EXPECT_EQ(p->frames, print.frames);
        EXPECT_EQ(p->paperused + p->orienttext + p->scaletext + p->offsettext, "A3LFC");
        EXPECT_EQ(p->corner1, (Point2d{4, 5}));
        EXPECT_EQ(p->corner2, (Point2d{6, 7}));
    }
}

} // namespace
