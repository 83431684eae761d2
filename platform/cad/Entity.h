#pragma once
// The base of every drawable object: the properties all entities share (layer, colour index with 0
// ByBlock and 256 ByLayer, true colour and transparency, line type and scale, line weight,
// visibility) and the geometric behaviour that entity kinds override.

#include "cad/DbObject.h"
#include "cad/EntityAppearance.h"
#include "geom/Extents3d.h"
#include "geom/Matrix3d.h"
#include "geom/Plane.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

namespace cad {

class WorldDraw;
class ViewportDraw;
struct CurvePiece;
class ClipBoundary;

// Which operands an intersection extends: a line becomes its whole line, an arc its circle, an
// open polyline's first and last segments their whole lines or circles.
enum class Intersect { OnBothOperands = 0, ExtendThis = 1, ExtendArgument = 2, ExtendBoth = 3 };

enum class Planarity { NonPlanar, Planar, Linear };

// The host's object snap modes, by the host's numbers.
enum class OsnapMode {
    End = 1,
    Middle = 2,
    Center = 3,
    Node = 4,
    Quadrant = 5,
    Intersection = 6,
    Insertion = 7,
    Perpendicular = 8,
    Tangent = 9,
    Near = 10,
};

// The forms a drawing is saved in: the current one, or an older one that keeps stand-in graphics
// of module classes.
enum class SaveType { Current = 0, Older = 1 };

// What a clipping boundary keeps of an entity: all of it, nothing, or pieces of it.
enum class ClipResult { Whole, Outside, Cut };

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
    // 0 (ByBlock) to 256 (ByLayer); anything else is refused. A class that keeps a colour of its
    // own overrides it (and calls this one for the entity's colour when it wants that changed too);
    // `subEntities` says whether the entity's parts take the colour as well. The index replaces a
    // true colour the entity had.
    virtual Status setColorIndex(int index, bool subEntities = true);
    // The true colour and transparency, each absent unless set.
    const EntityAppearance& appearance() const { return m_appearance.get(); }
    Status setAppearance(const EntityAppearance& appearance);
    ObjectId linetypeId() const { return m_linetype; }
    std::string linetype() const;
    Status setLinetype(ObjectId linetype);
    Status setLinetype(const std::string& name);
    double linetypeScale() const { return m_linetypeScale; }
    Status setLinetypeScale(double scale);
    int lineWeight() const { return m_lineWeight; }
    Status setLineWeight(int weight);
    bool visible() const { return m_visible; }
    Status setVisibility(bool visible) { return assign(m_visible, visible); }
    // Gives the entity the database's current layer and line type where it has none.
    Status setDatabaseDefaults(const Database* db);
    // Copies layer, colour, true colour and transparency, line type and scale, line weight and
    // visibility from another entity.
    Status setPropertiesFrom(const Entity& other);

