// The command table joined to its workers: once the module is loaded every row's key finds a worker
// (never the answer that the command is not provided), rows of different keys find workers of their
// own, and the command map of app/README.md names the table's commands, in order, with their scope
// and the folder that binds each one's worker.

#include "VossikFixture.h"

#include "app/blocks/BlocksWorkers.h"
#include "app/connect/ConnectWorkers.h"
#include "app/core/CommandTable.h"
#include "app/core/CoreWorkers.h"
#include "app/core/WorkerRegistry.h"
#include "app/counting/CountingWorkers.h"
#include "app/diagram/DiagramWorkers.h"
#include "app/exports/ExportsWorkers.h"
#include "app/layers/LayersWorkers.h"
#include "app/networks/NetworksWorkers.h"
#include "app/numbering/NumberingWorkers.h"
#include "app/rooms/RoomsWorkers.h"
#include "app/sheets/SheetsWorkers.h"
#include "app/tools/ToolsWorkers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CommandBinding = testsupport::VossikHost;

TEST_F(CommandBinding, EveryRowOfTheTableFindsAWorkerOfItsOwnOnceTheModuleIsLoaded) {
    loadVossik();
    std::map<CommandWorker, std::string> keyOfWorker;
    for (const KQCmdEntry& row : KQCmdTable()) {
        SCOPED_TRACE(row.name);
        const CommandWorker worker = workers().find(row.key);
        if (!worker) {
            ADD_FAILURE() << "no worker is bound to the key " << row.key;
            continue;
        }
        const auto [bound, added] = keyOfWorker.emplace(worker, row.key);
        EXPECT_TRUE(added || bound->second == row.key)
            << "the key " << row.key << " finds the worker of " << bound->second;
    }
}

// One row of the README's command map.
struct MapRow {
    std::string number;
    std::string command;
    std::string scope;
    std::string folder;
    bool operator==(const MapRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MapRow& row) {
    return out << row.number << " " << row.command << " " << row.scope << " " << row.folder;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the map: the lines of the table headed "| # | command | scope | folder | note |".
std::vector<MapRow> readmeMap() {
    std::ifstream readme(APP_README);
    EXPECT_TRUE(readme) << APP_README;
    std::vector<MapRow> rows;
    bool inMap = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| # | command | scope | folder |")) {
            inMap = true;
            continue;
        }
        if (!inMap || line.starts_with("|---"))
            continue;
        if (!line.starts_with("|"))
            break;
        std::vector<std::string> cells;
        std::istringstream cellsOf(line.substr(1));
        for (std::string cell; std::getline(cellsOf, cell, '|');)
            cells.push_back(trimmed(cell));
        if (cells.size() < 4) {
            ADD_FAILURE() << "a map row of fewer than four cells: " << line;
            continue;
        }
        rows.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return rows;
}

// Each folder by the function that binds its workers.
const std::pair<const char*, void (*)(WorkerRegistry&)> kFolders[] = {
    {"core", &bindCoreWorkers},         {"layers", &bindLayersWorkers},
    {"blocks", &bindBlocksWorkers},     {"tools", &bindToolsWorkers},
    {"exports", &bindExportsWorkers},   {"connect", &bindConnectWorkers},
    {"counting", &bindCountingWorkers}, {"numbering", &bindNumberingWorkers},
    {"sheets", &bindSheetsWorkers},     {"networks", &bindNetworksWorkers},
    {"rooms", &bindRoomsWorkers},       {"diagram", &bindDiagramWorkers},
};

// The folders whose binding function binds the key, joined by "+"; "none" when no folder does.
std::string foldersBinding(const std::string& key) {
    std::string found;
    for (const auto& [folder, bind] : kFolders) {
        WorkerRegistry registry;
        bind(registry);
        if (registry.find(key))
            found += (found.empty() ? "" : "+") + std::string(folder);
    }
    return found.empty() ? "none" : found;
}

TEST(CommandMap, NamesTheTableRowsInOrderWithTheirScopeAndTheFolderBindingEachWorker) {
    std::vector<MapRow> fromTable;
    for (std::size_t number = 0; number < KQCmdTable().size(); ++number) {
        const KQCmdEntry& row = KQCmdTable()[number];
        fromTable.push_back(
            {std::to_string(number), row.name, row.scoped ? "yes" : "no", foldersBinding(row.key)});
    }
    const std::vector<MapRow> map = readmeMap();
    EXPECT_EQ(map.size(), fromTable.size());
    for (std::size_t row = 0; row < std::min(map.size(), fromTable.size()); ++row)
        EXPECT_EQ(map[row], fromTable[row]) << "the map's row against the table's";
}

} // namespace
