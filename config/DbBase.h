#pragma once
// DbBase: the one configuration store of the process. It holds every configuration table of the
// project, is created by the first `instance` call and lives until the process ends; `Getdata` loads
// it once at start-up, and the application then reads and edits the tables directly and saves each
// table itself with the table's own operations. It also answers the lookups the commands need.
// The members are public and their order is fixed: the application reads and writes them directly.

#include "config/BLineFSarr.h"
#include "config/Bblkattarr.h"
#include "config/Blayerarr.h"
#include "config/CRoomCFGArray.h"
#include "config/DbPiparr.h"
#include "config/DbSysLinearr.h"
#include "config/Dbpipline.h"
#include "config/EntCountarr.h"
#include "config/EntDBarr.h"
#include "config/KQBLKCShowdataarr.h"
#include "config/KQtkattarr.h"
#include "config/StoreRecordPtr.h"

#include "cad/Vocabulary.h"

#include <string>

class DbBase {
public:
    // The process's store, made on the first call (its cable-type grid already reads the project's
    // layer table) and never destroyed.
    static DbBase* instance();

    // A store of its own over the current project folder; the application uses `instance`.
    DbBase();
    DbBase(const DbBase&) = default;
    DbBase& operator=(const DbBase&) = default;
    ~DbBase() = default;

    // Loads every table from the project folder and the current drawing; tables that are missing
    // are seeded from the built-in lists. The system layers and laying methods come from their INI
    // values when present (what the application's dialogs save), and their tables are rewritten
    // from them. Loading again replaces what was loaded.
    void Getdata();
    // Saves the system layers, blocks and room items into their tables, the statistics-table
    // layout, frame attributes and block attribute sets into "kqcfg.ini".
    void Setdata();

    // The first block record of that name; null when there is none.
    StoreRecordPtr<EntDB> GetBLKdata(const std::string& blockName);
    // The first counting record of that name; null when there is none.
    StoreRecordPtr<EntCount> GetCountBLKdata(const std::string& blockName);
    // The layer of the block's system; "0" when the block or its system is not configured.
    std::string GetBLKlayer(const std::string& blockName);
    // The layer, name and abbreviation of a system; empty when it is not configured.
    std::string Getsyslayer(const std::string& systemAbbreviation);
    std::string Getsysname(const std::string& systemAbbreviation);
    std::string Getsysjc(const std::string& systemName);
    // The description of a laying method; empty when the code is not configured.
    std::string Getfsname(const std::string& code);
    // The first stored value of a frame attribute; empty when there is none.
    std::string GetTkAttVal(const std::string& tag);
    // The cable types of a system, and all cable types.
    void GetSysLines(const std::string& systemAbbreviation, cad::StringArray& lines);
    void GetLines(cad::StringArray& lines);

    Dbpipline lineGrids;
    DbPiparr conduits;
    DbSysLinearr cableTypes;
    BLineFSarr layingMethods;
    CRoomCFGArray roomItems;
    Blayerarr systemLayers;
    EntDBarr blocks;
    EntCountarr countBlocks;
    KQBLKCShowdataarr countTableLayout;
    KQtkattarr frameAttributes;
    Bblkattarr blockAttributeSets;
    // The insertion scale of blocks ("BLKSC" of section "KQCFG"); 1 until Getdata reads it.
    double blockScale = 1.0;
};
