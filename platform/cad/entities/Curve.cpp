/*
 * Answers the curve queries by asking the kind's geometry() for a CurveGeometry and passing its
 * result to the caller. Each query builds a new geometry value and reads one measurement from it.
 * Measurements that can fail come back as std::optional and go through give, which maps an empty
 * one to InvalidInput and leaves the output alone. Start and end parameters and points, the
 * closest point and the length always return Ok. Offsetting is NotApplicable at this level, and
 * area is NotApplicable when the geometry gives none.
 */
#include "cad/entities/Curve.h"

#include "cad/curves/CurveGeometry.h"

#include <optional>

namespace cad {

CAD_RX_DEFINE_ABSTRACT(Curve, BasicEntity, "")

namespace {

// A measurement's value into the output, or InvalidInput with the output untouched.
template <class T> Status give(const std::optional<T>& value, T& out) {
    // An empty optional is a failed measurement, such as a point off the curve or a parameter past
    // an end.
    if (!value)
        return Status::InvalidInput;
    out = *value;
    return Status::Ok;
}

} // namespace

Status Curve::getStartParam(double& param) const {
    param = geometry().startParam();
    return Status::Ok;
}

Status Curve::getEndParam(double& param) const {
    param = geometry().endParam();
    return Status::Ok;
}

Status Curve::getStartPoint(geom::Point3d& point) const {
    point = geometry().startPoint();
    return Status::Ok;
}

Status Curve::getEndPoint(geom::Point3d& point) const {
    point = geometry().endPoint();
    return Status::Ok;
}

Status Curve::getPointAtParam(double param, geom::Point3d& point) const {
    return give(geometry().pointAtParam(param), point);
}

Status Curve::getParamAtPoint(const geom::Point3d& point, double& param) const {
    return give(geometry().paramAtPoint(point), param);
}

Status Curve::getDistAtParam(double param, double& dist) const {
    return give(geometry().distAtParam(param), dist);
}

Status Curve::getDistAtPoint(const geom::Point3d& point, double& dist) const {
    return give(geometry().distAtPoint(point), dist);
}

Status Curve::getPointAtDist(double dist, geom::Point3d& point) const {
    return give(geometry().pointAtDist(dist), point);
}

Status Curve::getClosestPointTo(const geom::Point3d& given, geom::Point3d& closest, bool extend) const {
    // closestPointTo yields a plain point rather than an optional, so this query cannot fail.
    closest = geometry().closestPointTo(given, extend);
    return Status::Ok;
}

Status Curve::getFirstDeriv(const geom::Point3d& point, geom::Vector3d& deriv) const {
    return give(geometry().firstDerivAtPoint(point), deriv);
}

// The base makes no offsets: the vector is left as it was and NotApplicable is returned.
Status Curve::getOffsetCurves(double, std::vector<Entity*>&) const {
    return Status::NotApplicable;
}

Status Curve::getLength(double& length) const {
    length = geometry().length();
    return Status::Ok;
}

Status Curve::getArea(double& area) const {
    const auto enclosed = geometry().area();
    // An open curve has no enclosed area, so it gives NotApplicable rather than give's
    // InvalidInput.
    if (!enclosed)
        return Status::NotApplicable;
    area = *enclosed;
    return Status::Ok;
}

} // namespace cad
