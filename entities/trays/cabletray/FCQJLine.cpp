/*
 * Builds, files and restores the cable tray entity. Both shape constructors call FCdefdata first,
 * which reads the tray-wide settings declared in settingsItems from "QJLINE", and then make one
 * segment record per stretch between consecutive vertices. changdatafromline keeps those records
 * in step with the polyline's vertices after edits. DWG filing writes the records and then the
 * settings, each preceded by its count, and reads them back tolerating older layouts. getsavestr
 * and setsavestr write and read the same data as a flat list, and setsavestr first runs
 * isTraySaveData over the whole list, so a damaged list is refused before any of it is taken.
 */
#include "entities/trays/cabletray/FCQJLine.h"

#include "entities/FamilySettings.h"
#include "entities/PardelTables.h"
#include "entities/lines/swap/LineSwap.h"
#include "entities/trays/cabletray/AcDbQJDoubleClickEdit.h"
#include "toolkit/SaveDataCheck.h"

#include "toolkit/KQTSaveData.h"
#include "toolkit/RecordFiling.h"
#include "toolkit/RecordSaveData.h"

#include "cad/Database.h"
#include "cad/Filer.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/dxf/DxfFiler.h"
#include "os/NumberText.h"

#include <algorithm>
#include <climits>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FCQJLine, cad::Polyline)

// Swapped after the broadcast lines, restored before them.
const pardel::Family FCQJLine::family{
    .dxfName = kDxfName,
    .init = &rxInit,
    .uninit = &rxUninit,
    .attachDoubleClick = &AcDbQJDoubleClickEdit::attach,
    .detachDoubleClick = &AcDbQJDoubleClickEdit::detach,
    .swap = pardel::lineSwap<FCQJLine>("KQQJCOPY", {.swap = 2, .restore = 1}),
};

namespace {

// The version a segment record of that format has: formats below 1000 (the record count) hold the
// first items only.
int segmentVersion(long long format) {
    // A format of 1000 or more is the record version itself, clamped to INT_MAX: 1002 gives 1002.
    // A smaller format is a record count whose records all have version 0, so 5 gives 0.
    return format >= 1000 ? static_cast<int>(std::min<long long>(format, INT_MAX)) : 0;
}

// A record for the stretch between two points, with the bulge of its start vertex.
FCQJLineCfg stretchRecord(const geom::Point3d& start, const geom::Point3d& end, double bulge) {
    FCQJLineCfg record;
    record.start = start;
    record.end = end;
    record.bulge = bulge;
    // The length is derived from the bulge, so a record never holds a length that disagrees with
    // its end points.
    record.length = FCQJLine::ARCdis(start, end, bulge);
    return record;
}

} // namespace

FCQJLine::FCQJLine() = default;

FCQJLine::FCQJLine(const cad::Polyline& source) {
    // Settings are read before any vertex exists; n source vertices yield n - 1 records.
    FCdefdata();
    for (unsigned int i = 0; i < source.numVerts(); ++i) {
        geom::Point2d p;
        double bulge = 0;
        source.getPoint2dAt(i, p);
        source.getBulgeAt(i, bulge);
        addVertexAt(i, p, bulge, 0, 0);
        // The stretch from vertex i - 1 to vertex i takes the bulge stored at vertex i - 1, the
        // vertex that starts it.
        if (i > 0) {
            geom::Point3d a, b;
            double before = 0;
            source.getPointAt(i - 1, a);
            source.getPointAt(i, b);
            source.getBulgeAt(i - 1, before);
            segments.push_back(stretchRecord(a, b, before));
        }
    }
}

FCQJLine::FCQJLine(const cad::Point3dArray& points) {
    FCdefdata();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The polyline keeps only x and y, while the records keep the full 3-D points.
        addVertexAt(static_cast<unsigned int>(i), geom::Point2d{points[i].x, points[i].y}, 0, 0, 0);
        if (i > 0)
            segments.push_back(stretchRecord(points[i - 1], points[i], 0));
    }
}

void FCQJLine::FCdefdata() {
    // The spare fields are declared without a key in settingsItems, so they are given their values
    // here.
    spareFlag = true;
    spareReal1 = 1.5;
    spareReal2 = 2.0;
    spareShort = 0;
    FCSettingsSection section(kQJLineSection);
    trelmo::readSettings(section, settings());
}

