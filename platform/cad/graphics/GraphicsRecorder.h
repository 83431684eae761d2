#pragma once
// A world-draw context that keeps what entities draw: every primitive in world coordinates with
// its traits resolved (ByLayer through the layer, ByBlock through the entity drawing it, colour 7,
// a continuous line and the default weight at the top). Entities that are invisible, or whose
// layer is off or frozen, draw nothing. It draws one view, seen in plan: an entity whose world draw
// leaves something to each view draws it there too (Entity::viewportDraw).

#include "cad/FaultCountdown.h"
#include "cad/graphics/TraitResolution.h"
#include "cad/graphics/ViewportDraw.h"
#include "shared/RecordedGraphics.h"

#include <vector>

namespace cad {

class GraphicsRecorder : public ViewportDraw, private WorldGeometry {
public:
    explicit GraphicsRecorder(RegenType regenType = RegenType::StandardDisplay);

    // Draws every entity of a block table record (model space for a drawing's contents) in order,
    // each opened for read. False when the record does not open.
    bool drawBlockContents(ObjectId block);
    // Leaves out the entities of layers that are set not to plot, as a plot does.
    void setPlotting(bool plotting) { m_plotting = plotting; }
    // Draws every entity whatever its visibility and its layer's state, as measuring what entities
    // draw needs; only the geometry counts then: the primitives keep the default traits.
    void setMeasuring(bool measuring) { m_measuring = measuring; }
    // Keeps no more than the last primitive drawn, as the display update draws for nothing but
    // the drawing itself: what an entity shows then costs no memory however much it is.
    void setDiscarding(bool discarding) { m_discarding = discarding; }

    // For tests: the world draw of an entity, into a recorder that measures (an entity's extents)
    // or into one that keeps graphics (the display, a plot, a pick), that throws std::bad_alloc
    // next, as recording graphics that runs out of memory does: what draws stops part way.
    static FaultCountdown& measureFault();
    static FaultCountdown& drawFault();

    const shared::RecordedGraphics& graphics() const { return m_graphics; }
    shared::RecordedGraphics takeGraphics();

    WorldGeometry& geometry() override { return *this; }
    SubEntityTraits& subEntityTraits() override { return m_traits; }
    RegenType regenType() const override { return m_regenType; }
    int nestingDepth() const override;
    geom::Vector3d viewDirection() const override { return geom::Vector3d::kZAxis; }

private:
    void polyline(const std::vector<geom::Point3d>& points) override;
    void polygon(const std::vector<geom::Point3d>& points) override;
    void circle(const geom::Point3d& center, double radius, const geom::Vector3d& normal) override;
    void circularArc(const geom::Point3d& center, double radius, const geom::Vector3d& normal,
                     const geom::Vector3d& startVector, double sweepAngle) override;
    void text(const TextParams& params, std::string_view text) override;
    void infiniteLine(const geom::Point3d& through, const geom::Vector3d& direction) override;
    void ray(const geom::Point3d& start, const geom::Vector3d& direction) override;
    void draw(const Entity& entity) override;
    void pushModelTransform(const geom::Matrix3d& xform) override;
    void popModelTransform() override;
    geom::Matrix3d modelTransform() const override { return m_transforms.back(); }

    // A new primitive of that kind with the current traits.
    shared::GraphicPrimitive& add(shared::PrimitiveKind kind);
    // A line without an end, or without either, through the point along the direction.
    void unboundedLine(shared::PrimitiveKind kind, const geom::Point3d& point,
                       const geom::Vector3d& direction);
    geom::Point3d toWorld(const geom::Point3d& point) const {
        return point.transformedBy(m_transforms.back());
    }
    geom::Vector3d toWorld(const geom::Vector3d& vector) const {
        return vector.transformedBy(m_transforms.back());
    }

    RegenType m_regenType;
    bool m_plotting = false;
    bool m_measuring = false;
    bool m_discarding = false;
    SubEntityTraits m_traits;
    // For each entity being drawn, outermost first, the effective traits of what encloses it (the
    // top level's for the outermost); the top level's first. ByBlock resolves through the last.
    std::vector<EffectiveTraits> m_enclosing{kTopLevelTraits};
    // The accumulated model transforms, identity first.
    std::vector<geom::Matrix3d> m_transforms{geom::Matrix3d{}};
    shared::RecordedGraphics m_graphics;
};

} // namespace cad
