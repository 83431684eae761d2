/*
 * Sets up a drawing's system layers, text styles, layer-state table and counting-block table from
 * the configuration store. The layer-state table is a grid written and read by column index, so
 * ReadLayerTable and SaveLayerTable must share LayerStateColumn's order. SaveLayerTable records
 * and unlocks the layers first, then reads the stored table through KeepStoredFlags, and only then
 * overwrites it.
 */
#include "app/core/DrawingSetup.h"

#include "config/DbBase.h"
#include "toolkit/CSysVar.h"
#include "toolkit/CTextStyle.h"
#include "toolkit/DrawingStrings.h"
#include "toolkit/KQGridARX.h"
#include "toolkit/KQLayer.h"

#include "hostapp/session/DocumentManager.h"

#include <algorithm>

namespace {

// Column indices of the layer-state grid; kColumns counts them and sizes the grid SaveLayerTable
// builds.
enum LayerStateColumn { kName, kOff, kLocked, kFrozen, kColumns };

struct TextStyle {
    const char* name;
    const char* font;
    double widthFactor;
};

// Created in this order by CreateTextStyles, each with kTextHeight and its own width factor.
constexpr TextStyle kTextStyles[] = {
    {"宋体0.8", "宋体", 0.8},
    {"宋体1.0", "宋体", 1.0},
    {"KQ仿宋0.8", "SIMFANG.TTF", 0.8},
    {"KQ仿宋0.6", "SIMFANG.TTF", 0.6},
};
constexpr double kTextHeight = 2.5;

// The layer-state table's records; false, with nothing appended, when the drawing has no table.
bool ReadLayerTable(LayerStateArr& states) {
    KQGrid grid;
    // A missing table leaves the array as it came, so the array LoadLayerTable cleared stays
    // empty.
    if (!KQGridARX::open(kLayerStateTable, grid))
        return false;
    // Rows are appended in table order after whatever the array already holds.
    for (int row = 0; row < grid.GetRowS(); ++row) {
        LayerStateData state;
        grid.GetData(row, kName, state.name);
        grid.GetData(row, kOff, state.off);
        grid.GetData(row, kLocked, state.locked);
        grid.GetData(row, kFrozen, state.frozen);
        states.push_back(state);
    }
    return true;
}

// Layers the module left thawed and unlocked take the frozen and locked flags the table kept.
void KeepStoredFlags(LayerStateArr& states) {
    LayerStateArr stored;
    if (!ReadLayerTable(stored))
        return;
    // Only a layer recorded as neither frozen nor locked is filled in: one recorded thawed and
    // unlocked but stored frozen is saved frozen again, while one recorded locked keeps its own
    // flags.
    for (LayerStateData& state : states) {
        if (state.frozen || state.locked)
            continue;
        // The first stored record of exactly that name; its off flag is never taken.
        const auto kept = std::ranges::find(stored, state.name, &LayerStateData::name);
        if (kept == stored.end())
            continue;
        state.frozen = kept->frozen;
        state.locked = kept->locked;
    }
}

} // namespace

void InitDrawingEnv() {
    // The store is loaded first, since AddSystemLayers reads its system layer records.
    DbBase::instance()->Getdata();
    AddSystemLayers();
    CreateTextStyles();
    LayerStateArr states;
    // The recorded states are dropped when the function returns.
    SaveLayerTable(states);
}

// Unlike InitDrawingEnv, does not load the store again; it works from the store as already loaded.
void SetUpDrawing() {
    AddSystemLayers();
    CreateTextStyles();
    LayerStateArr states;
    SaveLayerTable(states);
    DbBase::instance()->lineGrids.getdata();
    SyncCountTable();
}

void AddSystemLayers() {
    for (const Blayerdata& system : DbBase::instance()->systemLayers.records)
        KQLayer::AddLayer(system.LNAME, system.LCO);
}

void CreateTextStyles() {
    std::string current;
    // Read before and set back after, so that creating the styles leaves the current text style as
    // it was.
    CSysVar::Get("TEXTSTYLE", current);
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    for (const TextStyle& style : kTextStyles)
        CTextStyle::CreateTextStyle(style.name, kTextHeight, style.widthFactor, style.font, "", 0.0, 0, db);
    CSysVar::SetVar("TEXTSTYLE", current);
}

void SaveLayerTable(LayerStateArr& states) {
    RecordLayerStates(states);
    KeepStoredFlags(states);
    // One row per recorded layer; an empty array gives a grid of no rows, which is still saved.
    KQGrid grid(static_cast<int>(states.size()), kColumns);
    for (int row = 0; row < grid.GetRowS(); ++row) {
        const LayerStateData& state = states[static_cast<std::size_t>(row)];
        grid.SetData(row, kName, state.name);
        grid.SetData(row, kOff, state.off);
        grid.SetData(row, kLocked, state.locked);
        grid.SetData(row, kFrozen, state.frozen);
    }
    KQGridARX::Save(kLayerStateTable, grid);
}

void LoadLayerTable(LayerStateArr& states) {
    // Cleared first, so only the table's records are restored; with no table, restoring an empty
    // array changes no layer.
    states.clear();
    ReadLayerTable(states);
    RestoreLayerStatesAll(states);
}

void SyncCountTable() {
    EntCountarr& countBlocks = DbBase::instance()->countBlocks;
    std::string text;
    // A drawing string that reads wins: its text replaces the store's records and nothing is
    // written back.
    if (modereadstr(kCountBlockString, text)) {
        countBlocks.text = text;
        countBlocks.str2class();
        countBlocks.removesame();
        return;
    }
    // The records in memory come first, so they win over a database row of the same block name.
    countBlocks.Reddb();
    countBlocks.db2class();
    countBlocks.removesame();
    // The merged records without repeats are written, so the next set-up of this drawing takes the
    // branch above.
    modewritestr(kCountBlockString, countBlocks.class2str());
}