    // Geometry that entity kinds provide; the defaults say it does not apply.
    virtual Status getGeomExtents(geom::Extents3d& extents) const;
    // Appends the block definitions whose entities the entity shows: when one of them changes, its
    // graphics and extents change with it, so whoever keeps them (the spatial index) measures it
    // again. The default shows none; a block reference shows its block.
    virtual void getShownBlocks(std::vector<ObjectId>& /*blocks*/) const {}
    // Appends the symbol-table records the entity names by their name rather than by a reference
    // (another program's dimension its dimension style): a copy into another drawing brings them
    // along, as it brings the records it refers to. The default names none.
    virtual void getNamedRecords(std::vector<ObjectId>& /*records*/) const {}
    // The extents of the entity placed by `parentXform`, measured where it lands: the default
    // measures a placed copy, or, when the entity cannot take the transform, transforms its box.
    virtual Status geomExtentsBestFit(geom::Extents3d& extents, const geom::Matrix3d& parentXform = {}) const;
    virtual Status transformBy(const geom::Matrix3d& xform);
    // A new entity (not in a database) equal to this one transformed.
    virtual Status getTransformedCopy(const geom::Matrix3d& xform, Entity*& copy) const;
    virtual Status explode(std::vector<Entity*>& pieces) const;
    // What a clipping boundary in plan keeps of the entity (a clipped block reference asks its
    // block's entities, in the block's coordinates): the default keeps it whole when its extents
    // box meets the boundary's box and leaves it out otherwise; a kind that can be cut gives its
    // pieces inside the boundary (new entities, not in a database, the caller's to delete) and Cut.
    virtual ClipResult clipTo(const ClipBoundary& boundary, std::vector<Entity*>& pieces) const;
    virtual Status getGripPoints(std::vector<geom::Point3d>& points) const;
    virtual Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset);
    virtual Status getStretchPoints(std::vector<geom::Point3d>& points) const;
    virtual Status moveStretchPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset);
    // Draws the entity's graphics into the context, which has set the entity's own traits. The
    // default draws nothing. True when the entity has drawn all it has to draw.
    virtual bool worldDraw(WorldDraw* context) const;
    // Draws the graphics a placeholder of the entity shows where its class is absent, for a save
    // in that form. The default draws the entity's world draw.
    virtual void saveAs(WorldDraw* context, SaveType type) const;
    // Draws what the entity shows differently in each view, for the view the context draws; asked
    // when worldDraw answers false, once per view. The default draws nothing beyond world draw.
    virtual void viewportDraw(ViewportDraw* context) const;
    // The entity's curves as pieces in world coordinates, in drawing order, appended to `pieces`;
    // extended, the ends that an intersection may extend become unbounded (see CurvePieces.h). The
    // default has none and answers false with nothing added.
    virtual bool getCurvePieces(bool extended, std::vector<CurvePiece>& pieces) const;
    // Appends the points where this entity meets `other`, taken on this one, each once, in the
    // order of this entity's pieces and then of the other's; with a projection plane both are
    // projected onto it along its normal first. The default intersects the two entities' curve
    // pieces: NotApplicable, with nothing added, when either has none; NotImplemented when a
    // projection would turn an arc into an ellipse; InvalidInput for a plane without a normal.
    virtual Status intersectWith(const Entity& other, Intersect mode, std::vector<geom::Point3d>& points,
                                 const geom::Plane* projection = nullptr) const;
    // The plane the entity lies in and whether it is planar or linear; the default has none
    // (NotApplicable, the outputs untouched).
    virtual Status getPlane(geom::Plane& plane, Planarity& planarity) const;
    // True when the entity lies in a plane: when getPlane gives one, planar or linear.
    virtual bool isPlanar() const;
    // Appends the entity's snap points of the mode for a pick at `pickPoint` (the last point given
    // for snaps that depend on it, the view's transform for those that depend on the view), and
    // the id of the geometry each lies on. The default offers none: Ok with nothing appended.
    virtual Status getOsnapPoints(OsnapMode mode, int selectionMarker, const geom::Point3d& pickPoint,
                                  const geom::Point3d& lastPoint, const geom::Matrix3d& viewXform,
                                  std::vector<geom::Point3d>& snapPoints,
                                  std::vector<int>& geometryIds) const;
    // Prints the entity's listing on the command line. The default prints the lines every entity
    // shares: its DXF name, layer, space and handle; a class adds its own lines after them.
    virtual void list() const;

    // A copy made through the object's own filing, not in any database.
    Entity* cloneEntity() const;

    // The properties every entity has, between DbObject's head and the kind's declared fields.
    Status dwgOutFields(DwgFiler& filer) const override;
    Status dwgInFields(DwgFiler& filer) override;
    // Its layer and line type, when it names them, are records of those kinds.
    bool referencesHold() const override;
    ResBuf* entityList(bool withXData = false) const override;
    // The common entity items (layer, linetype, colour, ...), then the declared fields.
    void dumpItems(ResBuf*& tail) const override;
    // The common entity items (100 AcDbEntity, layer, line type, colour, ...), then the declared fields.
    Status dxfOutFields(DxfFiler& filer) const override;
    Status dxfInFields(DxfFiler& filer) override;

protected:
    const Database* lookupDatabase() const;
    // Lets an entity kind take further defaults of the database (a text its current style).
    virtual void subSetDatabaseDefaults(const Database*) {}
    // Appends the common entity items (100 AcDbEntity, 8, 6, 62, 420, 440, 370, 48, 60) to a list.
    void appendEntityItems(ResBuf*& tail) const;
    // Writes those items to a DXF file.
    void dxfOutEntityItems(DxfFiler& filer) const;

private:
    // The small fields first, in what DbObject leaves free at its end.
    bool m_visible = true;
    int m_colorIndex = kColorByLayer;
    int m_lineWeight = kLineWeightByLayer;
    ObjectId m_layer;
    ObjectId m_linetype;
    double m_linetypeScale = 1.0;
    RareFields<EntityAppearance> m_appearance;
};

} // namespace cad
