#include "entities/trays/cabletray/FCQJLine.h"

#include "entities/FCHelpers.h"
#include "entities/PardelTables.h"
#include "entities/SaveDataCheck.h"
#include "entities/lines/swap/LineSwap.h"
#include "entities/trays/cabletray/AcDbQJDoubleClickEdit.h"

#include "toolkit/KQTSaveData.h"

#include "cad/Database.h"
#include "cad/Filer.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/dxf/DxfFiler.h"
#include "os/NumberText.h"

#include <algorithm>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FCQJLine, cad::Polyline)

// Swapped after the broadcast lines, restored before them.
const pardel::Family FCQJLine::family{
    .dxfName = kDxfName,
    .init = &rxInit,
    .uninit = &rxUninit,
    .attachDoubleClick = &AcDbQJDoubleClickEdit::attach,
    .detachDoubleClick = &AcDbQJDoubleClickEdit::detach,
    .swap = pardel::lineSwap<pardel::SwappedLine::Tray>({.swap = 2, .restore = 1})};

namespace {

bool settingFlag(const char* def, const char* key) {
    return os::parseInt(ReadSetting(def, key, kQJLineSection)) != 0;
}

std::int16_t settingShort(const char* def, const char* key) {
    return static_cast<std::int16_t>(os::parseInt(ReadSetting(def, key, kQJLineSection)));
}

double settingReal(const char* def, const char* key) {
    return os::parseDouble(ReadSetting(def, key, kQJLineSection));
}

// A record for the stretch between two points, with the bulge of its start vertex.
FCQJLineCfg stretchRecord(const geom::Point3d& start, const geom::Point3d& end, double bulge) {
    FCQJLineCfg record;
    record.start = start;
    record.end = end;
    record.bulge = bulge;
    record.length = FCQJLine::ARCdis(start, end, bulge);
    return record;
}

void writeRecord(cad::DwgFiler& filer, const FCQJLineCfg& record) {
    filer.writePoint3d(record.start);
    filer.writePoint3d(record.end);
    filer.writeDouble(record.QJWEIGHT);
    filer.writeDouble(record.QJHEIGHT);
    filer.writeString(record.GCBL);
    filer.writeBool(record.showText);
    filer.writeVector3d(record.midOffset);
    filer.writeVector3d(record.headOffset);
    filer.writeVector3d(record.tailOffset);
    filer.writeDouble(record.bulge);
}

} // namespace

FCQJLine::FCQJLine() = default;

FCQJLine::FCQJLine(const cad::Polyline& source) {
    FCdefdata();
    for (unsigned int i = 0; i < source.numVerts(); ++i) {
        geom::Point2d p;
        double bulge = 0;
        source.getPoint2dAt(i, p);
        source.getBulgeAt(i, bulge);
        addVertexAt(i, p, bulge, 0, 0);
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
        addVertexAt(static_cast<unsigned int>(i), geom::Point2d{points[i].x, points[i].y}, 0, 0, 0);
        if (i > 0)
            segments.push_back(stretchRecord(points[i - 1], points[i], 0));
    }
}

