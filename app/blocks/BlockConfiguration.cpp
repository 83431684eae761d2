#include "app/blocks/BlockConfiguration.h"

#include "config/DbBase.h"
#include "toolkit/KQT.h"

#include "hostapp/session/CommandStack.h"
#include "os/NumberText.h"

#include <algorithm>

namespace {

// The tray connection point is placed by its own command and never configured.
constexpr const char* kConnectionPointBlock = "桥架连接点";

bool isListed(const cad::StringArray& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

// A block record as the library's block gets it: system "OTH", display number and counting name
// from its name ("12-插座": 12 and "插座"; without "-" the whole name).
EntDB newBlockRecord(const std::string& name) {
    EntDB record;
    record.BSYJC = "OTH";
    record.BBNAME = name;
    cad::StringArray pieces;
    KQT::Str2Arr(name, "-", pieces);
    record.BLNAME = pieces.size() >= 2 ? pieces[1] : name;
    record.BUNIT = "个";
    record.BSMODE = "未说明";
    record.BPLNOTE = "未说明";
    record.BPLMODE = "WC";
    record.BMOVEQ = "1";
    record.BSHOWID = pieces.empty() ? 0 : os::parseInt(pieces[0]);
    return record;
}

EntCount countRecordOf(const EntDB& block) {
    EntCount record;
    record.BBNAME = block.BBNAME;
    record.BLNAME = block.BLNAME;
    record.BUNIT = block.BUNIT;
    record.BSMODE = block.BSMODE;
    record.BPLNOTE = block.BPLNOTE;
    record.BPLMODE = block.BPLMODE;
    return record;
}

} // namespace

const cad::StringArray& WallModeNames() {
    static const cad::StringArray names{"不靠墙", "旋转靠墙", "直接靠墙"};
    return names;
}

std::string WallModeName(const std::string& setting) {
    const int value = os::parseInt(setting);
    const cad::StringArray& names = WallModeNames();
    return value >= 0 && value < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(value)]
                                                                : names.front();
}

std::string WallModeSetting(const std::string& name) {
    const cad::StringArray& names = WallModeNames();
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? "0" : std::to_string(found - names.begin());
}

void ReconcileBlocksWithLibrary(const cad::StringArray& libraryNames) {
    DbBase& store = *DbBase::instance();
    std::erase_if(store.blocks.records,
                  [&](const EntDB& record) { return !isListed(libraryNames, record.BBNAME); });
    store.blocks.class2db();
    // The pruning is stored at once; a table that was not rewritten (said on the command line)
    // fails the command.
    if (!store.blocks.Writedb())
        cad::CommandStack::instance().failCommand();
    for (const std::string& name : libraryNames) {
        if (name == kConnectionPointBlock)
            continue;
        if (!store.GetBLKdata(name))
            store.blocks.records.push_back(newBlockRecord(name));
        if (!store.GetCountBLKdata(name))
            store.countBlocks.records.push_back(countRecordOf(*store.GetBLKdata(name)));
    }
    store.blocks.sortdata();
}

void SaveBlockTables() {
    DbBase& store = *DbBase::instance();
    store.blocks.class2db();
    store.blocks.Writedb();
    store.countBlocks.class2str();
    store.countBlocks.WriteFile();
    store.countBlocks.class2db();
    store.countBlocks.Writedb();
}
