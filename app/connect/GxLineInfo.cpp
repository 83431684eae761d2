/*
 * Draws the point-by-point connection line of kqconnpl, snapping its points to equipment link
 * points. The finished line gets the layer of the reference it starts at, or failing that the one
 * it ends at, plus the connection-line tag. For each point, the snap search gathers the references
 * crossing a small square around it and keeps the single nearest link point among them.
 */
#include "app/connect/GxLineInfo.h"

#include "app/connect/CBlkConnect.h"
#include "app/connect/ConnectionTags.h"

#include "entities/lines/connections/KQGPLineData.h"
#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"

#include "cad/ObjectPtr.h"
#include "cad/Vocabulary.h"
#include "hostapp/editor/Editor.h"

namespace {

// The snapping search starts from this distance, so a link point farther away never snaps.
constexpr double kSnapLimit = 1e8;

} // namespace

bool GxLineInfo::SnapToLinkPoint(const std::string& types, const geom::Point3d& point, geom::Point3d& snapped,
                                 cad::ObjectId& block) {
    const geom::Point3d flat{point.x, point.y, 0};
    cad::ObjectIdArray found;
    FSsget().GetSSTwoPoint({flat.x - 1, flat.y - 1, 0}, {flat.x + 1, flat.y + 1, 0}, types, found);
    // The strict comparison keeps the first of equal distances. The distance runs from the point
    // at z 0, so a link point's own z adds to it.
    double best = kSnapLimit;
    // Starts as a copy of the point, since callers pass the same variable as both point and
    // snapped.
    geom::Point3d nearest = point;
    cad::ObjectId owner;
    for (const cad::ObjectId id : found) {
        cad::ObjectPtr<FNCRef> ref(id, cad::OpenMode::ForRead);
        if (!ref)
            continue;
        cad::Point3dArray links;
        ref->GetWcsLinePoint(links);
        for (const geom::Point3d& link : links) {
            if (const double distance = flat.distanceTo(link); distance < best) {
                best = distance;
                nearest = link;
                owner = id;
            }
        }
    }
    snapped = nearest;
    // With no hit, `block` is left alone, so an earlier reference the caller holds survives.
    if (owner.isNull())
        return false;
    block = owner;
    return true;
}

bool GxLineInfo::DrawByPoints(const std::string& types, cad::ObjectId& firstBlock, cad::ObjectId& lastBlock) {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d first;
    if (editor.getPoint("\n第一点:", first) != cad::RTNORM)
        return false;
    SnapToLinkPoint(types, first, first, firstBlock);
    geom::Point3d last = first;
    geom::Point3d next;
    // Each prompt rubber-bands from the last accepted point; any result other than a normal point
    // ends the line.
    while (editor.getPoint(last, "\n下一点:", next) == cad::RTNORM) {
        SnapToLinkPoint(types, next, next, lastBlock);
        if (m_idLine.isNull()) {
            KQGPLineData line;
            line.draw({first, next});
            m_idLine = line.id;
        } else {
            addendpt(next);
        }
        last = next;
    }
    return !m_idLine.isNull();
}

void CBlkConnect::ConnectByPoints() {
    GxLineInfo line;
    cad::ObjectId firstBlock;
    cad::ObjectId lastBlock;
    if (!line.DrawByPoints(FNCRef::kDxfName, firstBlock, lastBlock))
        return;
    // The first snapped reference decides the layer. With neither, the layer stays as drawn, but
    // the tag is set either way.
    const cad::ObjectId served = firstBlock.isNull() ? lastBlock : firstBlock;
    if (!served.isNull())
        KQLayer::SetEntLayer(line.m_idLine, DbBase::instance()->GetBLKlayer(CKQRef::GetBlkRefName(served)));
    CXData::SetXData(line.m_idLine, kConnectionLineTag, true);
}
