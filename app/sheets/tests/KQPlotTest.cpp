// Batch plotting: every sheet plotted as one page through the host's PLOT command, the dialog's
// settings remembered, the devices and papers the host offers, and the dialog's refusals.

#include "VossikFixture.h"

#include "app/sheets/KQPlot.h"
#include "app/sheets/KQPlotDialog.h"

#include "app/core/VossikResources.h"
#include "entities/trays/facades/FBaseEnt.h"
#include "toolkit/CXData.h"

#include "testing/Input.h"
#include "testing/PageChecks.h"
#include "testing/PythonScript.h"
#include "testing/TempFolder.h"

#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "hostapp/plot/PlotLog.h"
#include "hostapp/session/HostLoop.h"
#include "os/NumberText.h"
#include "os/PrivateProfile.h"
#include "os/Resources.h"
#include "ui/MessageBox.h"
#include "ui/dialog/ScriptedUser.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class BatchPlot : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        shared::HostSettings::instance().setOutputFolder(testsupport::installation().root.path());
        os::deleteProfileSection(testsupport::installation().settingsFile(), "PLOTDATA");
        newDrawingWith({});
        cad::PlotLog::instance().clear();
        ui::clearShownMessageBoxes();
    }

    cad::Database& db() { return *cad::DocumentManager::instance().workingDatabase(); }

    static cad::Polyline* box(double x, double y, double width, double height) {
        auto* outline = new cad::Polyline;
        for (const geom::Point2d& p :
             std::vector<geom::Point2d>{{x, y}, {x, y + height}, {x + width, y + height}, {x + width, y}})
            outline->addVertexAt(outline->numVerts(), p);
        outline->setClosed(true);
        return outline;
    }

    // Three A3 frames side by side at scale 50 (a frame block's outer border 420 x 297), tagged as
    // sheets, and an untagged rectangle that is none.
    cad::ObjectIdArray addFrames() {
        const cad::ObjectId block = testsupport::addBlock(db(), "KQTK-A31A30", {box(0, 0, 420, 297)});
        cad::ObjectIdArray frames;
        for (int k = 0; k < 3; ++k) {
            auto* reference = new cad::BlockReference({k * 25000.0, 0, 0}, block);
            reference->setScaleFactors({50, 50, 50});
            frames.push_back(testsupport::addEntity(db(), reference));
            EXPECT_EQ(CXData::SetXData(frames.back(), "KQTKPLOT", true), cad::Status::Ok);
        }
        testsupport::addEntity(db(), box(0, -20000, 1000, 1000));
        return frames;
    }

    void run(void (*worker)(), const std::string& script) {
        testsupport::feed(script);
        worker();
        testsupport::expectResourcesBalanced();
        EXPECT_EQ(shared::InputQueue::instance().peek(), nullptr) << "every answer is taken";
        EXPECT_TRUE(ui::rejectedUserActions().empty()) << "every action is taken";
        ui::clearRejectedUserActions();
    }

    static std::string setting(const char* key) {
        return os::readProfileString(testsupport::installation().settingsFile(), "PLOTDATA", key)
            .value_or("<none>");
    }

    static Texts messages() {
        Texts texts;
        for (const auto& box : ui::shownMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    static Texts answersOf(const cad::PlotRun& run, std::initializer_list<std::size_t> questions) {
        Texts answers;
        for (std::size_t question : questions)
            answers.push_back(question - 1 < run.answers.size() ? run.answers[question - 1] : "<none>");
        return answers;
    }
};

TEST_F(BatchPlot, EverySheetBecomesOneA3PageOnTheDefaultPrinter) {
    addFrames();
    run(&RunPlotLine, "100000,0\n121000,14850\n");
    ASSERT_EQ(AllPlotSheets().size(), 4u) << "three frames and the plot rectangle";

    run(&RunPlot, "@dlg ok click\n");

    const std::vector<cad::PlotRun>& runs = cad::PlotLog::instance().runs();
    ASSERT_EQ(runs.size(), 4u);
    for (const cad::PlotRun& plot : runs) {
        // Device, paper, orientation from the sheet, fit, centred, style table.
        EXPECT_EQ(answersOf(plot, {3, 4, 6, 11, 12, 14}),
                  (Texts{"PDF", "A3", "L", "F", "C", "monochrome.ctb"}));
        ASSERT_TRUE(plot.plotted);
        const auto [width, height] = testsupport::pdfPageSize(plot.outputPath);
        EXPECT_NEAR(width, 1190.55, 0.01);
        EXPECT_NEAR(height, 841.89, 0.01);
    }
    EXPECT_EQ(setting("PRINTNAME"), "PDF") << "the default printer became the saved device";
    EXPECT_EQ(setting("TZNAME"), "A3");
    EXPECT_EQ(setting("ISTZ"), "0");
    EXPECT_EQ(setting("ISBL"), "1");
    EXPECT_TRUE(messages().empty());
}

TEST_F(BatchPlot, TheDialogStartsFromTheSavedSettingsAndFindsTheSavedNamesByPrefix) {
    addFrames();
    FCDataFile::ini_SETString("pd", "PRINTNAME", "PLOTDATA");
    FCDataFile::ini_SETString("A2", "TZNAME", "PLOTDATA");
    FCDataFile::ini_SETString("GRAY", "PRINTCTB", "PLOTDATA");
    FCDataFile::ini_SETString(false, "ISBL", "PLOTDATA");
    FCDataFile::ini_SETString(250.0, "BL", "PLOTDATA");
    {
        const os::ResourceScope resources(VossikResourcesWith(DLGPlot::kTemplateId, &plotDialogTemplate));
        DLGPlot dialog;
        dialog.m_sheets = AllPlotSheets();
        testsupport::feed("@dlg cancel click\n");
        EXPECT_EQ(dialog.doModal(), ui::IdCancel);
        EXPECT_EQ(dialog.control(DLGPlot::kSheetCount)->text(), "要打印的图纸共有3张");
        EXPECT_EQ(dialog.control(DLGPlot::kPlottedUnits)->text(), "1");
        EXPECT_EQ(dialog.control(DLGPlot::kDrawingUnits)->text(), "250.00");
        EXPECT_TRUE(dialog.control(DLGPlot::kDrawingUnits)->isEnabled())
            << "not fitted: the scale is the user's";
        EXPECT_FALSE(dialog.control(DLGPlot::kAutomaticPaper)->isEnabled());
        EXPECT_FALSE(dialog.control(DLGPlot::kOffsetX)->isEnabled()) << "centred";
        EXPECT_EQ(setting("PRINTNAME"), "pd") << "Cancel stores nothing";
    }

    run(&RunPlot, "@dlg ok click\n");
    ASSERT_EQ(cad::PlotLog::instance().runs().size(), 3u);
    EXPECT_EQ(answersOf(cad::PlotLog::instance().runs().front(), {3, 4, 11, 14}),
              (Texts{"PDF", "A2", "1=250", "grayscale.ctb"}));
    EXPECT_EQ(setting("PRINTNAME"), "PDF");
    EXPECT_EQ(setting("PRINTCTB"), "grayscale.ctb");
}

// The settings as stored: the dialog reads every key of "PLOTDATA" in this order, those missing
// added with their defaults behind the ones there; OK writes every key back in place, reals with six
// decimals, "ISTZ" always 0.
TEST_F(BatchPlot, TheSettingsAreReadAndWrittenBackInTheirOrder) {
    const std::string file = testsupport::installation().settingsFile();
    FCDataFile::ini_SETString("250", "BL", "PLOTDATA");
    FCDataFile::ini_SETString("grayscale.ctb", "PRINTCTB", "PLOTDATA");
    addFrames();
    run(&RunPlot, "@dlg 207 check 0\n@dlg 208 text 5.25\n@dlg 209 text -1\n@dlg 211 check 0\n"
                  "@dlg 210 check 0\n@dlg 213 text 50\n@dlg 215 select A1\n@dlg ok click\n");
    ASSERT_EQ(cad::PlotLog::instance().runs().size(), 3u);
    const std::string settings = testsupport::readBytes(file);
    EXPECT_EQ(settings.substr(settings.find("[PLOTDATA]")),
              "[PLOTDATA]\nBL=50.000000\nPRINTCTB=grayscale.ctb\nISFX=0\nISPY=0\nISBL=0\nISTZ=0\n"
              "PYXX=5.250000\nPYYY=-1.000000\nTZNAME=A1\nPRINTNAME=PDF\n");

    os::deleteProfileSection(file, "PLOTDATA");
    {
        const os::ResourceScope resources(VossikResourcesWith(DLGPlot::kTemplateId, &plotDialogTemplate));
        DLGPlot dialog;
        EXPECT_TRUE(dialog.m_job.autoorient && dialog.m_job.center && dialog.m_job.fit && dialog.m_job.a3);
        EXPECT_EQ(dialog.m_job.offsetx, 0);
        EXPECT_DOUBLE_EQ(dialog.m_drawingUnits, 1.0);
        EXPECT_EQ(dialog.m_job.paper, "A3");
        EXPECT_EQ(dialog.m_job.styletable, "monochrome.ctb");
    }
    const std::string defaults = testsupport::readBytes(file);
    EXPECT_EQ(defaults.substr(defaults.find("[PLOTDATA]")),
              "[PLOTDATA]\nISFX=1\nISPY=1\nISBL=1\nISTZ=1\nPYXX=0.0\nPYYY=0.0\nBL=1.0\nTZNAME=A3\n"
              "PRINTNAME=\nPRINTCTB=monochrome.ctb\n");
}

// The scale is the drawing side over the plotted side, stored so and given to the plot command as
// plotted units per drawing unit (1:100 plots 0.01 mm per unit); a side of 0 or less, or empty,
// would give no scale or one upside down, so it counts as 1 and the other side is taken alone.
TEST_F(BatchPlot, TheScaleIsDrawingUnitsOverPlottedUnitsAndASideNotAboveZeroIsLeftOut) {
    const struct {
        const char* plotted;
        const char* drawing;
        const char* stored;
        const char* answer;
    } cases[] = {
        {"1", "100", "100.000000", "1=100"},
        {"2", "100", "50.000000", "1=50"},
        {"0", "100", "100.000000", "1=100"},
        {"-2", "50", "50.000000", "1=50"},
        {"1", "300000", "300000.000000", "1=300000"},
        {"2", "0", "0.500000", "2"},
        {"1", "", "1.000000", "1"},
        {"", "-5", "1.000000", "1"},
    };
    addFrames();
    for (const auto& c : cases) {
        cad::PlotLog::instance().clear();
        run(&RunPlot, std::string("@dlg 211 check 0\n@dlg 212 text ") + c.plotted + "\n@dlg 213 text " +
                          c.drawing + "\n@dlg ok click\n");
        EXPECT_EQ(setting("BL"), c.stored) << c.plotted << ":" << c.drawing;
        ASSERT_EQ(cad::PlotLog::instance().runs().size(), 3u);
        EXPECT_EQ(answersOf(cad::PlotLog::instance().runs().front(), {11}), Texts{c.answer});
    }
}

// A line of known length measured in the PDF, read by poppler's pdftocairo as SVG: at 1:300 and
// 1:30000 a line of 333.33 mm on the paper, as long as the scale says.
TEST_F(BatchPlot, APlottedLineIsAsLongAsTheScaleSays) {
    // Prints the length in millimetres of every straight segment drawn alone (M x y L x y), with
    // every transform of the SVG applied.
    const char* const kMeasure = R"py(
import re, subprocess, sys, xml.etree.ElementTree as ET
pdf = sys.argv[1]
svg = pdf + ".svg"
subprocess.run(["pdftocairo", "-svg", "-nocenter", "-noshrink", pdf, svg], check=True)
def multiply(m, t):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = t
    return [a*A + c*B, b*A + d*B, a*C + c*D, b*C + d*D, a*E + c*F + e, b*E + d*F + f]
def transform(text):
    m = [1, 0, 0, 1, 0, 0]
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        v = [float(x) for x in re.split(r"[\s,]+", args.strip())]
        if name == "matrix":
            m = multiply(m, v)
        elif name == "translate":
            m = multiply(m, [1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0])
        elif name == "scale":
            m = multiply(m, [v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0])
    return m
def walk(node, m):
    if node.tag.endswith("defs"):
        return
    m = multiply(m, transform(node.get("transform")))
    d = node.get("d", "")
    numbers = [float(x) for x in re.findall(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", d)]
    if node.tag.endswith("path") and re.findall(r"[A-Za-z]", d) == ["M", "L"] and len(numbers) == 4:
        ends = [(m[0]*x + m[2]*y + m[4], m[1]*x + m[3]*y + m[5]) for x, y in (numbers[:2], numbers[2:])]
        print("%.4f" % (((ends[1][0] - ends[0][0])**2 + (ends[1][1] - ends[0][1])**2) ** 0.5 * 25.4 / 72))
    for child in node:
        walk(child, m)
walk(ET.parse(svg).getroot(), [1, 0, 0, 1, 0, 0])
)py";
    const struct {
        const char* drawing;
        double unit;
    } scales[] = {{"300", 300}, {"30000", 30000}};
    for (const auto& scale : scales) {
        SCOPED_TRACE(std::string("1:") + scale.drawing);
        newDrawingWith({});
        cad::PlotLog::instance().clear();
        // A plot rectangle of 400 x 200 mm on the paper around a line of 333.33 mm.
        const double u = scale.unit;
        run(&RunPlotLine, "0,0\n" + os::formatFixed(400 * u, 0) + "," + os::formatFixed(200 * u, 0) + "\n");
        testsupport::addEntity(db(),
                               new cad::Line({30 * u, 100 * u, 0}, {(30 + 1000.0 / 3) * u, 100 * u, 0}));
        run(&RunPlot,
            std::string("@dlg 201 select PDF\n@dlg 215 select A3\n@dlg 211 check 0\n@dlg 212 text 1\n"
                        "@dlg 213 text ") +
                scale.drawing + "\n@dlg ok click\n");
        ASSERT_EQ(cad::PlotLog::instance().runs().size(), 1u);
        const cad::PlotRun& plot = cad::PlotLog::instance().runs()[0];
        ASSERT_TRUE(plot.plotted);
        testsupport::TempFolder scratch;
        const testsupport::ScriptRun measured = testsupport::runPython(scratch, kMeasure, plot.outputPath);
        ASSERT_EQ(measured.status, 0) << measured.output;
        std::istringstream lengths(measured.output);
        std::vector<double> found;
        for (double length = 0; lengths >> length;)
            found.push_back(length);
        ASSERT_EQ(found.size(), 1u) << measured.output;
        // The SVG keeps coordinates to a 256th of a point.
        EXPECT_NEAR(found[0], 1000.0 / 3, 0.01);
    }
}

// A scale PLOT refuses (a drawing side past the largest number) ends each sheet's plot; KQPLOT
// says so and fails its line, and the lines typed after it still run: a plot rectangle with its
// corners, a DXFOUT.
TEST_F(BatchPlot, APlotThatFailsFailsItsLineAndTheLinesAfterItStillRun) {
    loadVossik();
    addFrames();
    cad::HostLoop loop;
    EXPECT_EQ(testsupport::runScript(loop,
                                     "KQPLOT\n@dlg 201 select PDF\n@dlg 215 select A3\n@dlg 211 check 0\n"
                                     "@dlg 213 text 1e400\n@dlg ok click\n"
                                     "KQPLOTline\n0,-50000\n1000,-49000\nDXFOUT\nafter\n"),
              "1: command \"KQPLOT\" failed");
    const std::string transcript = shared::CommandLine::instance().transcript();
    EXPECT_NE(transcript.find("\nAn answer was refused: nothing was plotted."), std::string::npos);
    EXPECT_NE(transcript.find("\n批量打印没有完成: 有图纸没有打印出来."), std::string::npos);
    const std::vector<cad::PlotRun>& runs = cad::PlotLog::instance().runs();
    ASSERT_EQ(runs.size(), 3u) << "every sheet was tried";
    for (const cad::PlotRun& plot : runs) {
        EXPECT_TRUE(plot.refused);
        EXPECT_EQ(answersOf(plot, {11, 12}), (Texts{"0", "<none>"}));
    }

    // The loop goes on with the line after the one that failed.
    EXPECT_FALSE(loop.run());
    EXPECT_EQ(AllPlotSheets().size(), 4u) << "the new plot rectangle";
    EXPECT_TRUE(std::filesystem::exists(testsupport::installation().root.file("after.dxf")));
}

TEST_F(BatchPlot, ADeviceWithoutPapersOrNoSheetKeepsTheDialogOpen) {
    addFrames();
    // A device without papers: the message, the dialog stays; the PDF device then plots.
    run(&RunPlot,
        "@dlg 201 select Fax\n@dlg ok click\n@dlg ok click\n@dlg 201 select PDF\n@dlg 215 select A1\n"
        "@dlg ok click\n");
    EXPECT_EQ(messages(), Texts{"你选择的纸张为空,可能你选择的打印机为虚拟打印机."});
    ASSERT_EQ(cad::PlotLog::instance().runs().size(), 3u);
    EXPECT_EQ(answersOf(cad::PlotLog::instance().runs().front(), {4}), Texts{"A1"});

    // Re-picking with a cancelled selection leaves no sheet: OK stores the settings and refuses.
    cad::PlotLog::instance().clear();
    ui::clearShownMessageBoxes();
    run(&RunPlot, "@dlg 217 click\n*cancel*\n@dlg ok click\n@dlg ok click\n@dlg cancel click\n");
    EXPECT_EQ(messages(), Texts{"你没有选择对应的打印对象"});
    EXPECT_TRUE(cad::PlotLog::instance().runs().empty());
    EXPECT_EQ(setting("TZNAME"), "A1");
}

TEST_F(BatchPlot, ReplacingTheSheetsByAPickPlotsOnlyThose) {
    const cad::ObjectIdArray frames = addFrames();
    // The untagged rectangle under the window is not taken.
    run(&RunPlot, "@dlg 217 click\nW\n-1000,-21000\n22000,20000\n\n@dlg ok click\n");
    ASSERT_EQ(cad::PlotLog::instance().runs().size(), 1u);
}

} // namespace
