/*
 * Defines the broadcast line, a polyline that keeps its route in m_pts and its device points in
 * m_devices. It also has a versioned list of items, declared in items and drawingItems, that
 * trelmo uses to read settings, file DWG data, list, make save-data strings and copy.
 * setVerticesFromList keeps the polyline's vertices in step with m_pts after each load, paste,
 * copy or transform. DWG filing writes the base polyline, a version, the two counted point lists,
 * then the item count and items. DXF filing covers only the base polyline.
 */
#include "entities/trays/pasline/FCPASLine.h"

#include "entities/FamilySettings.h"
#include "entities/PardelTables.h"
#include "entities/lines/swap/LineSwap.h"
#include "entities/trays/pasline/AcDbPASDoubleCheckEdit.h"
#include "toolkit/SaveDataCheck.h"

#include "toolkit/KQTSaveData.h"
#include "toolkit/RecordCopy.h"
#include "toolkit/RecordFiling.h"
#include "toolkit/RecordSaveData.h"

#include "cad/Filer.h"
#include "cad/dxf/DxfFiler.h"

#include <algorithm>
#include <climits>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FCPASLine, cad::Polyline)

// Swapped before the trays, restored after them.
const pardel::Family FCPASLine::family{
    .dxfName = kDxfName,
    .init = &rxInit,
    .uninit = &rxUninit,
    .attachDoubleClick = &AcDbPASDoubleCheckEdit::attach,
    .detachDoubleClick = &AcDbPASDoubleCheckEdit::detach,
    .swap = pardel::lineSwap<FCPASLine>("KQPASCOPY", {.swap = 1, .restore = 2})};

FCPASLine::FCPASLine() {
    FCSettingsSection section(kSettingsSection);
    // Every item with a settings key takes its default from the settings section, or its fallback
    // when the key is missing.
    trelmo::readSettings(section, trelmo::itemsOf(*this));
}

FCPASLine::FCPASLine(const cad::Point3dArray& points) : FCPASLine() {
    for (const geom::Point3d& p : points) {
        // Points are flattened to z 0 and added both to the list and to the polyline's vertices.
        m_pts.push_back({p.x, p.y, 0});
        addVertexAt(numVerts(), geom::Point2d{p.x, p.y});
    }
}

// Every setting is read as a whole number, also the two the line keeps as reals.
void FCPASLine::items(trelmo::RecordItems& items) {
    using trelmo::SettingNumber;
    // The .since numbers follow declaration order, 1 to 14, with drawingItems continuing after
    // scale. New items belong at the end with the next number.
    items.block(m_speaker, {.since = 1});
    items.block(m_box, {.since = 2});
    items.int16(count, {.since = 3});
    items.int16(SMODE, {.key = "SMODE", .fallback = "1", .since = 4, .number = SettingNumber::Whole});
    items.int16(EMODE, {.key = "EMODE", .fallback = "1", .since = 5, .number = SettingNumber::Whole});
    items.boolean(m_auto, {.since = 6});
    items.int16(reserved, {.since = 7});
    items.real(scale, {.since = 8});
    // The drawing settings are a separate list that the dialog's grid fills and stores as
    // defaults.
    drawingItems(items);
}

void FCPASLine::drawingItems(trelmo::RecordItems& items) {
    using trelmo::SettingNumber;
    items.boolean(IFMOVWBLK,
                  {.key = "IFMOVWBLK", .fallback = "1", .since = 9, .number = SettingNumber::Whole});
    items.real(
        MOVEDIS,
        {.key = "MOVEDIS", .fallback = "600", .since = 10, .decimals = 0, .number = SettingNumber::Whole});
    items.real(
        LINEWEIGHT,
        {.key = "LINEWEIGHT", .fallback = "0", .since = 11, .decimals = 2, .number = SettingNumber::Whole});
    items.text(LTYPE, {.key = "LTYPE", .fallback = "syv 3*1.0", .since = 12});
    items.text(GTYPE, {.key = "GTYPE", .fallback = "KBG20", .since = 13});
    items.boolean(IFSHOWLEN,
                  {.key = "IFSHOWLEN", .fallback = "1", .since = 14, .number = SettingNumber::Whole});
}

