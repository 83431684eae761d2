#pragma once
// The base of every drawable object: the properties all entities share (layer, colour index with 0
// ByBlock and 256 ByLayer, line type and scale, line weight, visibility) and the geometric
// behaviour that entity kinds override.

#include "cad/DbObject.h"
#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

namespace cad {

class WorldDraw;

inline constexpr int kColorByBlock = 0;
inline constexpr int kColorByLayer = 256;
inline constexpr int kLineWeightByLayer = -1;
inline constexpr int kLineWeightByBlock = -2;
inline constexpr int kLineWeightDefault = -3;

class Entity : public DbObject {
    CAD_RX_DECLARE(Entity)
public:
    ObjectId blockId() const { return ownerId(); }

    ObjectId layerId() const { return m_layer; }
    // The layer's name; empty when the entity has no layer yet.
    std::string layer() const;
    Status setLayer(ObjectId layer);
    // KeyNotFound when the entity's database (or, before it has one, the working database) lacks it.
    Status setLayer(const std::string& name);
    int colorIndex() const { return m_colorIndex; }
    // 0 (ByBlock) to 256 (ByLayer); anything else is refused.
    Status setColorIndex(int index);
    ObjectId linetypeId() const { return m_linetype; }
    std::string linetype() const;
    Status setLinetype(ObjectId linetype);
    Status setLinetype(const std::string& name);
    double linetypeScale() const { return m_linetypeScale; }
    Status setLinetypeScale(double scale);
    int lineWeight() const { return m_lineWeight; }
    Status setLineWeight(int weight);
    bool visible() const { return m_visible; }
    void setVisibility(bool visible) { m_visible = visible; }
    // Gives the entity the database's current layer and line type where it has none.
    void setDatabaseDefaults(const Database* db);
    // Copies layer, colour, line type and scale, line weight and visibility from another entity.
    void setPropertiesFrom(const Entity& other);

    // Geometry that entity kinds provide; the defaults say it does not apply.
    virtual Status getGeomExtents(geom::Extents3d& extents) const;
    virtual Status transformBy(const geom::Matrix3d& xform);
    // A new entity (not in a database) equal to this one transformed.
    virtual Status getTransformedCopy(const geom::Matrix3d& xform, Entity*& copy) const;
    virtual Status explode(std::vector<Entity*>& pieces) const;
    virtual Status getGripPoints(std::vector<geom::Point3d>& points) const;
    virtual Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset);
    virtual Status getStretchPoints(std::vector<geom::Point3d>& points) const;
    virtual Status moveStretchPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset);
    // Draws the entity's graphics into the context, which has set the entity's own traits. The
    // default draws nothing. True when the entity has drawn all it has to draw.
    virtual bool worldDraw(WorldDraw* context) const;

    // A copy made through the object's own filing, not in any database.
    Entity* cloneEntity() const;

    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    // Its layer and line type, when it names them, are records of those kinds.
    bool referencesHold() const override;
    ResBuf* entityList(bool withXData = false) const override;

protected:
    const Database* lookupDatabase() const;
    // Lets an entity kind take further defaults of the database (a text its current style).
    virtual void subSetDatabaseDefaults(const Database*) {}
    // Appends the common entity items (100 AcDbEntity, 8, 6, 62, 370, 48, 60) to a list.
    void appendEntityItems(ResBuf*& tail) const;

private:
    ObjectId m_layer;
    ObjectId m_linetype;
    int m_colorIndex = kColorByLayer;
    int m_lineWeight = kLineWeightByLayer;
    double m_linetypeScale = 1.0;
    bool m_visible = true;
};

} // namespace cad
