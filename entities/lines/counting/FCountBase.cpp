/*
 * Holds the process's counting configuration and answers lookups by system or block name, each
 * copying out the first exact match.
 */
#include "entities/lines/counting/FCountBase.h"

#include "entities/lines/counting/CountingDialogs.h"
#include "entities/lines/counting/FCountDLGCfg.h"

#include "os/Resources.h"

void SYSGXdata::add(const std::string& name, bool isConduit, int count) {
    items.push_back({isConduit, name, count});
}

FCountBase::FCountBase() {
    GetData();
}

FCountBase* FCountBase::instance() {
    // Made once on the first call and never deleted, so the pointer stays valid for the process.
    // Its constructor has already appended the built-in system.
    static FCountBase* base = new FCountBase;
    return base;
}

void FCountBase::GetData() {
    SYSGXdata pds;
    pds.system = "PDS";
    pds.add("KBG20", true, 1);
    pds.add("KBG25", true, 1);
    pds.add("UTP", false, 1);
    pds.add("4芯光纤", false, 1);
    pds.add("6芯光纤", false, 1);
    systems.push_back(pds);
}

void FCountBase::GetSysNameS(cad::StringArray& names) const {
    for (const SYSGXdata& system : systems)
        names.push_back(system.system);
}

bool FCountBase::GetsysData(const std::string& name, SYSGXdata& data) const {
    for (const SYSGXdata& system : systems)
        if (system.system == name) {
            data = system;
            return true;
        }
    return false;
}

bool FCountBase::GetBlkData(const std::string& blockName, BlkGXdata& data) const {
    for (const BlkGXdata& block : blocks)
        if (block.blockName == blockName) {
            data = block;
            return true;
        }
    return false;
}

// The dialog adds the block's entry itself on OK. The scope keeps the counting resources current
// only while the dialog runs.
int showblkgxdlg(const std::string& blockName) {
    os::ResourceScope resources(countingResources());
    FCountDLGCfg dialog(blockName);
    dialog.doModal();
    return 0;
}
