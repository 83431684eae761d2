/*
 * Turns entities of the older leader and equipment-reference classes into the current ones. Each
 * function reads what it needs from the old entity inside braces, so the old object is closed
 * again before the new entity goes in through appendTo. The old entity is erased with KQT::DelObj
 * only after the new one was made, so any failure leaves the drawing as it was.
 */
#include "entities/lines/swap/OldClassUpgrades.h"

#include "entities/lines/leaders/FCLeader.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/lines/swap/EquipmentSwap.h"
#include "entities/lines/swap/SwapSupport.h"
#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "cad/ObjectPtr.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTSaveData.h"

#include <string>

namespace pardel {

// The new leader is made first and deleted on each path that returns before it is handed to
// appendTo.
cad::ObjectId UpgradeOldLeader(cad::ObjectId entity) {
    auto* leader = new FNCLeader;
    cad::ObjectId space;
    std::string layer;
    {
        cad::ObjectPtr<FCLeader> old(entity, cad::OpenMode::ForRead);
        if (!old) {
            delete leader;
            return {};
        }
        KQTSaveData data;
        old->getsavestr(data);
        // The new leader is placed at the old one's own first point, so it lands where the old one
        // stood.
        if (!leader->setsavestr(data, old->data().firstPoint)) {
            delete leader;
            return {};
        }
        copyLook(*old, *leader);
        space = old->ownerId();
        layer = old->layer();
    }
    // appendTo deletes the leader itself when the space refuses it, so no delete is needed here.
    const cad::ObjectId made = appendTo(space, leader, layer);
    if (!made.isNull())
        KQT::DelObj(entity);
    return made;
}

cad::ObjectId UpgradeOldReference(cad::ObjectId entity) {
    const FCRefInfo old(entity);
    cad::ObjectId space, definition;
    std::string layer;
    {
        cad::ObjectPtr<cad::Entity> kept(entity, cad::OpenMode::ForRead);
        // It stays when the placeholder does not open, has no block name, or its named definition
        // is not in the block table any more.
        if (!kept || old.blockName.empty() || !CKQBlk::GetRecid(old.blockName, definition))
            return {};
        space = kept->ownerId();
        layer = kept->layer();
    }
    const cad::ObjectId made = appendTo(
        space, FCRefInfo::newEquipmentReference(definition, old.position, old.rotation, old.scale), layer);
    if (made.isNull())
        return {};
    // The extended data is copied before the mark is set, so the mark ends up as "1" whatever the
    // old data carried.
    CXData::CopyXData(entity, made);
    CXData::SetXData(made, kEquipmentMark, "1");
    copyConfigurationRecord(entity, made);
    KQT::DelObj(entity);
    return made;
}

} // namespace pardel
