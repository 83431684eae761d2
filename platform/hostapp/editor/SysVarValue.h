#pragma once
// The value of a system variable, one of the six types the host's variables have, and how values
// travel in result buffers: RTSHORT, RTLONG, RTREAL, RTSTR, RTPOINT (2-D) and RT3DPOINT.

#include "cad/ResBuf.h"
#include "geom/Point2d.h"
#include "geom/Point3d.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace cad {

using SysVarValue =
    std::variant<std::int16_t, std::int32_t, double, std::string, geom::Point2d, geom::Point3d>;

// A visitor of a value made of one callable per type: std::visit(SysVarVisitor{...}, value).
template <class... F> struct SysVarVisitor : F... { using F::operator()...; };
template <class... F> SysVarVisitor(F...) -> SysVarVisitor<F...>;

// The result-buffer type a value travels as.
short sysVarValueType(const SysVarValue& value);

// Puts the value into the caller's node, which keeps its link; a text or chunk the node owned
// before is released.
void storeSysVarValue(ResBuf& node, const SysVarValue& value);

// The node's value as a value of the same type as `like`, or nothing when the node's type does not
// suit. Conversions only widen: a short serves an integer or a real variable, and an integer a real
// one; a 3-D point serves a 2-D variable (z dropped) and a 2-D point a 3-D one (z 0). Texts and
// numbers never stand for each other.
std::optional<SysVarValue> sysVarValueFromRb(const ResBuf& node, const SysVarValue& like);

} // namespace cad
