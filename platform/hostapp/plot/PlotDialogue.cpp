/*
 * Asks the PLOT questions in a fixed order through a Questions object bound to the run. Every
 * question goes through Questions::ask, which records each answer, passes the trimmed text to a
 * reader and asks again after a refusal. The readers turn text into typed values: keyword matches,
 * paperSizeNamed, readScale, readOffset and points. askPlotQuestions copies each value into
 * run.settings as soon as it is read. The first empty answer ends the sequence with false, and
 * every later setting keeps its default.
 */
#include "hostapp/plot/PlotDialogue.h"

#include "cad/Vocabulary.h"
#include "hostapp/editor/CoordTranslation.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/KeywordList.h"
#include "hostapp/editor/TypedAnswer.h"
#include "os/AsciiCase.h"
#include "shared/Blanks.h"
#include "shared/CommandLine.h"

#include <optional>
#include <string>
#include <string_view>

namespace cad {

namespace {

const char* const kInvalidKeyword = "\nInvalid option keyword.";

// The answers of one run of the command, each recorded as it is taken.
class Questions {
public:
    explicit Questions(PlotRun& run) : m_run(run) {}

    // The value the reader makes of the answer (blanks around it dropped), asked again after each
    // answer the user typed that it refuses; nothing after a cancel or a refusal that ends the
    // plot. A program's answer is final: the program cannot see the question again, and asking
    // on would take its next answers for the wrong questions and then the user's input.
    template <class Read>
    auto ask(std::string_view prompt, const char* refusal, Read read) -> decltype(read({})) {
        // After kMaxInvalidAnswers refusals in a row from the user, the loop ends and the run is
        // marked refused.
        for (int attempt = 0; attempt < Editor::kMaxInvalidAnswers; ++attempt) {
            const PromptAnswer answer = Editor::instance().ask(prompt);
            if (answer.cancelled)
                return std::nullopt;
            // The answer is recorded before it is read, so refused answers are logged too. A
            // cancel returns earlier and is not recorded.
            m_run.answers.push_back(answer.text);
            if (auto value = read(shared::trimBlanks(answer.text)))
                return value;
            shared::CommandLine::instance().print(refusal);
            // The test comes after the message, so a program's unfit answer still prints the
            // refusal once before the run gives up.
            if (answer.fromProgram)
                break;
        }
        m_run.refused = true;
        return std::nullopt;
    }

    // One of the keywords (as listed), or the default for Enter.
    std::optional<std::string> keyword(std::string_view prompt, std::string_view keywords,
                                       std::string_view byDefault) {
        const KeywordList list(keywords);
        // Enter gives the default without consulting the list. Otherwise the list's spelling is
        // returned, which is what lets callers compare against "Yes", "Inches" or "Landscape"
        // exactly.
        return ask(prompt, kInvalidKeyword, [&](std::string_view text) -> std::optional<std::string> {
            if (text.empty())
                return std::string(byDefault);
            const std::string* match = list.match(text);
            return match ? std::optional<std::string>(*match) : std::nullopt;
        });
    }

    std::optional<bool> yesNo(std::string_view prompt, bool byDefault) {
        const std::optional<std::string> answer = keyword(prompt, "Yes No", byDefault ? "Yes" : "No");
        return answer ? std::optional<bool>(*answer == "Yes") : std::nullopt;
    }

    // Any text; Enter gives the default.
    std::optional<std::string> text(std::string_view prompt, std::string_view byDefault) {
        // This reader accepts every text, so the empty refusal message is never printed and each
        // call takes exactly one answer.
        return ask(prompt, "", [&](std::string_view text) {
            return std::optional<std::string>(text.empty() ? byDefault : text);
        });
    }

