#include "app/exports/TextsToWord.h"

#include "services/WhiteSpace.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "hostapp/editor/Editor.h"
#include "hostapp/session/CommandStack.h"
#include "office/WordApplication.h"
#include "os/AsciiCase.h"
#include "shared/CommandLine.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Texts whose centres differ in height by less than this share of the first text's height stand
// on one line.
constexpr double kLineTolerance = 0.2;

// The output mode the last run answered, offered as the default while the module is loaded.
std::string& storedOutputMode() {
    static std::string mode = "A";
    return mode;
}

// Asks "question<default>: " for a line of text: an empty answer or a cancel takes the default;
// the answer comes back upper-cased and trimmed.
std::string AskKeyword(const std::string& question, const std::string& fallback) {
    std::string answer;
    if (cad::Editor::instance().getString(true, "\n" + question + "<" + fallback + ">: ", answer) !=
            cad::RTNORM ||
        answer.empty())
        answer = fallback;
    return trelmo::services::trimmed(os::upperAscii(answer));
}

void sortBy(std::vector<TextItem>& items, double geom::Point3d::*axis) {
    std::stable_sort(items.begin(), items.end(), [axis](const TextItem& a, const TextItem& b) {
        return a.centre.*axis < b.centre.*axis;
    });
}

// A new, maximised document of the word processor holding the text; a word processor that cannot
// be started is reported. A document whose file could not be written (when it was shown or when the
// text went in) fails the command: the user has no text to open.
void writeToWord(const std::string& text) {
    const std::shared_ptr<office::WordApplication> word = office::WordApplication::start();
    if (!word) {
        ui::messageBox("创建Word服务失败!");
        return;
    }
    word->setVisible(true);
    word->setWindowState(office::WordWindowState::Maximized);
    std::string error;
    const std::shared_ptr<office::WordDocument> document =
        word->documents().add("", false, office::WordDocumentType::Blank, error);
    const office::Outcome typed = word->typeText(text);
    if (!typed)
        shared::CommandLine::instance().print("\n" + typed.error);
    if (!typed || !document || document->shownFile().empty())
        cad::CommandStack::instance().failCommand();
}

} // namespace

void TextsToWord::Run() {
    if (!Select())
        return;
    if (AskKeyword("合并顺序模式:[上到下左到右<T> 点击顺序<F>]", "T") == "T")
        SortAsPage();
    Join(AskKeyword("不同的文字间合并:[加换行<T> 不加换行<F>]", "T") == "T");
    storedOutputMode() = AskKeyword("输出模式:[Word<W> 屏幕<P> 同时显示<A>]", storedOutputMode());
    Output(storedOutputMode());
}

bool TextsToWord::Select() {
    if (!FSsget().Getss("", "*TEXT", "", m_ids) || m_ids.empty())
        return false;
    for (cad::ObjectId id : m_ids)
        m_items.push_back(paragraphItemOf(id));
    return true;
}

void TextsToWord::SortAsPage() {
    if (m_items.empty())
        return;
    const double tolerance = kLineTolerance * KQT::GetTextHeight(m_ids.front());
    // Highest first; texts of one height come in reverse selection order.
    sortBy(m_items, &geom::Point3d::y);
    std::reverse(m_items.begin(), m_items.end());
    std::vector<std::vector<TextItem>> lines;
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        if (k == 0 || !(std::abs(m_items[k - 1].centre.y - m_items[k].centre.y) < tolerance))
            lines.emplace_back();
        lines.back().push_back(m_items[k]);
    }
    m_items.clear();
    for (std::vector<TextItem>& line : lines) {
        sortBy(line, &geom::Point3d::x);
        m_items.insert(m_items.end(), line.begin(), line.end());
    }
}

void TextsToWord::Join(bool lineBreaks) {
    for (const TextItem& item : m_items) {
        m_text += item.text;
        if (lineBreaks)
            m_text += "\n    ";
    }
}

void TextsToWord::Output(const std::string& mode) const {
    if (mode == "A" || mode == "P")
        shared::CommandLine::instance().print(m_text);
    if (mode == "A" || mode == "W")
        writeToWord(m_text);
}

void KQT2WORD() {
    TextsToWord().Run();
}