FCPASLine* FCPASLine::cast(cad::RxObject* object) {
    return cad::rxCast<FCPASLine>(object);
}

const FCPASLine* FCPASLine::cast(const cad::RxObject* object) {
    return cad::rxCast<FCPASLine>(object);
}

void FCPASLine::setVerticesFromList() {
    // Missing vertices are added as (0,0) placeholders and extra ones are removed from the end.
    // Afterwards the vertex count equals m_pts.size().
    while (numVerts() < m_pts.size())
        addVertexAt(numVerts(), geom::Point2d{0, 0});
    while (numVerts() > m_pts.size())
        removeVertexAt(numVerts() - 1);
    for (unsigned int i = 0; i < m_pts.size(); ++i)
        setPointAt(i, geom::Point2d{m_pts[i].x, m_pts[i].y});
}

cad::Status FCPASLine::dwgOutFields(cad::DwgFiler& filer) const {
    if (const cad::Status status = Polyline::dwgOutFields(filer); status != cad::Status::Ok)
        return status;
    filer.writeUInt32(kVersion);
    // Counts are filed as 16 bits, and dwgInFields reads them back the same way.
    filer.writeUInt16(static_cast<std::uint16_t>(m_pts.size()));
    for (const geom::Point3d& p : m_pts)
        filer.writePoint3d(p);
    filer.writeUInt16(static_cast<std::uint16_t>(m_devices.size()));
    for (const geom::Point3d& p : m_devices)
        filer.writePoint3d(p);
    // The item count comes before the items so a reader knows how many this record holds.
    filer.writeUInt16(static_cast<std::uint16_t>(trelmo::itemCount(trelmo::itemsOf(*this))));
    trelmo::fileOut(filer, trelmo::itemsOf(*this));
    return filer.status();
}

