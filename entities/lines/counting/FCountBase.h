#pragma once
// The counting configuration of cables and conduits: per system, the types it lays to its
// equipment (`SYSGXdata`), and per equipment block, how many of each it needs (`BlkGXdata`).
// `FCountBase` keeps them for the process, in memory only, starting from one built-in system;
// `showblkgxdlg` lets the user enter one block's quantities into it.

#include "cad/Vocabulary.h"

#include <cstdint>
#include <string>
#include <vector>

// One type of a system's list: a conduit or a cable type and a quantity.
class GXItem {
public:
    bool isConduit = false; // conduit types are set; the tray counting counts only cables inside trays
    std::string name;       // e.g. "KBG20", "UTP"
    int count = 0;          // 1 in a system's own list, the quantity per block in a block's
};

class SYSGXdata {
public:
    SYSGXdata() = default;
    SYSGXdata(const SYSGXdata&) = default;
    SYSGXdata& operator=(const SYSGXdata&) = default;
    ~SYSGXdata() = default;

    // Appends a type with that name, flag and count.
    void add(const std::string& name, bool isConduit, int count);

    std::string system;
    std::vector<GXItem> items;
};

class BlkGXdata {
public:
    BlkGXdata() = default;
    BlkGXdata(const BlkGXdata&) = default;
    BlkGXdata& operator=(const BlkGXdata&) = default;
    ~BlkGXdata() = default;

    SYSGXdata sys; // the system's name and, per type, the block's quantity
    std::string blockName;
};

class FCountBase {
public:
    FCountBase();
    FCountBase(const FCountBase&) = default;
    FCountBase& operator=(const FCountBase&) = default;
    ~FCountBase() = default;

    // The process's configuration, made with the built-in system on first use; never destroyed.
    static FCountBase* instance();

    // Appends the built-in system "PDS" (the list is not cleared first).
    void GetData();
    // Appends every system's name, in list order, to the array (not cleared first).
    void GetSysNameS(cad::StringArray& names) const;
    // The first system of that name (exact, case-sensitive) copied into `data`; false, `data`
    // unchanged, when there is none.
    bool GetsysData(const std::string& name, SYSGXdata& data) const;
    // The same over the blocks by block name.
    bool GetBlkData(const std::string& blockName, BlkGXdata& data) const;

    std::vector<SYSGXdata> systems;
    std::vector<BlkGXdata> blocks;
};

// A value nothing reads or sets.
class FCountShow {
public:
    std::int16_t value = 0;
};

// Runs the block's quantity dialog with the module's resources current; 0 whatever the user did.
int showblkgxdlg(const std::string& blockName);
