#include "entities/lines/numbers/FNUMLine.h"

#include "entities/PardelTables.h"

#include "toolkit/FSsget.h"
#include "toolkit/VYKMTXT.h"

CAD_RX_DEFINE_FULL(FNUMLine, cad::Polyline, "FNUMLINE", "_T(\"FNUMLINE\")", pardel::kClassDwgVersion,
                   pardel::kClassMaintenanceVersion, pardel::kClassProxyFlags, new FNUMLine)

cad::Status FNUMLine::getGripPoints(std::vector<geom::Point3d>& points) const {
    for (unsigned int i = 0; i < numVerts(); ++i) {
        geom::Point3d vertex;
        getPointAt(i, vertex);
        points.push_back(vertex);
    }
    return cad::Status::Ok;
}

cad::Status FNUMLine::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (indices.empty() || indices.front() < 0 || static_cast<unsigned int>(indices.front()) >= numVerts())
        return cad::Status::Ok;
    FLabelLine::moveGripPointsAt(indices, offset);
    const auto index = static_cast<std::size_t>(indices.front());
    if (index >= m_data.size() || !m_data[index].isroom || !database())
        return cad::Status::Ok;
    geom::Point3d moved;
    getPointAt(static_cast<unsigned int>(index), moved);
    cad::ObjectIdArray texts;
    if (FindEntAtPoint(moved, texts))
        m_data[index].room = VYKMTXT(texts.front()).Getuntext();
    return cad::Status::Ok;
}

bool FNUMLine::FindEntAtPoint(const geom::Point3d& point, cad::ObjectIdArray& ids) const {
    const cad::ResBufPtr filter(cad::buildRbChain({{cad::RTDXF0, std::string("*TEXT")}}));
    for (double d = 100;;) {
        const bool found = FindEntAtPoint(point, filter.get(), d, ids);
        d += 500;
        if (d > 5000)
            return false;
        if (found)
            return true;
    }
}

bool FNUMLine::FindEntAtPoint(const geom::Point3d& point, const cad::ResBuf* filter, double d,
                              cad::ObjectIdArray& ids) const {
    const double r = d * 0.001;
    FSsget select;
    return select.GetSSTwoPoint({point.x - r, point.y - r, point.z}, {point.x + r, point.y + r, point.z}, filter,
                                ids);
}
