// The PLOT command as the batch plot driver runs it, one frame after the other with its twenty
// answers, and as a script answers it: the answers it took, the sheets it wrote and what is on them.

#include "cad/Vocabulary.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "gfx/Renderer.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/editor/TypedAnswer.h"
#include "hostapp/plot/PlotLog.h"
#include "hostapp/plot/PlotOutput.h"
#include "hostapp/session/HostLoop.h"
#include "os/NumberText.h"
#include "shared/ScriptParser.h"
#include "testing/Drawing.h"
#include "testing/HostTest.h"
#include "testing/TempFolder.h"

#include "testing/Input.h"
#include "testing/PageChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

namespace {

using namespace cad;
using geom::Point2d;
using testsupport::feed;

const char* const kDevice = "PDF Printer.pc3";
const char* const kA3 = "ISO A3 (420.00 x 297.00 MM)";
const char* const kStyles = "monochrome.ctb";

// The answers the batch plot driver gives PLOT for one frame, in its order, after "plot" itself:
// detailed configuration, layout, device, paper, units, orientation, upside down, plot area, the
// window's maximum and minimum corners, scale, offset, plot styles, style table, two defaults, plot
// to file, save the page setup, proceed.
using Answer = std::variant<std::string, Point2d>;
// The vector holds the nineteen answers, so zero-based index 16 is plot to file and the one-based
// question 11 is the scale.
std::vector<Answer> driverAnswers(Point2d maxCorner, Point2d minCorner, const std::string& orientation,
                                  const std::string& scale, const std::string& offset) {
    // An empty string takes the prompt's default, and "W" chooses a window, whose two corners
    // follow as points.
    return {"y",   "",     kDevice, kA3,     "m", orientation, "N", "W", maxCorner, minCorner,
            scale, offset, "Y",     kStyles, "",  "",          "n", "y", "Y"};
}

// 72 points per inch over 25.4 mm per inch, about 2.835 points per millimetre: the unit of a PDF
// page size.
constexpr double kPointsPerMm = 72 / 25.4;

class PlotCommandTest : public testsupport::HostTest {
protected:
    // The system variables and the plot log are reset here and again in TearDown, so no run or
    // setting carries over between tests.
    void SetUp() override {
        HostTest::SetUp();
        SysVarTable::instance().resetToDefaults();
        PlotLog::instance().clear();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        db = DocumentManager::instance().newDocument()->database();
        // Frame A, 420 x 297 from the origin, holds a red circle; frame B, 297 x 420 from
        // (1000, 0), a blue line; a green circle stands between them, in neither.
        testsupport::addEntity(*db, colored(new Circle({210, 148.5, 0}, 100), 1));
        testsupport::addEntity(*db, colored(new Line({1050, 50, 0}, {1250, 370, 0}), 5));
        // The green circle spans x 650 to 750, clear of frame A (0 to 420) and frame B (1000 to
        // 1297), so a sheet showing any green plotted more than its window.
        testsupport::addEntity(*db, colored(new Circle({700, 150, 0}, 50), 3));
    }
    void TearDown() override {
        PlotLog::instance().clear();
        SysVarTable::instance().resetToDefaults();
        HostTest::TearDown();
    }

    // Returns the same pointer, so an entity can be colored inline inside the call to addEntity.
    static Entity* colored(Entity* entity, int color) {
        entity->setColorIndex(color);
        return entity;
    }

    // A failed ASSERT_EQ here returns only from this helper; gtest still records the failure.
    static void setShort(const char* name, short value) {
        ResBufPtr rb(buildRbChain({{RTSHORT, value}}));
        ASSERT_EQ(SysVarTable::instance().setVar(name, rb.get()), RTNORM);
    }