void FCQJLine::settingsItems(trelmo::RecordItems& items) {
    // Items are positional. Where `since` is given, it equals the item's place in the list:
    // ISSHOWJT is the 15th and isautotext the 21st. Filing relies on this order, so new items
    // belong only at the end.
    items.boolean(ISSHOW, {.key = "ISSHOW", .fallback = "1", .settingRank = 1});
    items.boolean(spareFlag, {});
    items.int16(SHOWMODE, {.key = "SHOWMODE", .fallback = "0", .settingRank = 2});
    items.real(TEXTH, {.key = "TEXTH", .fallback = "100", .settingRank = 3});
    items.real(spareReal1, {});
    items.real(spareReal2, {});
    items.int16(spareShort, {});
    items.real(LINEWEIGHT, {.key = "LINEWEIGHT", .fallback = "100", .settingRank = 6});
    items.int16(TEXTCO, {.key = "TEXTCO", .fallback = "7", .settingRank = 7});
    items.int16(LINECO, {.key = "LINECO", .fallback = "7", .settingRank = 8});
    items.text(TEXTSTYLE, {.key = "TEXTSTYLE", .fallback = "Standard", .settingRank = 5});
    items.text(FORMAT, {.key = "FORMAT", .fallback = "CT:WEIGHT*HEIGHT", .settingRank = 4});
    items.text(spareText1, {});
    items.text(spareText2, {});
    items.boolean(ISSHOWJT, {.key = "ISSHOWJT", .fallback = "1", .since = 15, .settingRank = 11});
    items.int16(JTCO, {.key = "JTCO", .fallback = "1", .since = 16, .settingRank = 12});
    items.int16(QJMODE, {.key = "QJMODE", .fallback = "0", .since = 17, .settingRank = 13});
    items.boolean(ISSANEK, {.key = "ISSANEK", .fallback = "0", .since = 18, .settingRank = 14});
    items.text(LINETYPE, {.key = "LINETYPE", .fallback = "Continuous", .since = 19, .settingRank = 9});
    items.real(LINEBL, {.key = "LINEBL", .fallback = "1", .since = 20, .settingRank = 10});
    items.boolean(isautotext, {.key = "isautotext", .fallback = "1", .since = 21, .settingRank = 15});
}

FCQJLine* FCQJLine::cast(cad::RxObject* object) {
    return cad::rxCast<FCQJLine>(object);
}

const FCQJLine* FCQJLine::cast(const cad::RxObject* object) {
    return cad::rxCast<FCQJLine>(object);
}

geom::Point3d FCQJLine::startPoint() const {
    geom::Point3d p;
    getStartPoint(p);
    return p;
}

geom::Point3d FCQJLine::endPoint() const {
    geom::Point3d p;
    getEndPoint(p);
    return p;
}

