/*
 * Places the outlet box through FCRefInfo::insterbF and, on success, writes the mark onto `id`.
 */
#include "entities/trays/equipref/FCRefData.h"

#include "entities/PardelFolders.h"
#include "entities/trays/equipref/FCRefInfo.h"

#include "toolkit/KQT.h"

int FCRefData::draw() {
    FCRefInfo info;
    if (info.insterbF(FCPathPrj() + "ZARADODI.dwg", "301-吸顶喇叭出线盒", 0, 1) == 0)
        return 0;
    KQT::SetXData(id, "DEVERERE", "1");
    return 1;
}