    // Runs PLOT as the batch plot driver does: echo and background plotting off around it. How the
    // command ended.
    int runPlot(const std::vector<Answer>& answers) {
        // The chain starts with the command name; each answer is appended as a text node or as a
        // point node with z 0, and tail always points at the last node.
        ResBufPtr chain(buildRbChain({{RTSTR, std::string("plot")}}));
        ResBuf* tail = chain.get();
        for (const Answer& answer : answers) {
            tail->rbnext =
                std::holds_alternative<std::string>(answer)
                    ? buildRbChain({{RTSTR, std::get<std::string>(answer)}})
                    : buildRbChain({{RTPOINT, std::array<double, 3>{std::get<Point2d>(answer).x,
                                                                    std::get<Point2d>(answer).y, 0}}});
            tail = tail->rbnext;
        }
        // The run records the BACKGROUNDPLOT in force, and the tests expect 0. The values restored
        // afterwards, 1 and 2, are those the script test expects as the host's defaults.
        setShort("BACKGROUNDPLOT", 0);
        setShort("CMDECHO", 0);
        const int result = Editor::instance().runCommand(chain.get());
        setShort("CMDECHO", 1);
        setShort("BACKGROUNDPLOT", 2);
        return result;
    }

    // The run's sheet as an image at 2 pixels per millimetre.
    gfx::Image sheetImage(const PlotRun& run) const {
        const gfx::Sheet paper = plotSheet(run.settings);
        const auto pixels = [&](double points) {
            // Points go to millimetres, then to 2 pixels each. A3 landscape is 1190.55 points, so
            // 420 mm, 840 pixels wide and 594 high.
            return static_cast<int>(std::lround(points / kPointsPerMm * 2));
        };
        // On failure the EXPECT records it and an empty image is returned, so the ink checks then
        // fail instead of crashing.
        const std::optional<gfx::Image> image = gfx::renderToImage(
            plotGraphics(*db), gfx::Sheet::image(pixels(paper.width), pixels(paper.height), 2),
            plotPlacement(run.settings));
        EXPECT_TRUE(image);
        return image.value_or(gfx::Image{});
    }

    testsupport::TempFolder folder;
    Database* db = nullptr;
};

TEST_F(PlotCommandTest, TwoFramesPlotTwoSheetsEachShowingOnlyItsWindow) {
    const std::vector<Answer> frameA = driverAnswers({420, 297}, {0, 0}, "L", "F", "C");
    const std::vector<Answer> frameB = driverAnswers({1297, 420}, {1000, 0}, "P", "F", "C");
    EXPECT_EQ(runPlot(frameA), RTNORM);
    EXPECT_EQ(runPlot(frameB), RTNORM);

    const std::vector<PlotRun>& runs = PlotLog::instance().runs();
    ASSERT_EQ(runs.size(), 2u);
    // Nothing is echoed while CMDECHO is 0 but the files the user opens.
    EXPECT_EQ(shared::CommandLine::instance().transcript(), "\nPlot written to \"" + runs[0].outputPath +
                                                                "\".\nPlot written to \"" +
                                                                runs[1].outputPath + "\".");
    const std::vector<Answer>* sent[] = {&frameA, &frameB};
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const PlotRun& run = runs[r];
        // Point answers are logged as text: readTypedPoint parses them back, and only x and y are
        // compared.
        ASSERT_EQ(run.answers.size(), sent[r]->size());
        for (std::size_t i = 0; i < run.answers.size(); ++i) {
            if (const auto* text = std::get_if<std::string>(&(*sent[r])[i])) {
                EXPECT_EQ(run.answers[i], *text) << "answer " << i;
            } else {
                const std::optional<geom::Point3d> corner = readTypedPoint(run.answers[i]);
                ASSERT_TRUE(corner) << "answer " << i;
                EXPECT_EQ(corner->convert2d(), std::get<Point2d>((*sent[r])[i]));
            }
        }
        EXPECT_EQ(run.backgroundPlot, 0);
        EXPECT_EQ(run.settings.device, kDevice);
        EXPECT_EQ(run.settings.styleTable, kStyles);
        EXPECT_TRUE(run.settings.fit);
        EXPECT_TRUE(run.settings.centered);
        ASSERT_TRUE(run.plotted);
        EXPECT_TRUE(std::filesystem::exists(run.outputPath));
    }
    // Distinct paths show that the second frame did not overwrite the first sheet.
    EXPECT_NE(runs[0].outputPath, runs[1].outputPath);

