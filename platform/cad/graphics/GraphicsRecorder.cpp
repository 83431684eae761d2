/*
 * Records what entities draw as world-coordinate primitives, with resolved traits unless
 * measuring. draw() filters each entity by visibility and layer, pushes the enclosing effective
 * traits and swaps in the entity's own traits. It then runs worldDraw, and viewportDraw when that
 * returns false, and afterwards restores both. Each primitive maps its coordinates through the top
 * transform and goes through add(), which applies discarding and resolves traits against the
 * innermost enclosing ones.
 */
#include "cad/graphics/GraphicsRecorder.h"

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "geom/Angles.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace cad {

GraphicsRecorder::GraphicsRecorder(RegenType regenType) : m_regenType(regenType) {}

shared::RecordedGraphics GraphicsRecorder::takeGraphics() {
    // Hands over the recorded primitives and leaves the recorder empty for further drawing.
    return std::exchange(m_graphics, {});
}

// Function-local statics, each shared by every recorder that uses it.
FaultCountdown& GraphicsRecorder::measureFault() {
    static FaultCountdown fault;
    return fault;
}

FaultCountdown& GraphicsRecorder::drawFault() {
    static FaultCountdown fault;
    return fault;
}

int GraphicsRecorder::nestingDepth() const {
    // The top-level entry plus one per entity being drawn: size 2 gives 0 and 3 gives 1, and
    // outside any draw size 1 still gives 0.
    return std::max(0, static_cast<int>(m_enclosing.size()) - 2);
}

bool GraphicsRecorder::drawBlockContents(ObjectId block) {
    ObjectPtr<BlockTableRecord> record(block, OpenMode::ForRead);
    // A record that does not open draws nothing; entities that do not open are skipped without
    // stopping the rest.
    if (!record)
        return false;
    for (ObjectId id : record->entityIds()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (entity)
            draw(*entity);
    }
    return true;
}

shared::GraphicPrimitive& GraphicsRecorder::add(shared::PrimitiveKind kind) {
    // Clearing before each new primitive keeps at most one, the latest.
    if (m_discarding)
        m_graphics.clear();
    shared::GraphicPrimitive& primitive = m_graphics.emplace_back();
    primitive.kind = kind;
    // Measuring skips trait resolution, so no layer or line type record is opened and the
    // primitive keeps default traits.
    if (!m_measuring)
        primitive.traits = describeTraits(resolveTraits(m_traits, m_enclosing.back()));
    return primitive;
}

void GraphicsRecorder::polyline(const std::vector<geom::Point3d>& points) {
    if (points.empty())
        return;
    shared::GraphicPrimitive& primitive = add(shared::PrimitiveKind::Polyline);
    primitive.points.reserve(points.size());
    for (const geom::Point3d& point : points)
        primitive.points.push_back(toWorld(point));
}

void GraphicsRecorder::polygon(const std::vector<geom::Point3d>& points) {
    if (points.empty())
        return;
    shared::GraphicPrimitive& primitive = add(shared::PrimitiveKind::Polygon);
    primitive.points.reserve(points.size());
    for (const geom::Point3d& point : points)
        primitive.points.push_back(toWorld(point));
}

void GraphicsRecorder::circle(const geom::Point3d& center, double radius, const geom::Vector3d& normal) {
    circularArc(center, radius, normal, normal.perpVector(), 2 * geom::kPi);
}

void GraphicsRecorder::circularArc(const geom::Point3d& center, double radius, const geom::Vector3d& normal,
                                   const geom::Vector3d& startVector, double sweepAngle) {
    const geom::Vector3d unitNormal = normal.normal();
    const geom::Vector3d xAxis = startVector.normal();
    // A zero normal or start vector records nothing; a zero radius is still recorded.
    if (unitNormal.isZeroLength() || xAxis.isZeroLength())
        return;
    shared::RecordedArc arc;
    arc.center = toWorld(center);
    arc.majorAxis = toWorld(xAxis * radius);
    // Normal cross start puts the second axis a quarter turn ahead, so the arc runs
    // counter-clockwise about the normal from the start vector at t = 0.
    arc.minorAxis = toWorld(unitNormal.crossProduct(xAxis) * radius);
    arc.start = 0;
    arc.sweep = sweepAngle;
    // An arc whose numbers overflowed (a polyline's bulge or coordinates too large for its centre and
    // radius) is left out: a plot given one renders nothing at all.
    const double numbers[] = {arc.center.x,    arc.center.y,    arc.center.z,    arc.majorAxis.x,
                              arc.majorAxis.y, arc.majorAxis.z, arc.minorAxis.x, arc.minorAxis.y,
                              arc.minorAxis.z, arc.sweep};
    if (std::ranges::all_of(numbers, [](double number) { return std::isfinite(number); }))
        add(shared::PrimitiveKind::Arc).arc = arc;
}

