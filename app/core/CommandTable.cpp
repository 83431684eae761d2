/*
 * Turns the fixed command table into host commands. Each row gets a command function that finds
 * the worker bound to the row's key and runs it, inside a layer scope when the row is scoped. Rows
 * that share a key share one function, picked at compile time as the entry of the first row with
 * that key. That shared function therefore runs with the first row's name and scope flag.
 * RegisterCommands adds the rows in table order with those functions, and UnregisterCommands drops
 * them all by removing their group.
 */
#include "app/core/CommandTable.h"

#include "app/core/CLayerScope.h"
#include "app/core/WorkerRegistry.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Name, scoped, worker key. The key is the name, except for the second command of a pair that
// shares its first's command function.
constexpr KQCmdEntry kTable[] = {
    {"qaz", true, "qaz"},
    {"kqmc", true, "kqmc"},
    {"kqrestl", false, "kqrestl"},
    {"kqtest", false, "kqtest"},
    {"kqmakebmp", true, "kqmakebmp"},
    {"BBBB", true, "BBBB"},
    {"TTTT", true, "TTTT"},
    {"kqtjmake", true, "kqtjmake"},
    {"kqtjbbb", true, "kqtjbbb"},
    {"kqtjbb", true, "kqtjbb"},
    {"kqtjrbb", true, "kqtjrbb"},
    {"kqtjbcb", true, "kqtjbcb"},
    {"kqtjLP", true, "kqtjLP"},
    {"kqtjLL", true, "kqtjLL"},
    {"kqtjCFG", true, "kqtjCFG"},
    {"kqtjQJ", true, "kqtjQJ"},
    {"kqtjPDS", true, "kqtjPDS"},
    {"Fztjdel", true, "Fztjdel"},
    {"Fztjcheck", true, "Fztjcheck"},
    {"kqfcout", true, "kqfcout"},
    {"kqfqout", true, "kqtjQJ"},
    {"kqfcdraw", true, "kqfcdraw"},
    {"lblk", true, "lblk"},
    {"ShowCTool", false, "ShowCTool"},
    {"drawtest", true, "drawtest"},
    {"KQZCLEAR", true, "KQZCLEAR"},
    {"KQBLKSAME", true, "KQBLKSAME"},
    {"KQBLKEXPORT", true, "KQBLKEXPORT"},
    {"KQPLOTline", false, "KQPLOTline"},
    {"KQPLOT", false, "KQPLOT"},
    {"kqsetxdata", false, "kqsetxdata"},
    {"ShowBLK", false, "ShowBLK"},
    {"kqroomnumtool", true, "kqroomnumtool"},
    {"KQSYSPSET", true, "KQSYSPSET"},
    {"KQTKML", true, "KQTKML"},
    {"kqtkBat", true, "kqtkBat"},
    {"kqtknum", true, "kqtknum"},
    {"FMOutBmp", false, "FMOutBmp"},
    {"FCMOutBmp", true, "FCMOutBmp"},
    {"zblkfc", true, "FCMOutBmp"},
    {"KQBICON", false, "KQBICON"},
    {"kqcoline", true, "kqcoline"},
    {"DRAWQJ", true, "DRAWQJ"},
    {"kqmcLqj", true, "kqmcLqj"},
    {"kqmcQqj", true, "kqmcQqj"},
    {"kqDRAWCONN", true, "kqDRAWCONN"},
    {"drawpas", true, "drawpas"},
    {"PASShowLen", true, "PASShowLen"},
    {"drawleard", true, "drawleard"},
    {"kqdisline", true, "kqdisline"},
    {"KQCRblk", true, "KQCRblk"},
    {"KQCBE", true, "KQCBE"},
    {"kqdrawRoom", true, "kqdrawRoom"},
    {"kqdrawRect", true, "kqdrawRect"},
    {"kqdrawFCB", true, "kqdrawFCB"},
    {"kqdrawFB", true, "kqdrawFB"},
    {"kqdrawFBE", true, "kqdrawFBE"},
    {"kqdrawFyc", true, "kqdrawFyc"},
    {"kqdrawFycE", true, "kqdrawFycE"},
    {"kqdrawFdel", true, "kqdrawFdel"},
    {"kqdrawFadd", true, "kqdrawFadd"},
    {"kqdrawRyc", true, "kqdrawRyc"},
    {"kqdrawRdel", true, "kqdrawRdel"},
    {"kqdrawRadd", true, "kqdrawRadd"},
    {"kqdrawCR", true, "kqdrawCR"},
    {"kqpb1", true, "kqpb1"},
    {"kqpb2", true, "kqpb2"},
    {"kqpb3", true, "kqpb3"},
    {"kqpb4", true, "kqpb4"},
    {"kqpb5", true, "kqpb5"},
    {"kqpb6", true, "kqpb6"},
    {"kqpb7", true, "kqpb7"},
    {"kqpb8", true, "kqpb8"},
    {"kqconnpl", true, "kqconnpl"},
    {"kqconnbl", true, "kqconnbl"},
    {"kqconnbbl", true, "kqconnbbl"},
    {"kqconnbbbpl", true, "kqconnbbbpl"},
    {"kqconnbbb", true, "kqconnbbb"},
    {"kqmoveblk", false, "kqmoveblk"},
    {"kqcifmovq", false, "kqcifmovq"},
    {"kqpdsup", true, "kqpdsup"},
    {"kqdrrrr", false, "kqdrrrr"},
    {"kqdwwww", false, "kqdwwww"},
    {"KQGRID2PDS", true, "KQGRID2PDS"},
    {"kqPDS2GRID", true, "kqPDS2GRID"},
    {"KQCRTK", true, "KQCRTK"},
    {"KQCCFG", true, "KQCCFG"},
    {"KQCRECT", true, "KQCRECT"},
    {"KQCUSE", true, "KQCUSE"},
    {"KQCSHOW", true, "KQCSHOW"},
    {"kqinstrblk", true, "kqinstrblk"},
    {"ZARADODI", true, "ZARADODI"},
    {"KQT2WORD", true, "KQT2WORD"},
    {"KQSBL", true, "KQSBL"},
    {"KQSZDS", true, "KQSZDS"},
    {"KQclearTZTXT", true, "KQclearTZTXT"},
    {"KQcTXT", true, "KQclearTZTXT"},
    {"KQcATT", true, "KQcATT"},
    {"KQcBATT", true, "KQcBATT"},
    {"KQQLBZ", true, "KQQLBZ"},
    {"KQTXQG", true, "KQTXQG"},
    {"kqg2excel", true, "kqg2excel"},
    {"KQMLayCFG", true, "KQMLayCFG"},
    {"kq_all_layer_on", false, "kq_all_layer_on"},
    {"kq_all_layer_U", false, "kq_all_layer_U"},
    {"kq_MY_layer_on", false, "kq_MY_layer_on"},
    {"kq_MY_layer_off", false, "kq_MY_layer_off"},
    {"kq_MY_layer_U", false, "kq_MY_layer_U"},
    {"kq_MY_layer_LO", false, "kq_MY_layer_LO"},
    {"kq_oth_layer_on", false, "kq_oth_layer_on"},
    {"kq_oth_layer_off", false, "kq_oth_layer_off"},
    {"kq_oth_layer_U", false, "kq_oth_layer_U"},
    {"kq_oth_layer_LO", false, "kq_oth_layer_LO"},
    {"kq_ENT_layer_on", false, "kq_ENT_layer_on"},
    {"kq_ENT_layer_off", false, "kq_ENT_layer_off"},
    {"kq_ENT_layer_U", false, "kq_ENT_layer_U"},
    {"kq_ENT_layer_LO", false, "kq_ENT_layer_LO"},
    {"KQ_s_layer_one", false, "KQ_s_layer_one"},
};

