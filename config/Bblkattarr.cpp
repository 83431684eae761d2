/*
 * Each key of the section becomes an attribute set whose section, file and key are filled before
 * RedFile reads and str2class parses it. Saving runs class2str and then WriteFile per set.
 */
#include "config/Bblkattarr.h"

#include "config/CKQPath.h"
#include "services/CIniFileEx.h"

Bblkattarr::Bblkattarr() : section("KQBLKATT"), iniFile(CKQPath::PathPrj() + "kqcfg.ini") {}

void Bblkattarr::GetdataFile() {
    cad::StringArray keys;
    CIniFileEx::GetSegKey(keys, iniFile, section);
    for (const std::string& name : keys) {
        Bblkattdata set;
        set.section = section;
        set.iniFile = iniFile;
        set.key = name;
        set.blockName = name;
        set.RedFile();
        set.str2class();
        records.push_back(std::move(set));
    }
}

void Bblkattarr::SetdataFile() {
    for (Bblkattdata& set : records) {
        set.class2str();
        set.WriteFile();
    }
}