    // A3 landscape, then A3 portrait.
    const auto [widthA, heightA] = testsupport::pdfPageSize(runs[0].outputPath);
    // 420 mm is 1190.55 points and 297 mm is 841.89; the tolerance is 0.01 point.
    EXPECT_NEAR(widthA, 420 * kPointsPerMm, 0.01);
    EXPECT_NEAR(heightA, 297 * kPointsPerMm, 0.01);
    const auto [widthB, heightB] = testsupport::pdfPageSize(runs[1].outputPath);
    EXPECT_NEAR(widthB, 297 * kPointsPerMm, 0.01);
    EXPECT_NEAR(heightB, 420 * kPointsPerMm, 0.01);

    // Pixel counts of each ink: enough red or blue shows the frame's own entity, and zero of the
    // others shows nothing outside its window.
    const testsupport::Inks sheetA = testsupport::inksOf(sheetImage(runs[0]));
    EXPECT_GT(sheetA.red, 500);
    EXPECT_EQ(sheetA.blue, 0);
    EXPECT_EQ(sheetA.green, 0);
    const testsupport::Inks sheetB = testsupport::inksOf(sheetImage(runs[1]));
    EXPECT_GT(sheetB.blue, 300);
    EXPECT_EQ(sheetB.red, 0);
    EXPECT_EQ(sheetB.green, 0);
}

struct ScaleAndOffsetCase {
    const char* scale;
    const char* offset;
    bool fit;
    double scaleValue;
    bool centered;
    Point2d offsetValue;
};

// A decimal is read directly, "1:100" and "1=300" as one unit of paper to that many drawing units
// (1/100 = 0.01), and "F", "fit", "C" and "center" as words. An offset is "x,y". The doubles are
// compared exactly, so each form must parse to exactly the expected value.
TEST_F(PlotCommandTest, ScalesAndOffsetsReadAsTheDriverWritesThem) {
    const ScaleAndOffsetCase cases[] = {
        {"F", "C", true, 1, true, {0, 0}},
        // The Chinese release's word for Center.
        {"F", "居中", true, 1, true, {0, 0}},
        {"0.01000", "5.00000,10.00000", false, 0.01, false, {5, 10}},
        {"1:100", "0,0", false, 0.01, false, {0, 0}},
        {"1=300", "0,0", false, 1.0 / 300, false, {0, 0}},
        {"0.0000033333333333333333", "0,0", false, 1.0 / 300000, false, {0, 0}},
        {"fit", "center", true, 1, true, {0, 0}},
    };
    for (const ScaleAndOffsetCase& c : cases) {
        // The log is cleared for each case, so runs()[0] is this case's run.
        PlotLog::instance().clear();
        EXPECT_EQ(runPlot(driverAnswers({420, 297}, {0, 0}, "L", c.scale, c.offset)), RTNORM) << c.scale;
        ASSERT_EQ(PlotLog::instance().runs().size(), 1u) << c.scale;
        const PlotRun& run = PlotLog::instance().runs()[0];
        EXPECT_TRUE(run.plotted) << c.scale;
        EXPECT_EQ(run.settings.fit, c.fit) << c.scale;
        EXPECT_EQ(run.settings.scale, c.scaleValue) << c.scale;
        EXPECT_EQ(run.settings.centered, c.centered) << c.offset;
        EXPECT_EQ(run.settings.offset.x, c.offsetValue.x) << c.offset;
        EXPECT_EQ(run.settings.offset.y, c.offsetValue.y) << c.offset;
    }
}

