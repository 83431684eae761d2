#pragma once
// Every block's attribute set of the project: all keys of section "KQBLKATT" of "kqcfg.ini".

#include "config/Bblkattdata.h"

#include <string>
#include <vector>

class Bblkattarr {
public:
    // Section "KQBLKATT"; the project's "kqcfg.ini", fixed now.
    Bblkattarr();

    // Appends one set per key of the section, in file order, named and keyed by the key (the sets
    // already held stay). An unreadable file gives none.
    void GetdataFile();
    // Writes every set under its key.
    void SetdataFile();

    std::string section;
    std::string iniFile;
    std::vector<Bblkattdata> records;
};
