/*
 * Implements the equipment reference entity. It stores a block, a placement and link points in
 * block coordinates, and hands drawing, extents, exploding and transformation to a temporary block
 * reference built by GetRef, copying a transformed placement back through takeFrom. Moves and grip
 * drags first collect the link points in world coordinates; moveline then selects the polylines
 * around each point and drags the end lying on it through dragEnd. Two process-wide switches gate
 * that dragging: the link-line switch, read lazily from the settings, and the automatic switch,
 * which only transformBy consults.
 */
#include "entities/trays/equipref/FNCRef.h"

#include "entities/FamilySettings.h"
#include "entities/NumberTexts.h"
#include "entities/PardelTables.h"
#include "entities/lines/swap/EquipmentSwap.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/FSsget.h"
#include "toolkit/RecordCopy.h"
#include "toolkit/RecordFiling.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFiler.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Polyline.h"
#include "hostapp/commands/TransformedTogether.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FNCRef, cad::Entity)

// Swapped and restored first.
const pardel::Family FNCRef::family{.dxfName = kDxfName,
                                    .init = &rxInit,
                                    .uninit = &rxUninit,
                                    .swap = {.mark = pardel::kEquipmentMark,
                                             .swapOut = &pardel::SwapOutEquipment,
                                             .restore = &pardel::RestoreEquipment,
                                             .places = {.swap = 0, .restore = 0}}};

namespace {

// A line end counts as lying on a link point within this distance.
constexpr double kOnPoint = 0.00001;
// An end segment within this many degrees of square (or of straight) is kept so.
constexpr double kSquareDegrees = 1;
// A neighbour vertex within this of the old end's x (or y) keeps the segment axis-parallel.
constexpr double kAxisTolerance = 0.001;

// Stays true until the first FNent_GetGL reads the setting; a value set through FNent_SetGL before
// that first read is overwritten by it.
bool s_linkLine = true;
bool s_linkLineRead = false;
bool s_automatic = true;

// Distance in the XY plane only, so a line end at another elevation still counts as lying on a
// link point.
double plan(const geom::Point3d& a, const geom::Point3d& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

geom::Point3d vertexAt(const cad::Polyline& line, unsigned int index) {
    geom::Point2d p;
    line.getPoint2dAt(index, p);
    return {p.x, p.y, 0};
}

// The point's z is dropped; vertices are set as 2D points.
void setVertex(cad::Polyline& line, unsigned int index, const geom::Point3d& p) {
    line.setPointAt(index, geom::Point2d{p.x, p.y});
}

// The point of the segment a-b nearest to p, not extended beyond the segment.
geom::Point3d closestOnSegment(const geom::Point3d& a, const geom::Point3d& b, const geom::Point3d& p) {
    // Projects p onto the line and clamps t to [0,1]. For example, a=(0,0), b=(10,0), p=(15,3)
    // gives t=1.5, which is clamped to 1, so the result is (10,0). A zero-length segment returns
    // a.
    const geom::Vector3d d = b - a;
    const double len2 = d.x * d.x + d.y * d.y + d.z * d.z;
    if (len2 == 0)
        return a;
    double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y + (p.z - a.z) * d.z) / len2;
    t = std::clamp(t, 0.0, 1.0);
    return {a.x + t * d.x, a.y + t * d.y, a.z + t * d.z};
}

// Moves one end of the polyline by the offset; its neighbour N follows along the line N-M when the
// end segment stood square (or straight) on the next one.
void dragEnd(cad::Polyline& line, bool first, const geom::Vector3d& offset) {
    const unsigned int n = line.numVerts();
    // Callers pass only polylines with at least one vertex; with one vertex, both ends are vertex
    // 0.
    const unsigned int endIndex = first ? 0 : n - 1;
    const geom::Point3d end = vertexAt(line, endIndex);
    const geom::Point3d moved{end.x + offset.x, end.y + offset.y, 0};
    if (n > 2) {
        const unsigned int nIndex = first ? 1 : n - 2;
        const unsigned int mIndex = first ? 2 : n - 3;
        const geom::Point3d N = vertexAt(line, nIndex);
        const geom::Point3d M = vertexAt(line, mIndex);
        // The angle at N between the end and M, converted from radians; N moves only at 89 to 90
        // degrees or at 0 to 1 degree.
        const double degrees = CKQGeo::Angle(end, N, M) * 180.0 / std::numbers::pi;
        if ((degrees >= 90 - kSquareDegrees && degrees <= 90) ||
            (degrees >= 0 && degrees <= kSquareDegrees)) {
            // N is set to the point nearest the moved end on the segment CKQGeo::PtYc builds from
            // N-M and M-N with the distance moved, so it slides along its own segment.
            const double d = plan(moved, end);
            const geom::Point3d from = CKQGeo::PtYc(N, M, d);
            const geom::Point3d to = CKQGeo::PtYc(M, N, d);
            setVertex(line, nIndex, closestOnSegment(from, to, moved));
        }
    }
    // The end moves last because the angle test above needs its old position.
    setVertex(line, endIndex, moved);
}

} // namespace

