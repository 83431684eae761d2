#include "config/DbBase.h"

#include "config/CKQPath.h"
#include "config/RecordArray.h"
#include "services/CIniFileEx.h"
#include "toolkit/DrawingStrings.h"

#include "os/NumberText.h"

namespace {

// The drawing string in which every drawing keeps its own counting blocks.
const std::string kCountData = "KQCOUNDATA";

// Loads a table that the application's dialogs save only as its INI value: that value, when present,
// is the master and the SQLite table is rewritten from it; without one the table is read (and seeded
// from the built-in list when it is empty). So neither the user's edits nor the stored table are
// ever replaced by the built-in list at start-up.
// The INI value, when there is one that reads, is written over the table as well.
template <class Array, class Record> void loadIniMaster(Array& array, std::string Record::*name) {
    if (!lunmar::recordarray::loadIniFirst(array, name))
        return;
    array.class2db();
    array.Writedb();
}

// The first record whose field equals the value; null when none does.
template <class Record, class Field>
const Record* findFirst(const std::vector<Record>& records, Field field, const std::string& value) {
    for (const Record& record : records) {
        if (record.*field == value)
            return &record;
    }
    return nullptr;
}

template <class Record>
StoreRecordPtr<Record> findBlock(std::vector<Record>& records, const std::string& name) {
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (records[index].BBNAME == name)
            return StoreRecordPtr<Record>(records, index);
    }
    return nullptr;
}

} // namespace

DbBase* DbBase::instance() {
    static DbBase* const store = new DbBase;
    return store;
}

DbBase::DbBase() = default;

void DbBase::Getdata() {
    loadIniMaster(systemLayers, &Blayerdata::LNAME);
    loadIniMaster(layingMethods, &BLineFSdata::NAMEJC);

    blocks.records.clear();
    blocks.RedFile();
    blocks.db2class();
    blocks.sortdata();

    roomItems.records.clear();
    roomItems.db2class();

    countTableLayout.RedFile();
    countTableLayout.str2class();

    // A drawing that carries its own counting blocks takes them over the project's.
    std::string drawingCountData;
    if (modereadstr(kCountData, drawingCountData)) {
        countBlocks.text = drawingCountData;
        countBlocks.str2class();
        countBlocks.removesame();
        countBlocks.sortdata();
    } else {
        countBlocks.records.clear();
        countBlocks.RedFile();
        countBlocks.db2class();
        countBlocks.removesame();
        countBlocks.sortdata();
        modewritestr(kCountData, countBlocks.class2str());
    }

    frameAttributes.RedFile();
    frameAttributes.str2class();

    blockAttributeSets.records.clear();
    blockAttributeSets.GetdataFile();

    // The default is not written back.
    blockScale =
        os::parseDouble(CIniFileEx::ReadKey("KQCFG", "BLKSC", "1", CKQPath::PathPrj() + "kqcfg.ini"));

    conduits.records.clear();
    conduits.db2class();

    cableTypes.GetDATA();

    lineGrids.getdata();
}

void DbBase::Setdata() {
    systemLayers.class2db();
    systemLayers.Writedb();
    blocks.class2db();
    blocks.Writedb();
    roomItems.class2db();
    roomItems.Writedb();
    countTableLayout.class2str();
    countTableLayout.WriteFile();
    frameAttributes.class2str();
    frameAttributes.WriteFile();
    blockAttributeSets.SetdataFile();
}

StoreRecordPtr<EntDB> DbBase::GetBLKdata(const std::string& blockName) {
    return findBlock(blocks.records, blockName);
}

StoreRecordPtr<EntCount> DbBase::GetCountBLKdata(const std::string& blockName) {
    return findBlock(countBlocks.records, blockName);
}

std::string DbBase::GetBLKlayer(const std::string& blockName) {
    const EntDB* block = findFirst(blocks.records, &EntDB::BBNAME, blockName);
    if (!block)
        return "0";
    const Blayerdata* layer = findFirst(systemLayers.records, &Blayerdata::LSYJC, block->BSYJC);
    return layer ? layer->LNAME : "0";
}

std::string DbBase::Getsyslayer(const std::string& systemAbbreviation) {
    const Blayerdata* layer = findFirst(systemLayers.records, &Blayerdata::LSYJC, systemAbbreviation);
    return layer ? layer->LNAME : std::string();
}

std::string DbBase::Getsysname(const std::string& systemAbbreviation) {
    const Blayerdata* layer = findFirst(systemLayers.records, &Blayerdata::LSYJC, systemAbbreviation);
    return layer ? layer->LSYNAME : std::string();
}

std::string DbBase::Getsysjc(const std::string& systemName) {
    const Blayerdata* layer = findFirst(systemLayers.records, &Blayerdata::LSYNAME, systemName);
    return layer ? layer->LSYJC : std::string();
}

std::string DbBase::Getfsname(const std::string& code) {
    const BLineFSdata* method = findFirst(layingMethods.records, &BLineFSdata::NAMEJC, code);
    return method ? method->FSDATA : std::string();
}

std::string DbBase::GetTkAttVal(const std::string& tag) {
    const KQtkatt* attribute = findFirst(frameAttributes.records, &KQtkatt::name, tag);
    return attribute ? attribute->value : std::string();
}

void DbBase::GetSysLines(const std::string& systemAbbreviation, cad::StringArray& lines) {
    cableTypes.GetSYSline(systemAbbreviation, lines);
}

void DbBase::GetLines(cad::StringArray& lines) {
    cableTypes.GetLines(lines);
}
