/*
 * Moves system-variable values between the six-way variant and result-buffer nodes.
 * sysVarValueType picks the node type for a value. storeSysVarValue builds a node of that type and
 * swaps its contents into the caller's node. sysVarValueFromRb goes the other way, using its
 * example value only for that value's type. The two local helpers gather the numeric and the point
 * node types, so several target types share one set of accepted inputs.
 */
#include "hostapp/editor/SysVarValue.h"

#include <utility>

namespace cad {

namespace {

// Accepts the three numeric node types and widens each to double. Text and point nodes give
// nothing.
std::optional<double> realOf(const ResBuf& node) {
    switch (node.restype) {
    case RTSHORT:
        return node.resval.rint;
    case RTLONG:
        return node.resval.rlong;
    case RTREAL:
        return node.resval.rreal;
    default:
        return std::nullopt;
    }
}

std::optional<geom::Point3d> pointOf(const ResBuf& node) {
    const double* p = node.resval.rpoint;
    switch (node.restype) {
    case RT3DPOINT:
        return geom::Point3d{p[0], p[1], p[2]};
    // A 2-D point node still has three slots; its third one is replaced by 0 rather than read.
    case RTPOINT:
        return geom::Point3d{p[0], p[1], 0};
    default:
        return std::nullopt;
    }
}

} // namespace

short sysVarValueType(const SysVarValue& value) {
    return std::visit(SysVarVisitor{
                          [](std::int16_t) { return short{RTSHORT}; },
                          [](std::int32_t) { return short{RTLONG}; },
                          [](double) { return short{RTREAL}; },
                          [](const std::string&) { return short{RTSTR}; },
                          [](const geom::Point2d&) { return short{RTPOINT}; },
                          [](const geom::Point3d&) { return short{RT3DPOINT}; },
                      },
                      value);
}

void storeSysVarValue(ResBuf& node, const SysVarValue& value) {
    // Building a separate node of the right type lets the swap below hand the caller's old text or
    // chunk to it for release, instead of freeing that here.
    ResBuf* fresh = newRb(sysVarValueType(value));
    std::visit(SysVarVisitor{
                   [&](std::int16_t v) { fresh->resval.rint = v; },
                   [&](std::int32_t v) { fresh->resval.rlong = v; },
                   [&](double v) { fresh->resval.rreal = v; },
                   [&](const std::string& v) { setRbString(fresh, v); },
                   [&](const geom::Point2d& v) {
                       // The third slot is set to 0 so that a 2-D point never carries an undefined
                       // z.
                       fresh->resval.rpoint[0] = v.x, fresh->resval.rpoint[1] = v.y,
                       fresh->resval.rpoint[2] = 0;
                   },
                   [&](const geom::Point3d& v) {
                       fresh->resval.rpoint[0] = v.x, fresh->resval.rpoint[1] = v.y,
                       fresh->resval.rpoint[2] = v.z;
                   },
               },
               value);
    // The fresh node takes over whatever the caller's node owned, and frees it with itself.
    std::swap(node.restype, fresh->restype);
    // Only the type and the value trade places, so the caller's node keeps its own link to the
    // next node.
    std::swap(node.resval, fresh->resval);
    relRb(fresh);
}

std::optional<SysVarValue> sysVarValueFromRb(const ResBuf& node, const SysVarValue& like) {
    return std::visit(SysVarVisitor{
                          [&](std::int16_t) -> std::optional<SysVarValue> {
                              // A short variable takes only a short node, so an RTLONG 70000 is
                              // refused rather than narrowed.
                              if (node.restype != RTSHORT)
                                  return std::nullopt;
                              return SysVarValue{std::int16_t{node.resval.rint}};
                          },
                          [&](std::int32_t) -> std::optional<SysVarValue> {
                              if (node.restype == RTSHORT)
                                  return SysVarValue{std::int32_t{node.resval.rint}};
                              if (node.restype == RTLONG)
                                  return SysVarValue{std::int32_t{node.resval.rlong}};
                              return std::nullopt;
                          },
                          [&](double) -> std::optional<SysVarValue> {
                              // A short, long or real node all serve a real variable, so an
                              // RTSHORT 3 arrives as 3.0.
                              if (const auto real = realOf(node))
                                  return SysVarValue{*real};
                              return std::nullopt;
                          },
                          [&](const std::string&) -> std::optional<SysVarValue> {
                              if (node.restype != RTSTR)
                                  return std::nullopt;
                              // A text node with no string reads as empty text.
                              return SysVarValue{std::string(node.resval.rstring ? node.resval.rstring : "")};
                          },
                          [&](const geom::Point2d&) -> std::optional<SysVarValue> {
                              // Either point type serves. From a 3-D node (1,2,3), the 2-D
                              // variable gets (1,2).
                              if (const auto point = pointOf(node))
                                  return SysVarValue{point->convert2d()};
                              return std::nullopt;
                          },
                          [&](const geom::Point3d&) -> std::optional<SysVarValue> {
                              if (const auto point = pointOf(node))
                                  return SysVarValue{*point};
                              return std::nullopt;
                          },
                      },
                      like);
}

} // namespace cad