void GraphicsRecorder::text(const TextParams& params, std::string_view text) {
    const geom::Vector3d direction = params.direction.normal();
    const geom::Vector3d normal = params.normal.normal();
    if (text.empty() || direction.isZeroLength() || normal.isZeroLength())
        return;
    const geom::Vector3d upright = normal.crossProduct(direction).normal();
    shared::RecordedText& recorded = add(shared::PrimitiveKind::Text).text;
    recorded.origin = toWorld(params.position);
    // One cell: height 2.5 with width factor 0.8 gives an advance 2 long.
    recorded.advance = toWorld(direction * (params.height * params.widthFactor));
    // The cell's left edge, slanted by the oblique angle: at pi/4 its top sits a full height
    // forward along the base line.
    recorded.up = toWorld((upright + direction * std::tan(params.oblique)) * params.height);
    recorded.text = std::string(text);
    recorded.style = symbolRecordName(params.style);
}

void GraphicsRecorder::infiniteLine(const geom::Point3d& through, const geom::Vector3d& direction) {
    unboundedLine(shared::PrimitiveKind::InfiniteLine, through, direction);
}

void GraphicsRecorder::ray(const geom::Point3d& start, const geom::Vector3d& direction) {
    unboundedLine(shared::PrimitiveKind::Ray, start, direction);
}

void GraphicsRecorder::unboundedLine(shared::PrimitiveKind kind, const geom::Point3d& point,
                                     const geom::Vector3d& direction) {
    const geom::Vector3d along = toWorld(direction);
    if (along.isZeroLength())
        return;
    shared::GraphicPrimitive& primitive = add(kind);
    const geom::Point3d from = toWorld(point);
    primitive.points = {from, from + along.normal()};
}

void GraphicsRecorder::draw(const Entity& entity) {
    if (!entity.visible() && !m_measuring)
        return;
    const bool nested = m_enclosing.size() > 1;
    // ByBlock here means the drawing entity's traits as they stand at this call, resolved against
    // its own enclosing ones, so changes it made before calling draw carry through.
    const EffectiveTraits enclosing = nested ? resolveTraits(m_traits, m_enclosing.back()) : kTopLevelTraits;
    const std::optional<std::int32_t>& trueColor = entity.appearance().trueColor;
    SubEntityTraits own{entity.colorIndex(),
                        entity.layerId(),
                        entity.linetypeId(),
                        entity.linetypeScale(),
                        entity.lineWeight(),
                        trueColor ? std::optional(SubEntityTraits::TrueColor{*trueColor, entity.colorIndex()})
                                  : std::nullopt};
    // Entities of a block on layer "0" take the layer of the reference that draws them.
    if (nested && isLayerZero(own.layer))
        own.layer = enclosing.layer;
    // Layer state is ignored while measuring; plotting also drops layers that are set not to plot.
    if (!m_measuring && (!isLayerShown(own.layer) || (m_plotting && !isLayerPlottable(own.layer))))
        return;
    // The test fault fires before any state changes at this level.
    if ((m_measuring ? measureFault() : drawFault()).fails())
        throw std::bad_alloc();
    // Saved here and restored below, so the drawing entity continues with its traits as it left
    // them.
    const SubEntityTraits saved = std::exchange(m_traits, own);
    m_enclosing.push_back(enclosing);
    // False from worldDraw means view-dependent graphics remain; they are drawn through
    // viewportDraw into the same recorder.
    if (!entity.worldDraw(this)) {
        // The entity's own traits again, whatever its world draw left them at.
        m_traits = own;
        entity.viewportDraw(this);
    }
    m_enclosing.pop_back();
    m_traits = saved;
}

void GraphicsRecorder::pushModelTransform(const geom::Matrix3d& xform) {
    // The back always holds the product of every pushed transform, so toWorld needs only one
    // matrix.
    m_transforms.push_back(m_transforms.back() * xform);
}

void GraphicsRecorder::popModelTransform() {
    // The identity at the bottom is never popped, so an unmatched pop does nothing.
    if (m_transforms.size() > 1)
        m_transforms.pop_back();
}

} // namespace cad
