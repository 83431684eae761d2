#pragma once
// The base of the curve kinds (line, arc, circle, lightweight and 2-D polyline): the curve queries
// as virtuals. Their defaults measure along the curve the kind describes (`geometry()`, see
// CurveGeometry.h for the parameters of each kind); a class derived from a kind overrides any of
// them and can call the base.
//
// A point lies on the curve when it is within the global tolerance of it. Queries that are given
// a point off the curve, or a parameter or distance beyond its ends, give InvalidInput with the
// output untouched.

#include "cad/entities/BasicEntity.h"
#include "geom/Point3d.h"
#include "geom/Vector3d.h"

#include <vector>

namespace cad {

class CurveGeometry;

class Curve : public BasicEntity {
    CAD_RX_DECLARE(Curve)
public:
    virtual Status getStartParam(double& param) const;
    virtual Status getEndParam(double& param) const;
    virtual Status getStartPoint(geom::Point3d& point) const;
    virtual Status getEndPoint(geom::Point3d& point) const;
    virtual Status getPointAtParam(double param, geom::Point3d& point) const;
    virtual Status getParamAtPoint(const geom::Point3d& point, double& param) const;
    virtual Status getDistAtParam(double param, double& dist) const;
    virtual Status getDistAtPoint(const geom::Point3d& point, double& dist) const;
    virtual Status getPointAtDist(double dist, geom::Point3d& point) const;
    // The point of the curve nearest to `given`; extended, a line is its whole line, an arc its
    // circle, an open polyline's first and last segments their whole lines or circles.
    virtual Status getClosestPointTo(const geom::Point3d& given, geom::Point3d& closest,
                                     bool extend = false) const;
    // The derivative with respect to the parameter at a point of the curve, pointing along it;
    // InvalidInput off the curve and on a curve of no length.
    virtual Status getFirstDeriv(const geom::Point3d& point, geom::Vector3d& deriv) const;
    // Appends the curves at `distance` beside this one (see OffsetCurves.h for the side): new
    // entities, not in a database, that the caller owns; InvalidInput, with nothing added, when
    // none remains.
    virtual Status getOffsetCurves(double distance, std::vector<Entity*>& offsets) const;
    virtual Status getLength(double& length) const;
    // The area a closed curve encloses (a circle, a closed polyline); NotApplicable for an open one.
    virtual Status getArea(double& area) const;

    // The curve as the kind describes it, which the default queries measure.
    virtual CurveGeometry geometry() const = 0;
};

} // namespace cad
