// A test-only module (never part of the system) for Vossik's scripts: it points the installation
// at the script's project folder and adds the section "vossik" to the script's (dump), listing what
// the drawing's own lines do not show as such:
//   "KORVA" - Commands: 1=name 70=flags ...        the commands of the group "KORVA", in order
//   "TEXTSTYLE" - SysVar: 1=value                   the current text style
//   "<table>" - TableRow: 1=cell ...                every row of every data table, decoded
//   "KQCOUNDATA" - DrawingString: 1=text            the drawing's counting blocks, unscrambled
//   "<block>" - BlockEntities: 8=layer ...          the layers of every named block's entities
//   "<handle>" - Attributes: 2=tag 1=text ...       the attributes of every block reference of
//                                                   model space that has some, in its order
//   "<text>" - StatusPane: 70=style 1=tooltip       every pane modules put in the status bar
//   "<name>" - PaletteSet: 290=shown                every palette set with a window, then
//   "<name>" - Palette: 90=id ...                   its palettes with the ids of their windows, in
//                                                   order, and
//   "<id>" - BitmapButton: 1=tooltip 91=w 92=h      their bitmap buttons, bitmap sizes
//   "FILTERS" - MessageFilters: 90=count            the modules' filters of window messages
//   "SELECTIONSETS" - OpenSets: 90=count            the selection sets open
//   "LOCK" - Document: 1=mode                       the current document's lock
//   "SENT" - SentStrings: 1=text ...                the texts sent to documents so far ("^[" an
//                                                   escape, "\n" a line end)
//   "BOXES" - MessageBoxes: 1=text ...              the message boxes shown since the last dump
//                                                   ("\n" a line end), when there were any
// Its command T_FIXCLOCK stops the platform clock at 2024-03-05 09:07:02.045, so that names made
// from the time (the cabling diagram's frame definitions) are the same in every run.
// The layers' flags (70: 1 frozen, 4 locked; a negative 62: off), the text styles and the tags
// (extended data) are in the drawing's own lines.

#include "../ProjectInstallationApp.h"
#include "LockModeName.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CSysVar.h"
#include "toolkit/DrawingStrings.h"
#include "toolkit/KQGridARX.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "hostapp/selection/SelectionSets.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DumpSections.h"
#include "os/Clock.h"
#include "ui/MessageBox.h"
#include "ui/controls/BitmapButton.h"
#include "ui/frame/MessageFilters.h"
#include "ui/frame/PaletteSet.h"
#include "ui/frame/StatusBar.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "vossik";

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// The text on one line: an escape as "^[", a line end as "\n".
std::string escaped(const std::string& text) {
    std::string shown;
    for (const char c : text)
        shown += c == '\x1b' ? std::string("^[") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return shown;
}

std::string commandsLine() {
    std::string line = "\"KORVA\" - Commands:";
    for (const cad::Command& command : cad::CommandStack::instance().commands())
        if (command.group == "KORVA")
            line += " 1=" + inQuotes(command.globalName) + " 70=" + std::to_string(command.flags);
    return line;
}

std::vector<std::string> tableLines(const cad::Database& db) {
    std::vector<std::string> lines;
    cad::ObjectPtr<cad::Dictionary> named(db.namedObjectsDictionaryId(), cad::OpenMode::ForRead);
    cad::ObjectId tablesId;
    if (!named || named->getAt("ASDK_DATATABLES_DICT", tablesId) != cad::Status::Ok)
        return lines;
    cad::ObjectPtr<cad::Dictionary> tables(tablesId, cad::OpenMode::ForRead);
    if (!tables)
        return lines;
    for (const auto& [name, table] : tables->entries()) {
        KQGrid grid;
        KQGridARX::open(name, grid);
        for (int row = 0; row < grid.GetRowS(); ++row) {
            std::string line = inQuotes(name) + " - TableRow:";
            for (int col = 0; col < grid.GetColS(); ++col)
                line += " 1=" + inQuotes(grid.GetData(row, col));
            lines.push_back(line);
        }
    }
    return lines;
}

void addBlockLines(const cad::Database& db, std::vector<std::string>& lines) {
    cad::ObjectPtr<cad::BlockTable> blocks(db.blockTableId(), cad::OpenMode::ForRead);
    if (!blocks)
        return;
    for (const cad::ObjectId id : blocks->recordIds()) {
        cad::ObjectPtr<cad::BlockTableRecord> block(id, cad::OpenMode::ForRead);
        if (!block || block->getName().find('*') != std::string::npos)
            continue;
        std::string line = inQuotes(block->getName()) + " - BlockEntities:";
        for (const cad::ObjectId inside : block->entityIds())
            if (cad::ObjectPtr<cad::Entity> entity(inside, cad::OpenMode::ForRead); entity)
                line += " 8=" + inQuotes(entity->layer());
        lines.push_back(line);
    }
}