TEST_F(PlotCommandTest, AtAScaleTheWindowStandsAtItsOffset) {
    // 0.5 mm per unit from the paper's lower left corner: frame A fills the lower left quarter.
    EXPECT_EQ(runPlot(driverAnswers({420, 297}, {0, 0}, "L", "0.50000", "0.00000,0.00000")), RTNORM);
    // At 0.5 mm per unit the 420 x 297 window takes 210 x 148.5 mm: 420 x 297 pixels of the 840 x
    // 594 image. Image rows count from the top, so the lower left quarter is x < 420 and y >= 297.
    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    const gfx::Image image = sheetImage(PlotLog::instance().runs()[0]);
    ASSERT_EQ(image.width, 840);
    int inQuarter = 0;
    int elsewhere = 0;
    // Strong red with little green counts as the red circle's ink; anything else is ignored.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y).red > 200 && image.at(x, y).green < 100)
                ++(x < 420 && y >= 297 ? inQuarter : elsewhere);
    EXPECT_GT(inQuarter, 300);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(PlotCommandTest, DecliningToProceedWritesNothing) {
    std::vector<Answer> answers = driverAnswers({420, 297}, {0, 0}, "L", "F", "C");
    // Only the last answer, proceed, is changed. All nineteen are still taken and the command
    // still ends normally.
    answers.back() = "N";
    EXPECT_EQ(runPlot(answers), RTNORM) << "declining is no failure";
    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    EXPECT_FALSE(PlotLog::instance().runs()[0].plotted);
    EXPECT_EQ(PlotLog::instance().runs()[0].answers.size(), answers.size());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(PlotCommandTest, APlotToAFileStaysInTheOutputFolder) {
    std::vector<Answer> answers = driverAnswers({420, 297}, {0, 0}, "L", "F", "C");
    // Plot to a file: yes, then the file's name.
    answers[16] = "y";
    // Inserting the name after index 16 shifts the later answers by one, making twenty. Only the
    // name's last component is kept and ".pdf" is added, as plotFilePath does.
    answers.insert(answers.begin() + 17, "..\\..\\elsewhere\\sheet A");
    EXPECT_EQ(runPlot(answers), RTNORM);
    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    const PlotRun& run = PlotLog::instance().runs()[0];
    EXPECT_TRUE(run.settings.toFile);
    ASSERT_TRUE(run.plotted);
    EXPECT_EQ(run.outputPath, folder.file("sheet A.pdf"));
    EXPECT_TRUE(std::filesystem::exists(run.outputPath));
}

TEST_F(PlotCommandTest, AnsweredFromTheScriptItAsksAgainForWhatItCannotTakeAndSaysWhereTheSheetWent) {
    // The script names "PDF" as the device and "A5", which is refused, then "A4", "p" for
    // portrait, the window from 0,0 to 420,297 (minimum corner first), scale "1=2" and "n" for
    // plot styles. Empty lines take the defaults.
    feed("PLOT\ny\n\nPDF\nA5\nA4\n\np\n\nw\n0,0\n420,297\n1=2\n\nn\n\n\n\n\n\n");
    EXPECT_FALSE(HostLoop().run());
    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    const PlotRun& run = PlotLog::instance().runs()[0];
    // The host's default: background plotting on; the stand-in plots before it returns all the same.
    EXPECT_EQ(run.backgroundPlot, 2);
    // The refused answer stays in the log, followed by the answer that was taken.
    EXPECT_EQ(run.answers[3], "A5");
    EXPECT_EQ(run.answers[4], "A4");
    EXPECT_EQ(run.settings.paperName, "A4");
    EXPECT_FALSE(run.settings.landscape);
    EXPECT_FALSE(run.settings.fit);
    EXPECT_EQ(run.settings.scale, 0.5);
    EXPECT_FALSE(run.settings.plotStyles);
    ASSERT_TRUE(run.plotted);
    const std::string transcript = shared::CommandLine::instance().transcript();
    EXPECT_NE(transcript.find("\nEnter paper size <ISO A4 (297.00 x 210.00 MM)>: \nUnknown paper size."),
              std::string::npos);
    EXPECT_NE(transcript.find("\nPlot written to \"" + run.outputPath + "\"."), std::string::npos);
}

TEST_F(PlotCommandTest, ACancelOrADeclinedDetailedConfigurationEndsThePlot) {
    // The first PLOT is cancelled at the paper prompt after three answers, and the second answers
    // "n" to the detailed configuration. Neither writes a sheet.
    feed("PLOT\ny\n\nPDF\n*cancel*\nPLOT\nn\n");
    EXPECT_FALSE(HostLoop().run());
    const std::vector<PlotRun>& runs = PlotLog::instance().runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].answers, (std::vector<std::string>{"y", "", "PDF"}));
    EXPECT_FALSE(runs[0].plotted);
    EXPECT_FALSE(runs[1].plotted);
    EXPECT_NE(shared::CommandLine::instance().transcript().find(
                  "\nOnly the detailed plot configuration is available."),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A program's answer that PLOT cannot take is final: the plot ends there and fails, with a
// message whatever CMDECHO says, and takes neither the program's further answers nor the input
// typed after the program's command.
TEST_F(PlotCommandTest, AProgramsAnswerThatIsRefusedEndsThePlotAsAFailureAndLeavesTheInput) {
    // The question is one-based, counted from the first answer after "plot"; the case replaces
    // answers[question - 1].
    const struct {
        const char* what;
        std::size_t question;
        Answer answer;
    } cases[] = {
        {"a scale of 0", 11, "0.00000"},
        {"a negative scale", 11, "-1"},
        {"an unknown paper", 4, "A9"},
        {"an orientation that is none", 6, "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlotLog::instance().clear();
        shared::CommandLine::instance().clear();
        // These lines are queued before PLOT runs, so the loop below can show that the refused
        // plot consumed none of them.
        feed("KQPLOTline\n0,0\n100,100\nDXFOUT\n");
        std::vector<Answer> answers = driverAnswers({420, 297}, {0, 0}, "L", "F", "C");
        answers[c.question - 1] = c.answer;
        EXPECT_EQ(runPlot(answers), RTERROR);
        ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
        const PlotRun& run = PlotLog::instance().runs()[0];
        EXPECT_TRUE(run.refused);
        EXPECT_FALSE(run.plotted);
        // The refused answer is the last one taken, so the log holds exactly question answers.
        EXPECT_EQ(run.answers.size(), c.question) << "no answer after the refused one";
        EXPECT_NE(shared::CommandLine::instance().transcript().find(
                      "\nAn answer was refused: nothing was plotted."),
                  std::string::npos);
        // Popping the four lines also leaves the queue empty for the next case.
        for (const char* line : {"KQPLOTline", "0,0", "100,100", "DXFOUT"}) {
            const shared::InputItem* next = shared::InputQueue::instance().peek();
            ASSERT_NE(next, nullptr) << line;
            EXPECT_EQ(next->text, line);
            shared::InputQueue::instance().pop();
        }
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

TEST_F(PlotCommandTest, ASheetThatCannotBeWrittenFails) {
    // The output folder is a subfolder that is never created, so the sheet cannot be written.
    shared::HostSettings::instance().setOutputFolder(folder.file("missing"));
    EXPECT_EQ(runPlot(driverAnswers({420, 297}, {0, 0}, "L", "F", "C")), RTERROR);
    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    EXPECT_FALSE(PlotLog::instance().runs()[0].plotted);
    EXPECT_NE(shared::CommandLine::instance().transcript().find("\nThe plot could not be written to \""),
              std::string::npos);
}

TEST_F(PlotCommandTest, AWindowWithoutAreaPlotsNothingAndFails) {
    // The corners share y = 0, so the window's height is zero.
    EXPECT_EQ(runPlot(driverAnswers({420, 0}, {0, 0}, "L", "F", "C")), RTERROR);
    ASSERT_EQ(PlotLog::instance().runs().size(), 1u);
    EXPECT_FALSE(PlotLog::instance().runs()[0].plotted);
    EXPECT_NE(shared::CommandLine::instance().transcript().find(
                  "\nThe plot window has no area: nothing was plotted."),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

} // namespace