void SelectLinkedLines(const geom::Point3d& point, cad::ObjectIdArray& ids) {
    // A window from (x+1, y+1) to (x-1, y-1), two units square, limited to lightweight polylines
    // and connection lines; found ids are appended and `ids` is never cleared.
    const double w = 1000 * 0.001;
    cad::ObjectIdArray found;
    if (FSsget().GetSSTwoPoint({point.x + w, point.y + w, point.z}, {point.x - w, point.y - w, point.z},
                               "LWPOLYLINE,KQGPLINE", found))
        ids.insert(ids.end(), found.begin(), found.end());
}

bool FNent_GetGL() {
    if (!s_linkLineRead) {
        s_linkLineRead = true;
        // A non-zero number turns dragging on; zero turns it off.
        s_linkLine = os::parseDouble(ReadSetting("1", "REFLINGX", "SREFDATA")) != 0;
    }
    return s_linkLine;
}

void FNent_SetGL(bool on) {
    s_linkLine = on;
}

bool fent_getauto() {
    return s_automatic;
}

void fent_setauto(bool on) {
    s_automatic = on;
}

void FCRefmoveline(const cad::Point3dArray& points, const geom::Vector3d& offset) {
    for (const geom::Point3d& point : points) {
        cad::ObjectIdArray ids;
        SelectLinkedLines(point, ids);
        for (const cad::ObjectId id : ids) {
            cad::ObjectPtr<cad::Polyline> line(id, cad::OpenMode::ForWrite);
            if (!line || line->numVerts() == 0)
                continue;
            const unsigned int n = line->numVerts();
            const geom::Point3d F = vertexAt(*line, 0);
            const geom::Point3d L = vertexAt(*line, n - 1);
            const geom::Point3d p{point.x, point.y, 0};
            // For each line the first vertex is tested before the last, so a line with both ends
            // on the point has only its first end moved.
            unsigned int endIndex = 0, neighbour = 1;
            geom::Point3d old;
            if (plan(F, p) <= kOnPoint) {
                old = F;
            } else if (plan(L, p) <= kOnPoint) {
                old = L;
                endIndex = n - 1;
                neighbour = n - 2;
            } else {
                continue;
            }
            const geom::Point3d moved{old.x + offset.x, old.y + offset.y, 0};
            setVertex(*line, endIndex, moved);
            // With two vertices the neighbour is the other end, which stays where it is.
            if (n > 2) {
                geom::Point3d next = vertexAt(*line, neighbour);
                // Example: old (0,0), neighbour (0,5), offset (2,1). The x values differ by less
                // than 0.001, so the neighbour becomes (2,5) and the segment stays vertical. x is
                // tested before y.
                if (std::fabs(next.x - old.x) < kAxisTolerance)
                    next.x = moved.x;
                else if (std::fabs(next.y - old.y) < kAxisTolerance)
                    next.y = moved.y;
                setVertex(*line, neighbour, next);
            }
        }
    }
}

