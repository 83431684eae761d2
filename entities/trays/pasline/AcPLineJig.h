#pragma once
// The polyline jig: every picked point becomes a vertex, the last vertex follows the cursor, and the
// running length up to the cursor shows as the text of a dynamic dimension beside it.
// PickPolylinePoints runs it on a temporary polyline and gives the picked vertices.

#include "cad/Vocabulary.h"
#include "geom/Matrix3d.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"
#include "hostapp/editor/Jig.h"

namespace cad {
class Database;
class Polyline;
} // namespace cad

class AcPLineJig : public cad::Jig {
public:
    // The polyline stays the caller's.
    explicit AcPLineJig(cad::Polyline* polyline);
    ~AcPLineJig() override;
    AcPLineJig(const AcPLineJig&) = delete;
    AcPLineJig& operator=(const AcPLineJig&) = delete;

    // True when the user ended with Enter and the polyline holds the picked vertices.
    bool run();

protected:
    DragStatus sampler() override;
    bool update() override;
    const cad::Entity* entity() const override;
    cad::DimDataArray* dimData(double dimScale) override;
    // A value typed into the dimension changes nothing.
    cad::Status setDimValue(const cad::DimData* dimData, double value) override;

private:
    void clearDimensions();
    void createDimension();

    cad::Polyline* m_polyline;
    cad::Database* m_db;
    geom::Point3d m_current{0, 0, 0};
    geom::Point3d m_base{0, 0, 0};
    geom::Vector3d m_normal{0, 0, 1};
    geom::Vector3d m_spare{0, 0, 0};
    geom::Matrix3d m_matrix1;
    geom::Matrix3d m_matrix2;
    double m_elevation = 0;
    cad::DimDataArray m_dimensions;
};

// Empties `points`, lets the user draw a polyline with the jig and appends its vertices (z 0);
// true when more than one point was picked.
bool PickPolylinePoints(cad::Point3dArray& points);
