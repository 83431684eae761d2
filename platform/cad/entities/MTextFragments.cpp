/*
 * Turns an mtext's contents into placed single-line fragments. ContentsReader splits the contents
 * into lines of runs, and each run carries the height in force when it ended. explodeFragments
 * then measures the runs under the platform text model, sizes a box by the width or the widest
 * line, and places the box by the attachment. It walks each line left to right from its aligned
 * start, and MText::explode makes one Text from each fragment. The box size and the advance along
 * a line both come from runWidth, so alignment and spacing agree.
 */
#include "cad/entities/MTextFragments.h"

#include "cad/entities/MText.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/SpecialCharacters.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "os/NumberText.h"
#include "os/Utf8.h"
#include "shared/TextMetrics.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace cad {

namespace {

// The distance between base lines, in text heights, at line spacing factor 1 (as MText lays out).
constexpr double kLinePitch = 5.0 / 3.0;

struct Run {
    std::string text;
    double height = 0;
};
using Line = std::vector<Run>;

// Returns -1 for any character that is not a hexadecimal digit, which is how readUnicode rejects a
// code.
int hexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Reads the contents into lines of runs, one run per stretch of text between codes.
class ContentsReader {
public:
    ContentsReader(std::string_view contents, double height) : m_rest(contents), m_height(height) {}

    // A backslash with nothing after it falls through to the last branch and is kept as a plain
    // character.
    std::vector<Line> read() {
        while (!m_rest.empty()) {
            const char c = take();
            if (c == '\n')
                endLine();
            else if (c == '{')
                openGroup();
            else if (c == '}')
                closeGroup();
            else if (c == '\\' && !m_rest.empty())
                readCode(take());
            else
                m_run.text += c;
        }
        // This always pushes a last line, so the result holds at least one line (one empty line
        // for empty contents), which explodeFragments needs when it subtracts one from the line
        // count.
        endLine();
        return std::move(m_lines);
    }

private:
    char take() {
        const char c = m_rest.front();
        m_rest.remove_prefix(1);
        return c;
    }
    // The code's argument, up to and without its ";"; the rest of the contents when there is none.
    std::string_view argument() {
        const std::size_t end = m_rest.find(';');
        const std::string_view value = m_rest.substr(0, end);
        // Without a ";" the rest of the contents is the argument, and reading ends after it.
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return value;
    }
    // A run takes the height in force when it ends. Every height change ends the run first, so
    // each run's text keeps the height it was written in. Empty runs are dropped here.
    void endRun() {
        if (!m_run.text.empty())
            m_line.push_back({std::move(m_run.text), m_height});
        m_run = {};
    }
    void endLine() {
        endRun();
        m_lines.push_back(std::move(m_line));
        m_line = {};
    }
    void openGroup() {
        endRun();
        m_heights.push_back(m_height);
    }
    // A "}" without an open group leaves the current height as it is.
    void closeGroup() {
        endRun();
        if (!m_heights.empty()) {
            m_height = m_heights.back();
            m_heights.pop_back();
        }
    }
    void setHeight(std::string_view value) {
        const double number = os::parseDouble(value);
        const bool relative = !value.empty() && (value.back() == 'x' || value.back() == 'X');
        // Values of zero or less are ignored. Example: at height 2.5, "\H0.5x;" gives 1.25 and
        // "\H4;" gives 4.
        if (number > 0)
            m_height = relative ? m_height * number : number;
    }
    // "\U+XXXX": the character of four hexadecimal digits; anything else stays as it was written.
    void readUnicode() {
        char32_t code = 0;
        // all_of stops at the first character that is not a hexadecimal digit. In that case only
        // "\U" is written, and the "+" and its digits stay in the contents to be read as plain
        // text.
        const bool valid = m_rest.size() >= 5 && m_rest.front() == '+' &&
                           std::ranges::all_of(m_rest.substr(1, 4), [&code](char digit) {
                               const int value = hexValue(digit);
                               code = code * 16 + static_cast<char32_t>(value);
                               return value >= 0;
                           });
        if (!valid) {
            m_run.text += "\\U";
            return;
        }
        os::appendUtf8(m_run.text, code);
        m_rest.remove_prefix(5);
    }
    void readCode(char code) {
        switch (code) {
        case 'P':
            endLine();
            break;
        case '\\':
        case '{':
        case '}':
            m_run.text += code;
            break;
        case '~':
            m_run.text += ' ';
            break;
        case 'U':
            readUnicode();
            break;
        case 'H':
            endRun();
            setHeight(argument());
            break;
        case 'S':
            endRun();
            m_run.text = argument();
            endRun();
            break;
        case 'A':
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'p':
        case 'Q':
        case 'T':
        case 'W':
            endRun();
            argument();
            break;
        case 'L':
        case 'l':
        case 'O':
        case 'o':
        case 'K':
        case 'k':
            endRun();
            break;
        // An unknown code is kept as written, backslash included.
        default:
            m_run.text += '\\';
            m_run.text += code;
        }
    }