void FCQJLine::FCdefdata() {
    spareFlag = true;
    spareReal1 = 1.5;
    spareReal2 = 2.0;
    spareShort = 0;
    ISSHOW = settingFlag("1", "ISSHOW");
    SHOWMODE = settingShort("0", "SHOWMODE");
    TEXTH = settingReal("100", "TEXTH");
    FORMAT = ReadSetting("CT:WEIGHT*HEIGHT", "FORMAT", kQJLineSection);
    TEXTSTYLE = ReadSetting("Standard", "TEXTSTYLE", kQJLineSection);
    LINEWEIGHT = settingReal("100", "LINEWEIGHT");
    TEXTCO = settingShort("7", "TEXTCO");
    LINECO = settingShort("7", "LINECO");
    LINETYPE = ReadSetting("Continuous", "LINETYPE", kQJLineSection);
    LINEBL = settingReal("1", "LINEBL");
    ISSHOWJT = settingFlag("1", "ISSHOWJT");
    JTCO = settingShort("1", "JTCO");
    QJMODE = settingShort("0", "QJMODE");
    ISSANEK = settingFlag("0", "ISSANEK");
    isautotext = settingFlag("1", "isautotext");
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
    if (cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    segments = records;
    return cad::Status::Ok;
}

cad::Status FCQJLine::setColorIndex(int index, bool) {
    if (cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    LINECO = static_cast<std::int16_t>(index);
    return cad::Status::Ok;
}

cad::Database* FCQJLine::namesDatabase() const {
    return database() ? database() : cad::Database::working();
}

cad::ObjectId FCQJLine::textStyle() const {
    cad::ObjectId id;
    cad::Database* db = namesDatabase();
    if (!db)
        return id;
    cad::ObjectPtr<cad::TextStyleTable> table(db->textStyleTableId(), cad::OpenMode::ForRead);
    if (table && table->getAt(TEXTSTYLE, id) != cad::Status::Ok)
        id = cad::ObjectId();
    return id;
}

void FCQJLine::setTextStyle(cad::ObjectId style) {
    cad::ObjectPtr<cad::TextStyleTableRecord> record(style, cad::OpenMode::ForRead);
    if (!record)
        return;
    const std::string name = record->getName();
    if (!name.empty() && name != TEXTSTYLE && checkWritable() == cad::Status::Ok) {
        TEXTSTYLE = name;
        redrawent();
    }
}

void FCQJLine::upautotext() {
    if (!isautotext || checkWritable() != cad::Status::Ok)
        return;
    for (FCQJLineCfg& record : segments)
        record.headOffset = record.tailOffset = record.midOffset = geom::Vector3d();
}

void FCQJLine::changdatafromline() const {
    cad::Point3dArray points = getlinepts();
    if (points.size() != numVerts())
        return;
    for (unsigned int i = 0; i < points.size(); ++i) {
        geom::Point2d p;
        getPoint2dAt(i, p);
        points[i] = {p.x, p.y, 0};
    }
    if (points.size() == segments.size() + 1) {
        for (std::size_t k = 0; k < segments.size(); ++k) {
            FCQJLineCfg& record = segments[k];
            record.start = points[k];
            record.end = points[k + 1];
            record.length = ARCdis(record.start, record.end, record.bulge);
        }
        return;
    }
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

void FCQJLine::writeSettings(cad::DwgFiler& filer) const {
    filer.writeBoolean(ISSHOW);
    filer.writeBoolean(spareFlag);
    filer.writeInt16(SHOWMODE);
    filer.writeDouble(TEXTH);
    filer.writeDouble(spareReal1);
    filer.writeDouble(spareReal2);
    filer.writeInt16(spareShort);
    filer.writeDouble(LINEWEIGHT);
    filer.writeInt16(TEXTCO);
    filer.writeInt16(LINECO);
    filer.writeString(TEXTSTYLE);
    filer.writeString(FORMAT);
    filer.writeString(spareText1);
    filer.writeString(spareText2);
    filer.writeBoolean(ISSHOWJT);
    filer.writeInt16(JTCO);
    filer.writeInt16(QJMODE);
    filer.writeBoolean(ISSANEK);
    filer.writeString(LINETYPE);
    filer.writeDouble(LINEBL);
    filer.writeBoolean(isautotext);
}

cad::Status FCQJLine::dwgOutFields(cad::DwgFiler& filer) const {
    if (cad::Status status = Polyline::dwgOutFields(filer); status != cad::Status::Ok)
        return status;
    filer.writeUInt32(kRecordVersion);
    if (filer.status() != cad::Status::Ok)
        return filer.status();
    filer.writeUInt16(0); // the legacy point list, empty
    filer.writeUInt16(kSegmentFormat);
    filer.writeUInt16(static_cast<std::uint16_t>(segments.size()));
    for (const FCQJLineCfg& record : segments)
        writeRecord(filer, record);
    filer.writeUInt16(kSettingsItems);
    writeSettings(filer);
    return cad::Status::Ok;
}

cad::Status FCQJLine::dwgInFields(cad::DwgFiler& filer) {
    if (cad::Status status = Polyline::dwgInFields(filer); status != cad::Status::Ok)
        return status;
    std::uint32_t version = 0;
    if (filer.readUInt32(version) != cad::Status::Ok)
        return filer.status();
    std::uint16_t legacy = 0;
    filer.readUInt16(legacy);
    for (std::uint16_t i = 0; i < legacy && filer.status() == cad::Status::Ok; ++i) {
        geom::Point3d dropped;
        filer.readPoint3d(dropped);
    }
    segments.clear();
    std::uint16_t format = 0;
    filer.readUInt16(format);
    std::uint16_t count = format;
    if (format >= 1000)
        filer.readUInt16(count);
    for (std::uint16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        FCQJLineCfg record;
        filer.readPoint3d(record.start);
        filer.readPoint3d(record.end);
        filer.readDouble(record.QJWEIGHT);
        filer.readDouble(record.QJHEIGHT);
        filer.readString(record.GCBL);
        if (format >= 1000)
            filer.readBool(record.showText);
        if (format >= 1001) {
            filer.readVector3d(record.midOffset);
            filer.readVector3d(record.headOffset);
            filer.readVector3d(record.tailOffset);
        }
        if (format >= 1002)
            filer.readDouble(record.bulge);
        record.length = ARCdis(record.start, record.end, record.bulge);
        segments.push_back(record);
    }
    std::uint16_t items = 0;
    filer.readUInt16(items);
    filer.readBoolean(ISSHOW);
    filer.readBoolean(spareFlag);
    filer.readInt16(SHOWMODE);
    filer.readDouble(TEXTH);
    filer.readDouble(spareReal1);
    filer.readDouble(spareReal2);
    filer.readInt16(spareShort);
    filer.readDouble(LINEWEIGHT);
    filer.readInt16(TEXTCO);
    filer.readInt16(LINECO);
    filer.readString(TEXTSTYLE);
    filer.readString(FORMAT);
    filer.readString(spareText1);
    filer.readString(spareText2);
    if (items > 14)
        filer.readBoolean(ISSHOWJT);
    if (items > 15)
        filer.readInt16(JTCO);
    if (items > 16)
        filer.readInt16(QJMODE);
    if (items > 17)
        filer.readBoolean(ISSANEK);
    if (items > 18)
        filer.readString(LINETYPE);
    if (items > 19)
        filer.readDouble(LINEBL);
    if (items > 20)
        filer.readBoolean(isautotext);
    return filer.status();
}

cad::Status FCQJLine::dxfOutFields(cad::DxfFiler& filer) const {
    return Polyline::dxfOutFields(filer);
}

cad::Status FCQJLine::dxfInFields(cad::DxfFiler& filer) {
    const cad::Status status = Polyline::dxfInFields(filer);
    if (status != cad::Status::Ok)
        return status;
    // One further group is read and ignored when the record holds one; the next object's start
    // is left for the next object.
    cad::DxfItem item;
    if (filer.readItem(item) == cad::DxfStatus::Ok && item.code == 0)
        filer.pushBackItem();
    return filer.status() == cad::DxfStatus::Ok ? cad::Status::Ok : cad::Status::FilerError;
}

void FCQJLine::getsavestr(KQTSaveData& data) const {
    data.m_items.clear();
    data.m_pos = 0;
    const cad::Point3dArray points = getlinepts();
    data.put(static_cast<int>(points.size()));
    for (const geom::Point3d& p : points)
        data.put(p);
    data.put(static_cast<int>(kSegmentFormat));
    data.put(static_cast<int>(segments.size()));
    for (const FCQJLineCfg& r : segments) {
        data.put(r.start);
        data.put(r.end);
        data.put(r.QJWEIGHT);
        data.put(r.QJHEIGHT);
        data.put(r.GCBL);
        data.put(r.showText);
        data.put(r.midOffset);
        data.put(r.headOffset);
        data.put(r.tailOffset);
        data.put(r.bulge);
    }
    data.put(static_cast<int>(kSettingsItems));
    data.put(static_cast<int>(ISSHOW));
    data.put(static_cast<int>(spareFlag));
    data.put(static_cast<short>(SHOWMODE));
    data.put(TEXTH);
    data.put(spareReal1);
    data.put(spareReal2);
    data.put(static_cast<short>(spareShort));
    data.put(LINEWEIGHT);
    data.put(static_cast<short>(TEXTCO));
    data.put(static_cast<short>(LINECO));
    data.put(TEXTSTYLE);
    data.put(FORMAT);
    data.put(spareText1);
    data.put(spareText2);
    data.put(static_cast<int>(ISSHOWJT));
    data.put(static_cast<short>(JTCO));
    data.put(static_cast<short>(QJMODE));
    data.put(static_cast<int>(ISSANEK));
    data.put(LINETYPE);
    data.put(LINEBL);
    data.put(static_cast<int>(isautotext));
}

namespace {

// Whether the list, from its cursor, is one that setsavestr reads whole: the vertices, a segment
// format (below 1000 it is also the record count), the records in that format, and the settings
// items (items 0 to 19 always, item 20 when the count says so, and any later ones a later writer
// added, which are not read), nothing missing, nothing more.
bool isTraySaveData(const KQTSaveData& data) {
    SaveDataCheck check(data);
    check.points(check.count());
    const long long format = check.integer();
    const long long records = format >= 1000 ? check.count() : format;
    if (records < 0)
        return false;
    for (long long i = 0; i < records && check.ok(); ++i) {
        check.forms("PPRRT");
        if (format >= 1000)
            check.forms("I");
        if (format >= 1001)
            check.forms("PPP");
        if (format >= 1002)
            check.forms("R");
    }
    const long long settings = check.count();
    check.forms("IIIRRRIRIITTTTIIIITR");
    if (settings >= 21) {
        check.forms("I");
        check.texts(settings - 21);
    }
    return check.complete();
}

} // namespace

bool FCQJLine::setsavestr(KQTSaveData& data, const geom::Point3d& origin) {
    // A damaged list is refused before anything of it is taken, and the tray is left without
    // vertices and records.
    if (!isTraySaveData(data)) {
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
        FCQJLineCfg r;
        data.get(r.start);
        data.get(r.end);
        r.start = r.start + offset;
        r.end = r.end + offset;
        data.get(r.QJWEIGHT);
        data.get(r.QJHEIGHT);
        data.get(r.GCBL);
        if (format >= 1000) {
            data.get(r.showText);
            if (format >= 1001) {
                data.get(r.midOffset);
                data.get(r.headOffset);
                data.get(r.tailOffset);
            }
            if (format >= 1002)
                data.get(r.bulge);
        }
        segments.push_back(r);
    }
    for (int i = 0; i < n; ++i) {
        const double bulge =
            i < static_cast<int>(segments.size()) ? segments[static_cast<std::size_t>(i)].bulge : 0;
        addVertexAt(
            numVerts(),
            geom::Point2d{points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y},
            bulge, 0, 0);
    }
    int items = 0;
    int flag = 0;
    short value = 0;
    data.get(items);
    data.get(flag), ISSHOW = flag != 0;
    data.get(flag), spareFlag = flag != 0;
    data.get(value), SHOWMODE = value;
    data.get(TEXTH);
    data.get(spareReal1);
    data.get(spareReal2);
    data.get(value), spareShort = value;
    data.get(LINEWEIGHT);
    data.get(value), TEXTCO = value;
    data.get(value), LINECO = value;
    data.get(TEXTSTYLE);
    data.get(FORMAT);
    data.get(spareText1);
    data.get(spareText2);
    data.get(flag), ISSHOWJT = flag != 0;
    data.get(value), JTCO = value;
    data.get(value), QJMODE = value;
    data.get(flag), ISSANEK = flag != 0;
    data.get(LINETYPE);
    data.get(LINEBL);
    if (items >= 21)
        data.get(flag), isautotext = flag != 0;
    return true;
}

cad::Status FCQJLine::explode(std::vector<cad::Entity*>&) const {
    return cad::Status::NotApplicable;
}

void FCQJLine::saveAs(cad::WorldDraw*, cad::SaveType) const {}