FNCRef* FNCRef::cast(cad::RxObject* object) {
    return cad::rxCast<FNCRef>(object);
}

const FNCRef* FNCRef::cast(const cad::RxObject* object) {
    return cad::rxCast<FNCRef>(object);
}

cad::Status FNCRef::setBlockTableRecord(cad::ObjectId block) {
    return assign(m_block, block);
}

cad::Status FNCRef::setPosition(const geom::Point3d& position) {
    return assign(m_position, position);
}

cad::Status FNCRef::setScaleFactors(const cad::Scale3d& scale) {
    return assign(m_scale, scale);
}

cad::Status FNCRef::setRotation(double rotation) {
    return assign(m_rotation, rotation);
}

cad::Status FNCRef::setLinkPoint(const cad::Point3dArray& points) {
    return assign(m_linkPoints, points);
}

cad::BlockReference* FNCRef::GetRef() const {
    // A scale with any zero component is not applied, leaving the new reference's default scale.
    auto* ref = new cad::BlockReference(m_position, m_block);
    if (m_scale.x != 0 && m_scale.y != 0 && m_scale.z != 0)
        ref->setScaleFactors(m_scale);
    ref->setRotation(m_rotation);
    return ref;
}

geom::Matrix3d FNCRef::blockTransform() const {
    // Built from the current fields on each call, so the matrix always matches the stored
    // placement.
    std::unique_ptr<cad::BlockReference> ref(GetRef());
    return ref->blockTransform();
}

// Only the placement is copied; link points stay in block coordinates and so follow the new
// placement unchanged.
void FNCRef::takeFrom(const cad::BlockReference& ref) {
    m_block = ref.blockTableRecord();
    m_position = ref.position();
    m_scale = ref.scaleFactors();
    m_rotation = ref.rotation();
}

cad::Status FNCRef::setBlockTransform(const geom::Matrix3d& xform) {
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    // Starting from the origin, the reference's placement after the transform is the one the
    // matrix describes.
    cad::BlockReference ref(geom::Point3d{0, 0, 0}, m_block);
    ref.transformBy(xform);
    takeFrom(ref);
    return cad::Status::Ok;
}

void FNCRef::GetWcsLinePoint(cad::Point3dArray& points) const {
    const geom::Matrix3d xform = blockTransform();
    for (geom::Point3d p : m_linkPoints)
        points.push_back(p.transformBy(xform));
}

void FNCRef::moveline(cad::Point3dArray points, geom::Vector3d offset, std::vector<geom::Vector3d> offsets) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Example: a quarter turn about the origin carries link point (1,0) to (0,1), so
        // offsets[0] is (-1,1), while a point without an entry gets `offset`.
        const geom::Vector3d move = i < offsets.size() ? offsets[i] : offset;
        const geom::Point3d p{points[i].x, points[i].y, 0};
        cad::ObjectIdArray ids;
        SelectLinkedLines(points[i], ids);
        for (const cad::ObjectId id : ids) {
            // A line the command moves itself, together with this reference, is not dragged too.
            if (cad::TransformedTogether::contains(id))
                continue;
            cad::ObjectPtr<cad::Polyline> line(id, cad::OpenMode::ForWrite);
            if (!line || line->numVerts() == 0)
                continue;
            // Only an end within kOnPoint of the point is dragged, and the first end is tested
            // before the last.
            if (plan(vertexAt(*line, 0), p) <= kOnPoint)
                dragEnd(*line, true, move);
            else if (plan(vertexAt(*line, line->numVerts() - 1), p) <= kOnPoint)
                dragEnd(*line, false, move);
        }
    }
}

cad::Status FNCRef::dwgOutFields(cad::DwgFiler& filer) const {
    // The base's status is not checked here; the filer's status at the end reports the outcome.
    // The order on file is format, UInt16 count, points, then the placement items.
    Entity::dwgOutFields(filer);
    filer.writeUInt16(kFormat);
    filer.writeUInt16(static_cast<std::uint16_t>(m_linkPoints.size()));
    for (const geom::Point3d& p : m_linkPoints)
        filer.writePoint3d(p);
    trelmo::fileOut(filer, trelmo::itemsOf(*this));
    return filer.status();
}

