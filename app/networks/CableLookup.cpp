// The cables and conduits of equipment, looked up in the block-line and pipe-line tables, and the
// counting line of a block or group record.

#include "app/networks/CTrayCount.h"

#include "config/DbBase.h"
#include "entities/lines/counting/FCountLineData.h"
#include "toolkit/KQT.h"

namespace {

// The system of records that no configured block names.
constexpr const char* kOtherSystem = "OTH";

int intAt(const KQGrid& grid, int row, int col) {
    int value = 0;
    grid.GetData(row, col, value);
    return value;
}

// The system of the first name the block configuration knows.
std::string systemOf(const cad::StringArray& names) {
    for (const std::string& name : names)
        if (const auto record = DbBase::instance()->GetBLKdata(name))
            return record->BSYJC;
    return kOtherSystem;
}

} // namespace

int CTrayCount::LookupBlockRow(const std::string& name, std::vector<GXItem>& items) const {
    // Row 0 names the kinds from column 2 on; column 1 of every other row is a block name.
    const KQGrid& table = wiringTables.blockLines.grid;
    int total = 0;
    for (int row = 1; row < table.GetRowS(); ++row) {
        if (table.GetData(row, 1) != name)
            continue;
        for (int col = 2; col < table.GetColS(); ++col) {
            const int count = intAt(table, row, col);
            total += count;
            items.push_back({false, table.GetData(0, col), count});
        }
    }
    return total;
}

bool CTrayCount::LookupLines(const cad::StringArray& names, BlkGXdata& lines) const {
    std::vector<GXItem>& items = lines.sys.items;
    items.clear();
    int total = 0;
    for (const std::string& name : names) {
        std::vector<GXItem> own;
        total += LookupBlockRow(name, own);
        // Counts add where both lists have the kind's position; a longer list brings its further
        // kinds along.
        for (std::size_t k = 0; k < own.size(); ++k) {
            if (k < items.size())
                items[k].count += own[k].count;
            else
                items.push_back(own[k]);
        }
    }
    lines.sys.system = systemOf(names);
    // Row 0 names the conduit kinds from column 1 on; column 0 of every other row is a number of
    // lines, the rest the conduits that many lines need.
    const KQGrid& conduits = wiringTables.pipeLines.grid;
    for (int row = 1; total > 0 && row < conduits.GetRowS(); ++row) {
        if (intAt(conduits, row, 0) != total)
            continue;
        for (int col = 1; col < conduits.GetColS(); ++col)
            items.push_back({true, conduits.GetData(0, col), intAt(conduits, row, col)});
        break;
    }
    return !items.empty();
}

void CTrayCount::FixedLineItems(BlkGXdata& lines) {
    lines.sys.system = kOtherSystem;
    lines.sys.items.clear();
    for (const char* size : {"16", "20", "25"})
        lines.sys.add(std::string("KBG") + size, true, 1);
    for (int k = 1; k <= 5; ++k)
        lines.sys.add("LINE" + KQT::int2str(k), false, 1);
}

void CTrayCount::DrawRecord(TrayCountRecord& record) const {
    BlkGXdata lines;
    if (record.route.size() < 2 || !LookupLines(record.names, lines))
        return;
    FCountLineData line;
    if (line.draw(record.route) != 1)
        return;
    const int last = static_cast<int>(record.route.size()) - 1;
    record.SetBlockLines(lines);
    record.AddItem(lines, "桥架内", 1, 1, last, 0);
    record.AddItem(lines, "桥架外", 0, 0, 1, 0);
    line.SetData(line.m_id, record.data);
}
