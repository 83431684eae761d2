#include "app/blocks/cblockandlines.h"

#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQRbList.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTFPoint.h"
#include "toolkit/KQTLine.h"
#include "toolkit/KQTPLLine.h"

#include <algorithm>

namespace {

// What can be a wall, as the host's type filter names it.
constexpr const char* kWallTypes = "*LINE,ARC,CIRCLE,TCH_WALL";
// Another program's wall entity: its axis from 10 to 11, its faces 40 to one side and 41 to the other.
constexpr const char* kWallEntity = "TCH_WALL";
// The crossing window grows from three to eleven times the block's box.
constexpr int kFirstGrowth = 2;
constexpr int kLastGrowth = 10;
// Where the search for the nearest candidate starts.
constexpr double kFarAway = 10000000000.0;

// True when one of the entity's applications is the system's own.
bool isSystemEntity(cad::ObjectId entity) {
    cad::StringArray names;
    CXData::GetXDataAppName(entity, names);
    return std::ranges::any_of(names, [](const std::string& name) { return name.starts_with("KQ"); });
}

} // namespace

cad::ObjectIdArray cblockandlines::entitiesAround() const {
    cad::ObjectIdArray found;
    geom::Point3d centre = m_block.centre;
    for (int growth = kFirstGrowth; growth <= kLastGrowth; ++growth) {
        cad::Point3dArray corners = m_block.worldCorners;
        cad::Point3dArray grown;
        KQTFPoint::GetScPts(corners, centre, growth, grown);
        if (grown.size() > 2 && FSsget().GetSSTwoPoint(grown[0], grown[2], kWallTypes, found))
            return found;
    }
    return {};
}

void cblockandlines::addCandidate(cad::ObjectId entity) {
    if (CKQEnt::gettype(entity) != kWallEntity) {
        m_candidates.push_back(entity);
        return;
    }
    KQRbList list(entity);
    geom::Point3d start, end;
    double face = 0, otherFace = 0;
    list.GetNodeValue(10, start);
    list.GetNodeValue(11, end);
    list.GetNodeValue(40, face);
    list.GetNodeValue(41, otherFace);
    const cad::ObjectId axis = KQTLine::draw(start, end);
    for (const cad::ObjectId made :
         {KQTPLLine::Cutoffectpline(axis, face), KQTPLLine::Cutoffectpline(axis, -otherFace)}) {
        if (made.isNull())
            continue;
        m_candidates.push_back(made);
        m_temporaryFaces.push_back(made);
    }
    KQT::DelObj(axis);
}

void cblockandlines::FindWall(bool& temporary) {
    m_wall = cad::ObjectId();
    temporary = false;
    for (const cad::ObjectId entity : entitiesAround())
        if (!isSystemEntity(entity))
            addCandidate(entity);
    geom::Point3d centre = m_block.centre;
    double nearest = kFarAway;
    for (const cad::ObjectId candidate : m_candidates) {
        geom::Point3d closest;
        if (KQTPLLine::getClosestPointTo(candidate, centre, closest) != 1)
            continue;
        const double distance = CKQGeo::Distance(closest, centre);
        if (distance < nearest) {
            nearest = distance;
            m_wall = candidate;
        }
    }
    for (const cad::ObjectId face : m_temporaryFaces)
        if (face == m_wall)
            temporary = true;
        else
            KQT::DelObj(face);
    m_temporaryFaces.clear();
}
