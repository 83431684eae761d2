// A test-only module (never part of the system) for Vossik's scripts: it points the installation
// at the script's project folder and adds the section "vossik" to the script's (dump), listing what
// the drawing's own lines do not show as such:
//   "KORVA" - Commands: 1=name 70=flags ...        the commands of the group "KORVA", in order
//   "TEXTSTYLE" - SysVar: 1=value                   the current text style
//   "<table>" - TableRow: 1=cell ...                every row of every data table, decoded
//   "KQCOUNDATA" - DrawingString: 1=text            the drawing's counting blocks, unscrambled
// The layers' flags (70: 1 frozen, 4 locked; a negative 62: off), the text styles and the tags
// (extended data) are in the drawing's own lines.

#include "../ProjectInstallationApp.h"

#include "toolkit/CSysVar.h"
#include "toolkit/DrawingStrings.h"
#include "toolkit/KQGridARX.h"

#include "cad/Database.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DumpSections.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "vossik";

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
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

std::vector<std::string> probeLines(const cad::Database& db) {
    std::vector<std::string> lines{commandsLine()};
    std::string style;
    CSysVar::Get("TEXTSTYLE", style);
    lines.push_back("\"TEXTSTYLE\" - SysVar: 1=" + inQuotes(style));
    for (std::string& line : tableLines(db))
        lines.push_back(std::move(line));
    if (std::string counted; modereadstr("KQCOUNDATA", counted))
        lines.push_back("\"KQCOUNDATA\" - DrawingString: 1=" + inQuotes(counted));
    return lines;
}

class VossikProbeApp : public ProjectInstallationApp {
protected:
    cad::AppResult onInitApp(void* packet) override {
        cad::DumpSections::instance().add(kSection, &probeLines);
        return ProjectInstallationApp::onInitApp(packet);
    }
    cad::AppResult onUnloadApp(void* packet) override {
        cad::DumpSections::instance().remove(kSection);
        return ProjectInstallationApp::onUnloadApp(packet);
    }
};

VossikProbeApp theApp;

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return theApp.dispatch(message, packet);
}