    // A point typed in user coordinates, in world coordinates.
    std::optional<geom::Point3d> point(std::string_view prompt) {
        return ask(prompt, "\nInvalid point.", [](std::string_view text) -> std::optional<geom::Point3d> {
            const std::optional<geom::Point3d> typed = readTypedPoint(text);
            geom::Point3d world;
            // A point that reads but does not translate to world coordinates is refused the same
            // way as unreadable text.
            if (!typed || translateCoords(*typed, kUserCoords, kWorldCoords, false, world) != RTNORM)
                return std::nullopt;
            return world;
        });
    }

private:
    PlotRun& m_run;
};

// The defaults are what Enter and "Fit" produce: fitted, with scale 1.
struct ScaleAnswer {
    bool fit = true;
    double scale = 1;
};

// "Fit" or Enter; a positive number of paper units per drawing unit; or "paper:drawing" or
// "paper=drawing" ("1:100").
std::optional<ScaleAnswer> readScale(std::string_view text) {
    if (text.empty() || KeywordList("Fit").match(text))
        return ScaleAnswer{};
    // The first ':' or '=' splits the ratio. "1:100" gives 1/100 = 0.01 paper units per drawing
    // unit. "2" has no separator, reads whole, and gets a drawing side of 1, so the scale is 2.
    const std::size_t ratio = text.find_first_of(":=");
    const std::optional<double> paper = readTypedReal(text.substr(0, ratio));
    const std::optional<double> drawing =
        ratio == std::string_view::npos ? std::optional<double>(1) : readTypedReal(text.substr(ratio + 1));
    // The negated test refuses zero, negative and unreadable sides alike.
    if (!paper || !drawing || !(*paper > 0 && *drawing > 0))
        return std::nullopt;
    return ScaleAnswer{false, *paper / *drawing};
}

struct OffsetAnswer {
    bool centered = false;
    geom::Vector2d offset;
};

// "Center" (or "居中", as the Chinese release calls it); "x,y"; Enter for no offset.
std::optional<OffsetAnswer> readOffset(std::string_view text) {
    if (text.empty())
        return OffsetAnswer{};
    if (KeywordList("Center 居中").match(text))
        return OffsetAnswer{true, {}};
    // Only x and y are kept from the point: "3,4" becomes the offset (3, 4).
    const std::optional<geom::Point3d> point = readTypedPoint(text);
    return point ? std::optional<OffsetAnswer>(OffsetAnswer{false, {point->x, point->y}}) : std::nullopt;
}

std::string unitsWord(PaperUnits units) {
    return units == PaperUnits::Inches ? "Inches" : "Millimeters";
}

} // namespace

bool askPlotQuestions(PlotRun& run) {
    Questions ask(run);
    PlotSettings& settings = run.settings;

    // Enter counts as No here, which ends the run below.
    const std::optional<bool> detailed = ask.yesNo("\nDetailed plot configuration? [Yes/No] <No>: ", false);
    if (!detailed)
        return false;
    if (!*detailed) {
        // Declining returns false without marking the run refused.
        shared::CommandLine::instance().print("\nOnly the detailed plot configuration is available.");
        return false;
    }
    // Any layout but "Model", in any letter case, or Enter is refused, and the refusal message is
    // printed.
    const std::optional<std::string> layout =
        ask.ask("\nEnter a layout name <Model>: ", "\nOnly the layout \"Model\" can be plotted.",
                [](std::string_view text) -> std::optional<std::string> {
                    if (text.empty() || os::equalsIgnoringCase(text, "Model"))
                        return std::string("Model");
                    return std::nullopt;
                });
    if (!layout)
        return false;
    settings.layout = *layout;

    const std::optional<std::string> device =
        ask.text(std::string("\nEnter an output device name <") + kDefaultDevice + ">: ", kDefaultDevice);
    if (!device)
        return false;
    settings.device = *device;

    // The reader captures this by reference and sets it on every attempt. After success it holds
    // the accepted name as typed (or the default), not a normalised one.
    std::optional<std::string> paperName;
    const std::optional<PaperSize> paper =
        ask.ask(std::string("\nEnter paper size <") + kDefaultPaper + ">: ", "\nUnknown paper size.",
                [&](std::string_view text) {
                    paperName = std::string(text.empty() ? kDefaultPaper : text);
                    return paperSizeNamed(*paperName);
                });
    if (!paper)
        return false;
    settings.paperName = *paperName;
    settings.paper = *paper;

    const std::optional<std::string> units = ask.keyword(
        "\nEnter paper units [Inches/Millimeters] <Millimeters>: ", "Inches Millimeters", "Millimeters");
    if (!units)
        return false;
    // The comparison relies on keyword returning the listed spelling, so "in" typed by the user
    // still reads as Inches.
    settings.units = *units == "Inches" ? PaperUnits::Inches : PaperUnits::Millimeters;

    const std::optional<std::string> orientation = ask.keyword(
        "\nEnter drawing orientation [Portrait/Landscape] <Landscape>: ", "Portrait Landscape", "Landscape");
    if (!orientation)
        return false;
    settings.landscape = *orientation == "Landscape";

    const std::optional<bool> upsideDown = ask.yesNo("\nPlot upside down? [Yes/No] <No>: ", false);
    if (!upsideDown)
        return false;
    settings.upsideDown = *upsideDown;

    // Window is the only plot area, so the answer is discarded. It must still be given, and a
    // cancel here ends the run.
    if (!ask.keyword("\nEnter plot area [Window] <Window>: ", "Window", "Window"))
        return false;
    const std::optional<geom::Point3d> corner1 = ask.point("\nEnter lower left corner of window: ");
    if (!corner1)
        return false;
    const std::optional<geom::Point3d> corner2 = ask.point("\nEnter upper right corner of window: ");
    if (!corner2)
        return false;
    // Both corners are stored only once both have been read, so a cancel at the second corner
    // leaves the window at its defaults.
    settings.windowCorner1 = *corner1;
    settings.windowCorner2 = *corner2;

    // The unit word in the prompt follows the units answered above, so units must be asked before
    // scale.
    const std::optional<ScaleAnswer> scale = ask.ask(
        "\nEnter plot scale (Plotted " + unitsWord(settings.units) + "=Drawing Units) or [Fit] <Fit>: ",
        "\nRequires a positive scale, a ratio such as 1:100, or Fit.", readScale);
    if (!scale)
        return false;
    settings.fit = scale->fit;
    settings.scale = scale->scale;

    const std::optional<OffsetAnswer> offset =
        ask.ask("\nEnter plot offset (x,y) or [Center] <0.00,0.00>: ", "\nRequires an offset x,y or Center.",
                readOffset);
    if (!offset)
        return false;
    settings.centered = offset->centered;
    settings.offset = offset->offset;

    const std::optional<bool> plotStyles = ask.yesNo("\nPlot with plot styles? [Yes/No] <Yes>: ", true);
    if (!plotStyles)
        return false;
    settings.plotStyles = *plotStyles;
    // The table is asked only when plot styles are on. Otherwise styleTable keeps its empty
    // default.
    if (settings.plotStyles) {
        const std::optional<std::string> table =
            ask.text("\nEnter plot style table name (enter . for none) <>: ", "");
        if (!table)
            return false;
        // A single "." means no table and is stored as empty. Enter gives empty too.
        settings.styleTable = *table == "." ? "" : *table;
    }

    const std::optional<bool> lineWeights = ask.yesNo("\nPlot with lineweights? [Yes/No] <Yes>: ", true);
    if (!lineWeights)
        return false;
    settings.lineWeights = *lineWeights;

    const std::optional<bool> hideLines = ask.yesNo("\nRemove hidden lines? [Yes/No] <No>: ", false);
    if (!hideLines)
        return false;
    settings.hideLines = *hideLines;

    const std::optional<bool> toFile = ask.yesNo("\nWrite the plot to a file [Yes/No] <No>: ", false);
    if (!toFile)
        return false;
    settings.toFile = *toFile;
    // The file name is asked only when plotting to a file, and Enter leaves it empty.
    if (settings.toFile) {
        const std::optional<std::string> fileName = ask.text("\nEnter file name <>: ", "");
        if (!fileName)
            return false;
        settings.fileName = *fileName;
    }

    const std::optional<bool> save = ask.yesNo("\nSave changes to page setup? [Yes/No] <No>: ", false);
    if (!save)
        return false;
    settings.saveChanges = *save;

    const std::optional<bool> proceed = ask.yesNo("\nProceed with plot? [Yes/No] <Yes>: ", true);
    // False both for a cancel and for No, so the caller cannot tell them apart from this result.
    return proceed && *proceed;
}

} // namespace cad