// Looks up the row's worker when the command runs, not at registration, so a worker bound later is
// still found. A key with no worker only reports the row's name.
void runRow(const KQCmdEntry& row) {
    const CommandWorker worker = workers().find(row.key);
    if (!worker) {
        reportNotProvided(row.name);
        return;
    }
    // An unscoped row runs its worker and leaves the layer flags as the worker left them.
    if (!row.scoped) {
        worker();
        return;
    }
    // The scope records the layer states before the worker runs and restores the frozen and locked
    // flags when it is destroyed, also when the worker throws.
    const CLayerScope scope;
    worker();
}

// The first row with the same key: the rows of a pair share its entry, so one command function.
constexpr std::size_t entryRow(std::size_t row) {
    // Compile-time scan of the earlier rows. For kqfqout, whose key is kqtjQJ, it returns the
    // kqtjQJ row; a row whose key appears nowhere earlier gets its own index back.
    for (std::size_t first = 0; first < row; ++first)
        if (std::string_view(kTable[first].key) == kTable[row].key)
            return first;
    return row;
}

// A command function takes no arguments, so the row it serves is fixed by the template argument;
// there is one instantiation for each row that entryRow returns.
template <std::size_t Row> void entry() {
    runRow(kTable[Row]);
}

template <std::size_t... Rows>
constexpr std::array<cad::CommandFunction, sizeof...(Rows)> entries(std::index_sequence<Rows...>) {
    // Slot i holds the entry of entryRow(i). So zblkfc's slot points at the same function as
    // FCMOutBmp's, and that function uses the FCMOutBmp row.
    return {&entry<entryRow(Rows)>...};
}

// One function pointer per table row, indexed like kTable and built at compile time.
constexpr auto kEntries = entries(std::make_index_sequence<std::size(kTable)>());

} // namespace

// A view over the static table, valid for the life of the process.
std::span<const KQCmdEntry> KQCmdTable() {
    return kTable;
}

void RegisterCommands() {
    cad::CommandStack& stack = cad::CommandStack::instance();
    // Each row registers under its own name, with that name as both global and local name, even
    // when its function is shared with an earlier row.
    for (std::size_t row = 0; row < std::size(kTable); ++row)
        stack.addCommand(kCommandGroup, kTable[row].name, kTable[row].name, kCommandFlags, kEntries[row]);
}

// Every row was added to this one group, so removing the group removes them all.
void UnregisterCommands() {
    cad::CommandStack::instance().removeGroup(kCommandGroup);
}