void addFrameLines(std::vector<std::string>& lines) {
    for (const ui::StatusPane* pane : ui::StatusBar::application().modulePanes())
        lines.push_back(inQuotes(pane->text()) + " - StatusPane: 70=" + std::to_string(pane->style()) +
                        " 1=" + inQuotes(pane->toolTipText()));
    for (const ui::PaletteSet* set : ui::paletteSets()) {
        if (!set->hasWindow())
            continue;
        lines.push_back(inQuotes(set->name()) + " - PaletteSet: 290=" + (set->isVisible() ? "1" : "0"));
        for (int index = 0; index < set->paletteCount(); ++index) {
            const ui::Palette* palette = set->palette(index);
            std::string line = inQuotes(palette->name()) + " - Palette:";
            std::vector<std::string> buttons;
            std::vector<ui::Window*> children = palette->children();
            std::ranges::sort(children, {}, &ui::Window::id);
            for (const ui::Window* child : children) {
                line += " 90=" + std::to_string(child->id());
                if (const auto* button = dynamic_cast<const ui::BitmapButton*>(child))
                    buttons.push_back(inQuotes(std::to_string(button->id())) +
                                      " - BitmapButton: 1=" + inQuotes(button->tooltipText()) +
                                      " 91=" + std::to_string(button->bitmap().width) +
                                      " 92=" + std::to_string(button->bitmap().height));
            }
            lines.push_back(line);
            lines.insert(lines.end(), buttons.begin(), buttons.end());
        }
    }
    lines.push_back("\"FILTERS\" - MessageFilters: 90=" + std::to_string(ui::messageFilters().size()));
    lines.push_back("\"SELECTIONSETS\" - OpenSets: 90=" +
                    std::to_string(cad::SelectionSets::instance().openCount()));
    lines.push_back("\"LOCK\" - Document: 1=" +
                    inQuotes(lockModeName(cad::DocumentManager::instance().currentDocument())));
    std::string sent = "\"SENT\" - SentStrings:";
    for (const cad::SentString& each : cad::CommandStack::instance().sentLog())
        sent += " 1=" + inQuotes(escaped(each.text));
    lines.push_back(sent);
    if (ui::shownMessageBoxes().empty())
        return;
    std::string boxes = "\"BOXES\" - MessageBoxes:";
    for (const ui::ShownMessageBox& box : ui::shownMessageBoxes())
        boxes += " 1=" + inQuotes(escaped(box.text));
    lines.push_back(boxes);
    ui::clearShownMessageBoxes();
}

void addAttributeLines(const cad::Database& db, std::vector<std::string>& lines) {
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db.modelSpaceId())) {
        std::vector<CBlkAttData> atts;
        CKQBlkAtt::GetAttText(id, atts);
        if (atts.empty())
            continue;
        std::string line = inQuotes(id.handle().text()) + " - Attributes:";
        for (const CBlkAttData& att : atts)
            line += " 2=" + inQuotes(att.tag) + " 1=" + inQuotes(att.text);
        lines.push_back(line);
    }
}

std::vector<std::string> probeLines(const cad::Database& db) {
    std::vector<std::string> lines{commandsLine()};
    std::string style;
    CSysVar::Get("TEXTSTYLE", style);
    lines.push_back("\"TEXTSTYLE\" - SysVar: 1=" + inQuotes(style));
    for (std::string& line : tableLines(db))
        lines.push_back(std::move(line));
    if (std::string counted; modereadstr("KQCOUNDATA", counted))
        lines.push_back("\"KQCOUNDATA\" - DrawingString: 1=" + inQuotes(counted));
    addBlockLines(db, lines);
    addAttributeLines(db, lines);
    addFrameLines(lines);
    return lines;
}

void fixClockCommand() {
    os::Clock::fix(
        {.year = 2024, .month = 3, .day = 5, .hour = 9, .minute = 7, .second = 2, .millisecond = 45});
}

class VossikProbeApp : public ProjectInstallationApp {
public:
    VossikProbeApp()
        : ProjectInstallationApp(
              {{"VOSSIKPROBE", "T_FIXCLOCK", "T_FIXCLOCK", cad::CommandFlag::Modal, &fixClockCommand}}) {}

protected:
    cad::AppResult onInitApp(void* packet) override {
        cad::DumpSections::instance().add(kSection, &probeLines);
        return ProjectInstallationApp::onInitApp(packet);
    }
    cad::AppResult onUnloadApp(void* packet) override {
        cad::DumpSections::instance().remove(kSection);
        os::Clock::release();
        return ProjectInstallationApp::onUnloadApp(packet);
    }
};

VossikProbeApp theApp;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
