/*
 * Lets the user pick a polyline interactively. run takes a first point and puts two vertices on
 * it. It then loops on drag, during which the framework calls sampler to read the cursor and
 * update to move the trailing vertex and the one aligned dimension. Each normal pick inserts a
 * fixed vertex before the trailing one. Enter drops the trailing vertex. PickPolylinePoints runs
 * the jig on a temporary polyline and copies out its vertices.
 */
#include "entities/trays/pasline/AcPLineJig.h"

#include "entities/NumberTexts.h"

#include "cad/entities/AlignedDimension.h"
#include "cad/entities/Polyline.h"
#include "hostapp/editor/DimData.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"

#include <cmath>
#include <memory>

namespace {

// Governed by ortho, Enter accepted, no zero or negative answers, 3-D points and other texts taken.
constexpr int kInputControls = 2275;

} // namespace

AcPLineJig::AcPLineJig(cad::Polyline* polyline)
    : m_polyline(polyline), m_db(cad::DocumentManager::instance().workingDatabase()) {}

AcPLineJig::~AcPLineJig() {
    // The jig owns every DimData it allocated and frees them here.
    clearDimensions();
}

void AcPLineJig::clearDimensions() {
    for (cad::DimData* data : m_dimensions)
        delete data;
    m_dimensions.clear();
}

void AcPLineJig::createDimension() {
    // Clearing first keeps at most one dimension in the list.
    clearDimensions();
    auto dimension = std::make_unique<cad::AlignedDimension>();
    dimension->setDatabaseDefaults(m_db);
    dimension->setXLine1Point(m_base);
    dimension->setXLine2Point(m_current);
    dimension->setDimLinePoint(m_current);
    m_dimensions.push_back(
        new cad::DimData(std::move(dimension), cad::DimData::Editable | cad::DimData::Focal));
}

bool AcPLineJig::run() {
    geom::Point3d first;
    // A cancelled first pick returns false and leaves the polyline untouched.
    if (cad::Editor::instance().getPoint("", first) != cad::RTNORM)
        return false;
    m_current = first;
    m_polyline->setDatabaseDefaults(m_db);
    // The two vertices are the fixed first point and a trailing vertex that update moves with the
    // cursor.
    m_polyline->addVertexAt(m_polyline->numVerts(), geom::Point2d{first.x, first.y});
    m_polyline->addVertexAt(m_polyline->numVerts(), geom::Point2d{first.x, first.y});
    m_polyline->setNormal(m_normal);
    createDimension();
    for (;;) {
        const DragStatus status = drag();
        if (status == DragStatus::Cancel)
            return false;
        if (status == DragStatus::Null) {
            // On Enter the trailing vertex at the cursor is removed, so only picked points remain.
            m_polyline->removeVertexAt(m_polyline->numVerts() - 1);
            return true;
        }
        // The pick is inserted before the trailing vertex, which keeps following the cursor.
        m_polyline->addVertexAt(m_polyline->numVerts() - 1, geom::Point2d{m_current.x, m_current.y});
        // Any other status ends the jig with false, after the vertex has been added.
        if (status != DragStatus::Normal)
            return false;
    }
}

AcPLineJig::DragStatus AcPLineJig::sampler() {
    setUserInputControls(kInputControls);
    geom::Point3d point;
    const DragStatus status = acquirePoint(point);
    // Cancel, Enter and other statuses go straight back to drag.
    if (status != DragStatus::Normal && status != DragStatus::NoChange)
        return status;
    // An unmoved cursor reports NoChange, so nothing is redrawn.
    if (point == m_current)
        return DragStatus::NoChange;
    m_current = point;
    return DragStatus::Normal;
}

bool AcPLineJig::update() {
    if (m_polyline->numVerts() > 0)
        m_polyline->setPointAt(m_polyline->numVerts() - 1, geom::Point2d{m_current.x, m_current.y});
    if (m_dimensions.empty() || m_polyline->numVerts() == 0)
        return true;
    geom::Point3d S, E;
    m_polyline->getPointAt(0, S);
    m_polyline->getPointAt(m_polyline->numVerts() - 1, E);
    // P lies along the ray from S toward the cursor at the chord length S–E. Since E is the
    // cursor, P is the cursor in plan: S (0,0) and cursor (3,4) give r 5 and P (3,4).
    const double r = S.distanceTo(E);
    geom::Vector3d v = m_current - S;
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A cursor exactly on S leaves v zero and P at S, with no division by zero.
    if (length != 0)
        v = v * (r / length);
    const geom::Point3d P = S + v;
    double dist = 0;
    // The length along the polyline up to E is the whole running length, shown with two decimals.
    m_polyline->getDistAtPoint(E, dist);
    const std::string text = DoubleToStr(dist, 2);
    for (cad::DimData* data : m_dimensions) {
        auto* dimension = cad::rxCast<cad::AlignedDimension>(data->dimension());
        if (!dimension)
            continue;
        // All points are set to P, so the dimension shows only its text at the cursor.
        dimension->setXLine1Point(P);
        dimension->setXLine2Point(P);
        dimension->setDimLinePoint(P);
        dimension->setTextPosition(P);
        dimension->setDimensionText(text);
    }
    return true;
}

const cad::Entity* AcPLineJig::entity() const {
    return m_polyline;
}

cad::DimDataArray* AcPLineJig::dimData(double) {
    // The dimension scale is ignored.
    return &m_dimensions;
}

cad::Status AcPLineJig::setDimValue(const cad::DimData*, double) {
    return cad::Status::Ok;
}

bool PickPolylinePoints(cad::Point3dArray& points) {
    points.clear();
    auto polyline = std::make_unique<cad::Polyline>();
    {
        // The jig sits in an inner scope so it and its dimension are destroyed before the polyline
        // is read and freed.
        AcPLineJig jig(polyline.get());
        if (jig.run()) {
            for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
                geom::Point2d p;
                polyline->getPoint2dAt(i, p);
                points.push_back({p.x, p.y, 0});
            }
        }
    }
    // Enter right after the first point leaves one vertex and gives false. A cancel leaves
    // `points` empty.
    return points.size() > 1;
}