    std::string_view m_rest;
    double m_height;
    std::vector<double> m_heights;
    Run m_run;
    Line m_line;
    std::vector<Line> m_lines;
};

// How far a run advances: the width of the characters it shows (its text keeps its "%%" codes, which
// the single-line text it explodes into shows as those characters).
double runWidth(const Run& run) {
    return shared::textExtentsModel(shownText(run.text), run.height, 1).width;
}

double lineWidth(const Line& line) {
    double width = 0;
    for (const Run& run : line)
        width += runWidth(run);
    return width;
}

} // namespace

std::vector<MTextFragment> explodeFragments(const MText& mtext) {
    const std::vector<Line> lines = ContentsReader(mtext.contents(), mtext.textHeight()).read();
    double widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, lineWidth(line));
    const double height = mtext.textHeight();
    const double pitch = height * kLinePitch * mtext.lineSpacingFactor();
    const double boxWidth = mtext.width() > 0 ? mtext.width() : widest;
    // The last line adds only the text height. Example: at height 2.5 and factor 1 the pitch is
    // about 4.17, so three lines give a box about 2.5 + 2 × 4.17 ≈ 10.83 high.
    const double boxHeight = height + static_cast<double>(lines.size() - 1) * pitch;
    // Attachments run 1 to 9 row by row, so after subtracting one, the remainder gives the column
    // (0 left, 1 centre, 2 right) and the quotient gives the row (0 top, 1 middle, 2 bottom).
    // Example: MiddleCenter is 5, giving column 1 and row 1. Then left is -boxWidth/2 and top is
    // boxHeight/2, which puts the location at the box's centre.
    const int attachment = static_cast<int>(mtext.attachment()) - 1;
    const int column = attachment % 3, row = attachment / 3;
    const double left = -boxWidth * column / 2;
    const double top = -boxHeight * (2 - row) / 2 + boxHeight;

    const geom::Vector3d& normal = mtext.normal();
    const geom::Vector3d direction = planeDirection(normal, mtext.rotation());
    const geom::Vector3d up = planeDirection(normal, mtext.rotation() + geom::kPi / 2);
    std::vector<MTextFragment> fragments;
    double baseLine = top - height;
    for (const Line& line : lines) {
        // Shifts the line by none, half or all of its slack in the box, according to the column.
        double x = left + (boxWidth - lineWidth(line)) * column / 2;
        for (const Run& run : line) {
            fragments.push_back({run.text, mtext.location() + direction * x + up * baseLine, direction,
                                 normal, run.height, mtext.textStyle()});
            x += runWidth(run);
        }
        baseLine -= pitch;
    }
    return fragments;
}

Status MText::explode(std::vector<Entity*>& pieces) const {
    for (const MTextFragment& fragment : explodeFragments(*this)) {
        // Each Text is allocated here and handed out through `pieces`. Its rotation is the angle
        // of the fragment's direction in the plane of its normal, and the returned status is
        // always Ok.
        auto* text = new Text(fragment.location, fragment.text, fragment.height,
                              planeAngle(fragment.normal, fragment.direction));
        text->setNormal(fragment.normal);
        text->setTextStyle(fragment.style);
        text->setPropertiesFrom(*this);
        pieces.push_back(text);
    }
    return Status::Ok;
}

} // namespace cad