cad::Status FCPASLine::dwgInFields(cad::DwgFiler& filer) {
    // This runs before any read, so it happens even when the base record fails.
    m_drawn.forget();
    if (Polyline::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    std::uint32_t version = 0;
    if (filer.readUInt32(version) != cad::Status::Ok)
        return filer.status();
    const auto readPoints = [&](cad::Point3dArray& points) {
        std::uint16_t n = 0;
        points.clear();
        filer.readUInt16(n);
        // Reading stops once the filer fails, and a point that fails to read is skipped. The list
        // can end up shorter than its count.
        for (std::uint16_t i = 0; i < n && filer.status() == cad::Status::Ok; ++i) {
            geom::Point3d p;
            if (filer.readPoint3d(p) == cad::Status::Ok)
                points.push_back(p);
        }
    };
    readPoints(m_pts);
    readPoints(m_devices);
    // Only the items the record has are read; the rest keep their constructor values.
    std::int16_t items = 0;
    filer.readInt16(items);
    trelmo::fileIn(filer, items, trelmo::itemsOf(*this));
    return filer.status();
}

cad::Status FCPASLine::dxfOutFields(cad::DxfFiler& filer) const {
    // Only the base polyline is written to DXF. The lists and items are not.
    return Polyline::dxfOutFields(filer);
}

cad::Status FCPASLine::dxfInFields(cad::DxfFiler& filer) {
    return Polyline::dxfInFields(filer);
}

void FCPASLine::dumpItems(cad::ResBuf*& tail) const {
    Polyline::dumpItems(tail);
    // Items are listed first, then the route and device lists, each with its count.
    trelmo::listItems(tail, trelmo::itemsOf(*this));
    trelmo::listCounted(tail, m_pts);
    trelmo::listCounted(tail, m_devices);
}

void FCPASLine::getsavestr(KQTSaveData& data) const {
    // Clearing first leaves only this line's data. The layout of counts, route, devices and items
    // is the order setsavestr reads back.
    data.m_items.clear();
    data.put(static_cast<short>(m_pts.size()));
    for (const geom::Point3d& p : m_pts)
        data.put(p);
    data.put(static_cast<short>(m_devices.size()));
    for (const geom::Point3d& p : m_devices)
        data.put(p);
    data.put(static_cast<short>(trelmo::itemCount(trelmo::itemsOf(*this))));
    trelmo::putItems(data, trelmo::itemsOf(*this));
}

namespace {

// Whether the list, from its cursor, is one that setsavestr reads whole: the vertices, the devices,
// and as many of the line's items as their count says (items after the ones the line declares, which
// a later writer may add, are not read), nothing missing, nothing more.
bool isBroadcastSaveData(const KQTSaveData& data, const FCPASLine& line) {
    SaveDataCheck check(data);
    // The same counted layout that getsavestr writes is checked: route points, device points, then
    // the item count.
    check.points(check.count());
    check.points(check.count());
    const long long items = check.count();
    // The item count also serves as the version, held within int for checkItems.
    const int version = static_cast<int>(std::min<long long>(items, INT_MAX));
    // Items beyond those the line checks are consumed as texts, so a longer list still counts as
    // complete.
    check.texts(items - trelmo::checkItems(check, version, trelmo::itemsOf(line)));
    return check.complete();
}

} // namespace

bool FCPASLine::setsavestr(KQTSaveData& data, const geom::Point3d& base) {
    // A damaged list is refused before anything of it is taken, and the line is left empty.
    if (!isBroadcastSaveData(data, *this)) {
        m_pts.clear();
        m_devices.clear();
        setVerticesFromList();
        return false;
    }
    int n = 0;
    data.get(n);
    m_pts.clear();
    geom::Vector3d offset{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        geom::Point3d p;
        data.get(p);
        // The first point moves onto `base` and every other point and device shifts by the same
        // amount. First (10,10) with base (0,5) gives an offset of (-10,-5), so (20,10) becomes
        // (10,5).
        if (i == 0)
            offset = base - p;
        m_pts.push_back(p + offset);
    }
    setVerticesFromList();
    int m = 0;
    data.get(m);
    m_devices.clear();
    for (int i = 0; i < m; ++i) {
        geom::Point3d p;
        data.get(p);
        // With no route points the offset stays zero and devices keep their coordinates.
        m_devices.push_back(p + offset);
    }
    int items = 0;
    data.get(items);
    // Only as many items as the list declares are taken.
    trelmo::getItems(data, items, trelmo::itemsOf(*this));
    return true;
}

void FCPASLine::copyFieldsTo(FCPASLine& other) const {
    // The copy gets the entity properties, both lists and all items. Its vertices are rebuilt from
    // the copied route.
    other.setPropertiesFrom(*this);
    other.m_pts = m_pts;
    other.m_devices = m_devices;
    other.setVerticesFromList();
    trelmo::copyItems(trelmo::itemsOf(*this), trelmo::itemsOf(other));
}

cad::Status FCPASLine::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    // The copy's settings-read items are overwritten by copyFieldsTo. The caller owns the result.
    auto* result = new FCPASLine(cad::Point3dArray{});
    copyFieldsTo(*result);
    result->transformBy(xform);
    copy = result;
    return cad::Status::Ok;
}

cad::Status FCPASLine::explode(std::vector<cad::Entity*>& pieces) const {
    // Explosion gives one plain polyline with the route's vertices in plan. Devices and items are
    // not carried over.
    auto* line = new cad::Polyline;
    line->setPropertiesFrom(*this);
    for (const geom::Point3d& p : m_pts)
        line->addVertexAt(line->numVerts(), geom::Point2d{p.x, p.y});
    pieces.push_back(line);
    return cad::Status::Ok;
}

cad::Status FCPASLine::transformBy(const geom::Matrix3d& xform) {
    // A line that is not open for write is left unchanged and reports its status.
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    for (geom::Point3d& p : m_pts)
        p.transformBy(xform);
    for (geom::Point3d& p : m_devices)
        p.transformBy(xform);
    // The vertices are rebuilt from the transformed 3-D route.
    setVerticesFromList();
    return cad::Status::Ok;
}