cad::Status FNCRef::dwgInFields(cad::DwgFiler& filer) {
    if (Entity::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    std::uint16_t format = 0, count = 0;
    // The format word is only read past; nothing below depends on it.
    filer.readUInt16(format);
    filer.readUInt16(count);
    // Cleared before reading, so a record cut short keeps only the points read so far. A point
    // whose read fails is skipped, and the loop stops once the filer fails.
    m_linkPoints.clear();
    for (std::uint16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        geom::Point3d p;
        if (filer.readPoint3d(p) == cad::Status::Ok)
            m_linkPoints.push_back(p);
    }
    trelmo::fileIn(filer, trelmo::kEveryVersion, trelmo::itemsOf(*this));
    return filer.status();
}

// One declaration drives filing in and out, listing and copying; the order here is the order on
// file.
void FNCRef::items(trelmo::RecordItems& items) {
    items.point(m_position, {});
    items.block(m_block, {});
    items.scale(m_scale, {});
    items.real(m_rotation, {});
}

cad::Status FNCRef::dxfOutFields(cad::DxfFiler& filer) const {
    const cad::Status status = Entity::dxfOutFields(filer);
    if (status != cad::Status::Ok)
        return status;
    // Written as the block's name, not its id.
    filer.writeItem(2, CKQBlk::GetBlkRecName(m_block));
    return cad::Status::Ok;
}

cad::Status FNCRef::dxfInFields(cad::DxfFiler& filer) {
    const cad::Status status = Entity::dxfInFields(filer);
    if (status != cad::Status::Ok)
        return status;
    // The block's name the writer added is read and ignored; the next object's start stays.
    cad::DxfItem item;
    // If the next item is not the name, it is pushed back for the next reader; a failed read
    // leaves the status to report it.
    if (filer.readItem(item) == cad::DxfStatus::Ok && item.code != 2)
        filer.pushBackItem();
    return filer.status() == cad::DxfStatus::Ok ? cad::Status::Ok : cad::Status::FilerError;
}

cad::ResBuf* FNCRef::entityList(bool withXData) const {
    cad::ResBuf* head = Entity::entityList(withXData);
    // The name goes in front of the extended data, which ends the list.
    cad::ResBuf* before = head;
    // Stops at the item before the extended-data start, or at the last item when there is none.
    // For example, A, B, -3, ... puts the name between B and -3.
    while (before && before->rbnext && before->rbnext->restype != cad::dxf::kXdataStart)
        before = before->rbnext;
    // A null list from the base is returned as it is.
    if (!before)
        return head;
    cad::ResBuf* name = cad::buildRbChain({{cad::dxf::kBlockName, CKQBlk::GetBlkRecName(m_block)}});
    name->rbnext = before->rbnext;
    before->rbnext = name;
    return head;
}

void FNCRef::dumpItems(cad::ResBuf*& tail) const {
    Entity::dumpItems(tail);
    trelmo::listItems(tail, trelmo::itemsOf(*this));
    trelmo::listCounted(tail, m_linkPoints);
}

bool FNCRef::blockUsable() const {
    cad::ObjectPtr<cad::BlockTableRecord> record(m_block, cad::OpenMode::ForRead);
    return static_cast<bool>(record);
}

bool FNCRef::worldDraw(cad::WorldDraw* context) const {
    // A missing block draws nothing but still reports drawing as done.
    if (!blockUsable())
        return true;
    std::unique_ptr<cad::BlockReference> ref(GetRef());
    return ref->worldDraw(context);
}

cad::Status FNCRef::getGeomExtents(geom::Extents3d& extents) const {
    if (!blockUsable())
        return cad::Status::NotApplicable;
    std::unique_ptr<cad::BlockReference> ref(GetRef());
    return ref->getGeomExtents(extents);
}

cad::Status FNCRef::getOsnapPoints(cad::OsnapMode mode, int, const geom::Point3d&, const geom::Point3d&,
                                   const geom::Matrix3d&, std::vector<geom::Point3d>& snapPoints,
                                   std::vector<int>&) const {
    // End snaps offer the link points; insertion snaps add the position; any other mode offers
    // nothing.
    if (mode == cad::OsnapMode::End) {
        GetWcsLinePoint(snapPoints);
    } else if (mode == cad::OsnapMode::Insertion) {
        GetWcsLinePoint(snapPoints);
        snapPoints.push_back(m_position);
    }
    return cad::Status::Ok;
}

cad::Status FNCRef::getGripPoints(std::vector<geom::Point3d>& points) const {
    // Grip 0 is the position and the rest are link points; moveGripPointsAt ignores which one
    // moved.
    points.push_back(m_position);
    GetWcsLinePoint(points);
    return cad::Status::Ok;
}

cad::Status FNCRef::moveGripPointsAt(const std::vector<int>&, const geom::Vector3d& offset) {
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    cad::Point3dArray before;
    // Captured before the position changes, so the lines are found where their ends are now.
    // Unlike transformBy, this path does not check the automatic switch or database residence.
    GetWcsLinePoint(before);
    if (FNent_GetGL())
        moveline(before, offset);
    m_position += offset;
    return cad::Status::Ok;
}

void FNCRef::list() const {
    Entity::list();
    // Points are listed from 1, in block coordinates.
    for (std::size_t i = 0; i < m_linkPoints.size(); ++i) {
        const geom::Point3d& p = m_linkPoints[i];
        shared::CommandLine::instance().print(
            FormatString("\n点%d\tx=%f\ty=%f\tz=%f", static_cast<int>(i + 1), p.x, p.y, p.z));
    }
}

cad::Status FNCRef::transformBy(const geom::Matrix3d& xform) {
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    cad::Point3dArray before;
    // World link points before and after the transform give one offset per point; for a rotation
    // these differ point by point.
    GetWcsLinePoint(before);
    std::unique_ptr<cad::BlockReference> ref(GetRef());
    const cad::Status status = ref->transformBy(xform);
    if (status == cad::Status::Ok)
        takeFrom(*ref);
    cad::Point3dArray after;
    GetWcsLinePoint(after);
    std::vector<geom::Vector3d> offsets;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        offsets.push_back(after[i] - before[i]);
    // An entity in no drawing has no linked lines, and a copy put in place leaves the lines on its
    // original's link points to the original.
    if (isDatabaseResident() && FNent_GetGL() && fent_getauto() &&
        !cad::TransformedTogether::placesCopies()) {
        geom::Point3d origin{0, 0, 0};
        // The image of the origin is the matrix's translation, used for any point without its own
        // offset.
        moveline(before, origin.transformBy(xform) - geom::Point3d{0, 0, 0}, offsets);
    }
    return status;
}

void FNCRef::copyFieldsTo(FNCRef& other) const {
    // Properties first, then the placement items, then the link points.
    other.setPropertiesFrom(*this);
    trelmo::copyItems(trelmo::itemsOf(*this), trelmo::itemsOf(other));
    other.m_linkPoints = m_linkPoints;
}

cad::Status FNCRef::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    auto* result = new FNCRef;
    copyFieldsTo(*result);
    // Transformed through a reference of its own so that no linked line is dragged.
    std::unique_ptr<cad::BlockReference> ref(result->GetRef());
    const cad::Status status = ref->transformBy(xform);
    if (status != cad::Status::Ok) {
        delete result;
        return status;
    }
    result->takeFrom(*ref);
    copy = result;
    return cad::Status::Ok;
}

cad::Status FNCRef::explode(std::vector<cad::Entity*>& pieces) const {
    // The caller owns the piece; link points are not carried into it.
    cad::BlockReference* ref = GetRef();
    ref->setPropertiesFrom(*this);
    pieces.push_back(ref);
    return cad::Status::Ok;
}
