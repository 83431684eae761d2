/*
 * Copies the layer, colour index, line type and line weight of one picked entity of the listed
 * types onto each later pick, and keeps asking until a pick fails.
 */
#include "app/tools/PropertyMatch.h"

#include "toolkit/FSsget.h"

#include "cad/Entity.h"
#include "cad/ObjectPtr.h"

namespace {

constexpr const char* kMatchedTypes = "MTEXT,TEXT,FNCLEADER,FCQJLINE";

// The colour goes as an index, so a true colour of the source is not carried over.
void copyProperties(cad::ObjectId source, cad::ObjectId target) {
    cad::ObjectPtr<cad::Entity> from(source, cad::OpenMode::ForRead);
    cad::ObjectPtr<cad::Entity> to(target, cad::OpenMode::ForWrite);
    if (!from || !to)
        return;
    to->setLayer(from->layerId());
    to->setColorIndex(from->colorIndex(), true);
    to->setLinetype(from->linetypeId());
    to->setLineWeight(from->lineWeight());
}

} // namespace

void kqmc() {
    FSsget picks;
    cad::ObjectId source;
    if (!picks.GetOneEnt("\n请选择源对象", kMatchedTypes, "", source, false))
        return;
    cad::ObjectId target;
    // Picking the source again copies nothing, and the loop goes on asking for targets.
    while (picks.GetOneEnt("\n请选择目标对象", kMatchedTypes, "", target, false))
        if (target != source)
            copyProperties(source, target);
}
