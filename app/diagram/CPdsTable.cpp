/*
 * Reads the diagram workbook into frame rows, looks rows up, evaluates each frame's display
 * conditions and gives frame blocks unique definition names. ReadWorkbook turns every row of "表定义"
 * into a PdsColumnDef and copies the whole list into each taken row of "数据表". That copy lets a
 * PdsIdfRow answer IsGroupShown without the table. Rows accumulate across reads, so a reload needs
 * ClearRows first. The path must be set beforehand, either through GetPath's default or directly
 * by the dialog.
 */
#include "app/diagram/CPdsTable.h"

#include "config/CKQPath.h"
#include "services/KQExceldata.h"
#include "services/WhiteSpace.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/KQT.h"

#include "os/Clock.h"
#include "os/Gbk.h"
#include "os/NumberText.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr const char* kDefinitionSheet = "表定义";
constexpr const char* kDataSheet = "数据表";
constexpr const char* kTakeColumn = "IFGET";
constexpr const char* kBlockNamePrefix = "$KQPDSSYSBLK";
// The longest name a negated term looks up, in bytes of the code page; a longer one is cut there.
constexpr std::size_t kNegatedNameLength = 1000;

// The columns of "表定义" in the order of PdsColumnDef's fields.
constexpr std::pair<const char*, std::string PdsColumnDef::*> kDefinitionColumns[] = {
    {"IFMOVE", &PdsColumnDef::ifMove},      {"MOVE", &PdsColumnDef::move},
    {"IFSHOW", &PdsColumnDef::ifShow},      {"GROUPNAME", &PdsColumnDef::groupName},
    {"GRIDID", &PdsColumnDef::gridId},      {"ATTID", &PdsColumnDef::attId},
    {"FORMAT", &PdsColumnDef::format},      {"LINETYPE", &PdsColumnDef::lineType},
    {"LINECO", &PdsColumnDef::lineColour},  {"LINEWEIGHT", &PdsColumnDef::lineWeight},
    {"LINEBILI", &PdsColumnDef::lineScale},
};

} // namespace

std::string PdsIdfRow::ValueOf(const std::string& name) const {
    // A linear search, so a repeated column name yields its first value.
    const auto it = std::ranges::find(values, name, &std::pair<std::string, std::string>::first);
    return it == values.end() ? std::string() : it->second;
}

bool PdsIdfRow::ConditionFails(const std::string& condition) const {
    // Only the whole condition is trimmed. In "A & B" the term "A " is looked up, and since
    // ReadWorkbook trims column names, ValueOf returns empty text for it.
    const std::string trimmedCondition = trelmo::services::trimmed(condition);
    // An empty or blank condition never fails.
    if (trimmedCondition.empty())
        return false;
    cad::StringArray terms;
    KQT::Str2Arr(trimmedCondition, "&", terms);
    for (const std::string& term : terms) {
        const bool negated = term.starts_with('!');
        const std::string name =
            negated ? os::gbkTruncate(std::string_view(term).substr(1), kNegatedNameLength) : term;
        const bool set = os::parseInt(ValueOf(name)) != 0;
        // A plain term fails when its value parses to zero and a negated one when it is nonzero.
        // With A="1" and B="0", "A&!B" holds; with B="2", the "!B" term fails.
        if (set == negated)
            return true;
    }
    return false;
}

bool PdsIdfRow::IsGroupShown(const std::string& group) const {
    const auto it = std::ranges::find(defs, group, &PdsColumnDef::groupName);
    // A group with no definition counts as hidden, and only its first definition's condition is
    // read.
    return it != defs.end() && !ConditionFails(it->ifShow);
}

std::string PdsIdfRow::MakeBlockName() {
    const os::LocalTime now = os::Clock::now();
    std::string name = kBlockNamePrefix;
    // The parts are appended as plain decimals, with no separators or padding.
    for (const int part : {now.year, now.month, now.day, now.hour, now.minute, now.second, now.millisecond})
        name += std::to_string(part);
    // Frames built within one millisecond would share a definition, and hiding groups or moving
    // rows in it would change both frames.
    blockName = name;
    cad::ObjectId existing;
    // The numbering starts at "_2" and goes up while the drawing already holds a record of that
    // name; the first free name is kept in blockName.
    for (int copy = 2; CKQBlk::GetRecid(blockName, existing); ++copy)
        blockName = name + "_" + std::to_string(copy);
    return blockName;
}

std::string CPdsTable::GetPath() {
    // The default is stored, so later calls return the same path even if the project folder
    // changes.
    if (path.empty())
        path = CKQPath::PathPrj() + kPdsDefaultWorkbook;
    return path;
}

void CPdsTable::ClearRows() {
    rows.clear();
}

void CPdsTable::ReadWorkbook() {
    const std::vector<KQExceldata> sheets =
        trelmo::services::loadSheets(path, {kDefinitionSheet, kDataSheet});
    // loadSheets returns the sheets in the order asked for, so index 0 is the definitions and
    // index 1 the data.
    const KQExceldata& definitions = sheets[0];
    const KQExceldata& data = sheets[1];
    std::vector<PdsColumnDef> defs;
    // Every definition row becomes a PdsColumnDef, blank rows included.
    for (int i = 0; i < definitions.rowcount; ++i) {
        PdsColumnDef& def = defs.emplace_back();
        for (const auto& [column, field] : kDefinitionColumns)
            def.*field = definitions.GetData(i, column);
    }
    for (int i = 0; i < data.rowcount; ++i) {
        // Only rows whose IFGET parses to exactly 1 are taken; 2 or blank is skipped.
        if (os::parseInt(data.GetData(i, kTakeColumn)) != 1)
            continue;
        PdsIdfRow row;
        for (const std::string& column : data.colnames) {
            std::string name = trelmo::services::trimmed(column);
            // Columns with blank headers are dropped from the row's values.
            if (!name.empty())
                row.values.emplace_back(name, data.GetData(i, name));
        }
        // Each row gets its own copy of all definitions.
        row.defs = defs;
        rows.push_back(std::move(row));
    }
}

PdsIdfRow* CPdsTable::FindRowByIdf(const std::string& idf) {
    const auto it =
        std::ranges::find_if(rows, [&](const PdsIdfRow& row) { return row.ValueOf(kPdsIdfColumn) == idf; });
    return it == rows.end() ? nullptr : &*it;
}