cad::Point3dArray FCQJLine::getlinepts() const {
    cad::Point3dArray points;
    for (unsigned int i = 0; i < numVerts(); ++i) {
        geom::Point3d p;
        getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

cad::Status FCQJLine::SetQJdata(const FCQJLineCfgArray& records) {
    // On a failed write check the records stay untouched and the status is returned.
    if (cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    segments = records;
    return cad::Status::Ok;
}

cad::Status FCQJLine::setColorIndex(int index, bool) {
    if (cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    // The index is narrowed to 16 bits, and the second argument is ignored.
    LINECO = static_cast<std::int16_t>(index);
    return cad::Status::Ok;
}

cad::Database* FCQJLine::namesDatabase() const {
    // A tray not yet in a database looks names up in the working drawing.
    return database() ? database() : cad::Database::working();
}

cad::ObjectId FCQJLine::textStyle() const {
    cad::ObjectId id;
    cad::Database* db = namesDatabase();
    if (!db)
        return id;
    cad::ObjectPtr<cad::TextStyleTable> table(db->textStyleTableId(), cad::OpenMode::ForRead);
    // A failed lookup resets the id, so a missing style comes back as null, as it does when the
    // table cannot be opened.
    if (table && table->getAt(TEXTSTYLE, id) != cad::Status::Ok)
        id = cad::ObjectId();
    return id;
}

void FCQJLine::setTextStyle(cad::ObjectId style) {
    cad::ObjectPtr<cad::TextStyleTableRecord> record(style, cad::OpenMode::ForRead);
    if (!record)
        return;
    const std::string name = record->getName();
    // An empty name or the current name changes nothing and triggers no redraw.
    if (!name.empty() && name != TEXTSTYLE && checkWritable() == cad::Status::Ok) {
        TEXTSTYLE = name;
        redrawent();
    }
}

void FCQJLine::upautotext() {
    // This does nothing when automatic text is off or the tray cannot be written.
    if (!isautotext || checkWritable() != cad::Status::Ok)
        return;
    for (FCQJLineCfg& record : segments)
        record.headOffset = record.tailOffset = record.midOffset = geom::Vector3d();
}

void FCQJLine::changdatafromline() const {
    cad::Point3dArray points = getlinepts();
    if (points.size() != numVerts())
        return;
    // The points are rebuilt from the 2-D vertices with z set to 0.
    for (unsigned int i = 0; i < points.size(); ++i) {
        geom::Point2d p;
        getPoint2dAt(i, p);
        points[i] = {p.x, p.y, 0};
    }
    // When the counts already match, each record keeps its bulge and other fields, and only its
    // ends and length follow the vertices.
    if (points.size() == segments.size() + 1) {
        for (std::size_t k = 0; k < segments.size(); ++k) {
            FCQJLineCfg& record = segments[k];
            record.start = points[k];
            record.end = points[k + 1];
            record.length = ARCdis(record.start, record.end, record.bulge);
        }
        return;
    }
    // With a different count the records are rebuilt, and `working` carries the last old record
    // forward. For example, 2 old records and 5 vertices give 4 records, the last two copies of
    // old[1] with new ends. With no old records, default records are used.
    const FCQJLineCfgArray old = segments;
    segments.clear();
    FCQJLineCfg working;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        if (k < old.size())
            working = old[k];
        working.start = points[k];
        working.end = points[k + 1];
        working.length = ARCdis(points[k], points[k + 1], working.bulge);
        segments.push_back(working);
    }
}

cad::Status FCQJLine::dwgOutFields(cad::DwgFiler& filer) const {
    if (cad::Status status = Polyline::dwgOutFields(filer); status != cad::Status::Ok)
        return status;
    // Layout: polyline fields, record version, a zero legacy point count, the segment format, the
    // record count, the records, the settings count and the settings.
    filer.writeUInt32(kRecordVersion);
    if (filer.status() != cad::Status::Ok)
        return filer.status();
    filer.writeUInt16(0); // the legacy point list, empty
    filer.writeUInt16(kSegmentFormat);
    // The count is written as 16 bits.
    filer.writeUInt16(static_cast<std::uint16_t>(segments.size()));
    for (const FCQJLineCfg& record : segments)
        trelmo::fileOut(filer, trelmo::itemsOf(record));
    filer.writeUInt16(static_cast<std::uint16_t>(trelmo::itemCount(settings())));
    trelmo::fileOut(filer, settings());
    return cad::Status::Ok;
}

cad::Status FCQJLine::dwgInFields(cad::DwgFiler& filer) {
    // The built display is dropped before the fields change, so the next draw builds it again.
    m_drawn.forget();
    if (cad::Status status = Polyline::dwgInFields(filer); status != cad::Status::Ok)
        return status;
    std::uint32_t version = 0;
    if (filer.readUInt32(version) != cad::Status::Ok)
        return filer.status();
    std::uint16_t legacy = 0;
    // Legacy points are read and discarded, and the loop stops at the first filer error.
    filer.readUInt16(legacy);
    for (std::uint16_t i = 0; i < legacy && filer.status() == cad::Status::Ok; ++i) {
        geom::Point3d dropped;
        filer.readPoint3d(dropped);
    }
    segments.clear();
    std::uint16_t format = 0;
    filer.readUInt16(format);
    // A format below 1000 is itself the record count, and no separate count follows it.
    std::uint16_t count = format;
    if (format >= 1000)
        filer.readUInt16(count);
    for (std::uint16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        FCQJLineCfg record;
        trelmo::fileIn(filer, segmentVersion(format), trelmo::itemsOf(record));
        // The length is recomputed from the ends and bulge rather than taken from the file.
        record.length = ARCdis(record.start, record.end, record.bulge);
        segments.push_back(record);
    }
    std::uint16_t items = 0;
    filer.readUInt16(items);
    // The stored item count acts as the version, so a file with fewer items reads only the ones it
    // holds.
    trelmo::fileIn(filer, items, settings());
    return filer.status();
}

cad::Status FCQJLine::dxfOutFields(cad::DxfFiler& filer) const {
    return Polyline::dxfOutFields(filer);
}

cad::Status FCQJLine::dxfInFields(cad::DxfFiler& filer) {
    const cad::Status status = Polyline::dxfInFields(filer);
    if (status != cad::Status::Ok)
        return status;
    // One further group is read and ignored when the record holds one. Extended data follows a
    // record's fields, so the start of the tray's extended data (1001) is left for the extended
    // data's reader, as the next object's start (0) is left for the next object.
    cad::DxfItem item;
    // A group coded 0 or 1001 is pushed back for its own reader, and any other group read here is
    // consumed.
    if (filer.readItem(item) == cad::DxfStatus::Ok &&
        (item.code == cad::dxf::kStart || item.code == cad::dxf::kRegAppName))
        filer.pushBackItem();
    return filer.status() == cad::DxfStatus::Ok ? cad::Status::Ok : cad::Status::FilerError;
}

void FCQJLine::dumpItems(cad::ResBuf*& tail) const {
    // The settings come before the records, the reverse of their order in the DWG layout.
    Polyline::dumpItems(tail);
    trelmo::listItems(tail, settings());
    for (const FCQJLineCfg& record : segments)
        trelmo::listItems(tail, trelmo::itemsOf(record));
}

void FCQJLine::getsavestr(KQTSaveData& data) const {
    // The list and its cursor are reset, so the output holds this tray only.
    data.m_items.clear();
    data.m_pos = 0;
    const cad::Point3dArray points = getlinepts();
    // Unlike DWG filing, the vertices are written out explicitly.
    data.put(static_cast<int>(points.size()));
    for (const geom::Point3d& p : points)
        data.put(p);
    data.put(static_cast<int>(kSegmentFormat));
    data.put(static_cast<int>(segments.size()));
    for (const FCQJLineCfg& record : segments)
        trelmo::putItems(data, trelmo::itemsOf(record));
    data.put(trelmo::itemCount(settings()));
    trelmo::putItems(data, settings());
}

namespace {

// Whether the list, from its cursor, is one that setsavestr reads whole: the vertices, a segment
// format (below 1000 it is also the record count), the records in that format, and the settings
// items (items 0 to 19 always, item 20 when the count says so, and any later ones a later writer
// added, which are not read), nothing missing, nothing more.
bool isTraySaveData(const KQTSaveData& data, const FCQJLine& tray) {
    SaveDataCheck check(data);
    // The checks follow the order in which setsavestr reads the list.
    check.points(check.count());
    const long long format = check.integer();
    // A negative record count, including one given by a negative format, refuses the list.
    const long long records = format >= 1000 ? check.count() : format;
    if (records < 0)
        return false;
    const FCQJLineCfg record{trelmo::Blank{}};
    for (long long i = 0; i < records && check.ok(); ++i)
        trelmo::checkItems(check, segmentVersion(format), trelmo::itemsOf(record));
    const long long settings = check.count();
    // At least the first 20 settings items are always checked. Items beyond those declared are
    // counted as texts and skipped; a count of 22, for instance, checks the 21 declared items and
    // skips 1.
    const int version = static_cast<int>(std::max<long long>(settings, FCQJLine::kListedSettings));
    check.texts(settings - trelmo::checkItems(check, version, tray.settings()));
    return check.complete();
}

} // namespace

bool FCQJLine::setsavestr(KQTSaveData& data, const geom::Point3d& origin) {
    // A damaged list is refused before anything of it is taken, and the tray is left without
    // vertices and records.
    if (!isTraySaveData(data, *this)) {
        // A refused list clears the vertices and records but leaves the settings as they were.
        while (numVerts() > 0)
            removeVertexAt(0);
        segments.clear();
        return false;
    }
    int n = 0;
    data.get(n);
    cad::Point3dArray points;
    geom::Vector3d offset;
    for (int i = 0; i < n; ++i) {
        geom::Point3d p;
        data.get(p);
        // The shift from the first point to `origin` is applied to every point and every record
        // end. A first point at (10,0,0) with origin (0,0,0) gives an offset of (-10,0,0).
        if (i == 0)
            offset = origin - p;
        points.push_back(p + offset);
    }
    int format = 0;
    data.get(format);
    int count = format;
    if (format >= 1000)
        data.get(count);
    segments.clear();
    for (int i = 0; i < count; ++i) {
        FCQJLineCfg record;
        trelmo::getItems(data, segmentVersion(format), trelmo::itemsOf(record));
        record.start = record.start + offset;
        record.end = record.end + offset;
        segments.push_back(record);
    }
    // Vertex i takes the bulge of record i, and a vertex with no record, such as the last one,
    // takes 0.
    for (int i = 0; i < n; ++i) {
        const double bulge =
            i < static_cast<int>(segments.size()) ? segments[static_cast<std::size_t>(i)].bulge : 0;
        addVertexAt(
            numVerts(),
            geom::Point2d{points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y},
            bulge, 0, 0);
    }
    int items = 0;
    data.get(items);
    // The same floor of 20 that the check used is applied when reading the settings.
    trelmo::getItems(data, std::max(items, kListedSettings), settings());
    return true;
}

cad::Status FCQJLine::explode(std::vector<cad::Entity*>&) const {
    // Reporting NotApplicable leaves the tray in place, with no pieces added.
    return cad::Status::NotApplicable;
}

// No proxy graphics are written.
void FCQJLine::saveAs(cad::WorldDraw*, cad::SaveType) const {}
