#include "entities/trays/pasline/FCPASLine.h"

#include "entities/FCHelpers.h"
#include "entities/PardelTables.h"
#include "entities/lines/swap/LineSwap.h"
#include "entities/trays/pasline/AcDbPASDoubleCheckEdit.h"
#include "toolkit/SaveDataCheck.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/KQTSaveData.h"

#include "cad/Filer.h"
#include "cad/dxf/DxfFiler.h"
#include "os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string_view>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FCPASLine, cad::Polyline)

// Swapped before the trays, restored after them.
const pardel::Family FCPASLine::family{
    .dxfName = kDxfName,
    .init = &rxInit,
    .uninit = &rxUninit,
    .attachDoubleClick = &AcDbPASDoubleCheckEdit::attach,
    .detachDoubleClick = &AcDbPASDoubleCheckEdit::detach,
    .swap = pardel::lineSwap<pardel::SwappedLine::Broadcast>({.swap = 1, .restore = 2})};

namespace {

constexpr const char* kSection = "PASLINE";

// The settings are converted as integers, also the two that the line keeps as reals.
int settingInt(const char* def, const char* key) {
    return static_cast<int>(std::trunc(os::parseDouble(ReadSetting(def, key, kSection))));
}

} // namespace

FCPASLine::FCPASLine() {
    readSettings();
}

FCPASLine::FCPASLine(const cad::Point3dArray& points) {
    readSettings();
    for (const geom::Point3d& p : points) {
        m_pts.push_back({p.x, p.y, 0});
        addVertexAt(numVerts(), geom::Point2d{p.x, p.y});
    }
}

void FCPASLine::readSettings() {
    SMODE = static_cast<std::int16_t>(settingInt("1", "SMODE"));
    EMODE = static_cast<std::int16_t>(settingInt("1", "EMODE"));
    IFMOVWBLK = settingInt("1", "IFMOVWBLK") != 0;
    MOVEDIS = settingInt("600", "MOVEDIS");
    LINEWEIGHT = settingInt("0", "LINEWEIGHT");
    LTYPE = ReadSetting("syv 3*1.0", "LTYPE", kSection);
    GTYPE = ReadSetting("KBG20", "GTYPE", kSection);
    IFSHOWLEN = settingInt("1", "IFSHOWLEN") != 0;
}

FCPASLine* FCPASLine::cast(cad::RxObject* object) {
    return cad::rxCast<FCPASLine>(object);
}

const FCPASLine* FCPASLine::cast(const cad::RxObject* object) {
    return cad::rxCast<FCPASLine>(object);
}

void FCPASLine::setVerticesFromList() {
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
    filer.writeUInt16(static_cast<std::uint16_t>(m_pts.size()));
    for (const geom::Point3d& p : m_pts)
        filer.writePoint3d(p);
    filer.writeUInt16(static_cast<std::uint16_t>(m_devices.size()));
    for (const geom::Point3d& p : m_devices)
        filer.writePoint3d(p);
    filer.writeUInt16(static_cast<std::uint16_t>(kItems));
    filer.writeId(m_speaker, cad::IdKind::HardPointer);
    filer.writeId(m_box, cad::IdKind::HardPointer);
    filer.writeInt16(count);
    filer.writeInt16(SMODE);
    filer.writeInt16(EMODE);
    filer.writeBoolean(m_auto);
    filer.writeInt16(reserved);
    filer.writeDouble(scale);
    filer.writeBoolean(IFMOVWBLK);
    filer.writeDouble(MOVEDIS);
    filer.writeDouble(LINEWEIGHT);
    filer.writeString(LTYPE);
    filer.writeString(GTYPE);
    filer.writeBoolean(IFSHOWLEN);
    return filer.status();
}

cad::Status FCPASLine::dwgInFields(cad::DwgFiler& filer) {
    if (Polyline::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    std::uint32_t version = 0;
    if (filer.readUInt32(version) != cad::Status::Ok)
        return filer.status();
    const auto readPoints = [&](cad::Point3dArray& points) {
        std::uint16_t n = 0;
        points.clear();
        filer.readUInt16(n);
        for (std::uint16_t i = 0; i < n && filer.status() == cad::Status::Ok; ++i) {
            geom::Point3d p;
            if (filer.readPoint3d(p) == cad::Status::Ok)
                points.push_back(p);
        }
    };
    readPoints(m_pts);
    readPoints(m_devices);
    std::int16_t k = 0;
    filer.readInt16(k);
    // Item j is read only when the record has it; the rest keep their constructor values.
    int j = 0;
    const auto has = [&] { return k > j++ && filer.status() == cad::Status::Ok; };
    if (has())
        filer.readId(m_speaker);
    if (has())
        filer.readId(m_box);
    if (has())
        filer.readInt16(count);
    if (has())
        filer.readInt16(SMODE);
    if (has())
        filer.readInt16(EMODE);
    if (has())
        filer.readBoolean(m_auto);
    if (has())
        filer.readInt16(reserved);
    if (has())
        filer.readDouble(scale);
    if (has())
        filer.readBoolean(IFMOVWBLK);
    if (has())
        filer.readDouble(MOVEDIS);
    if (has())
        filer.readDouble(LINEWEIGHT);
    if (has())
        filer.readString(LTYPE);
    if (has())
        filer.readString(GTYPE);
    if (has())
        filer.readBoolean(IFSHOWLEN);
    return filer.status();
}

cad::Status FCPASLine::dxfOutFields(cad::DxfFiler& filer) const {
    return Polyline::dxfOutFields(filer);
}

cad::Status FCPASLine::dxfInFields(cad::DxfFiler& filer) {
    return Polyline::dxfInFields(filer);
}

void FCPASLine::getsavestr(KQTSaveData& data) const {
    data.m_items.clear();
    data.put(static_cast<short>(m_pts.size()));
    for (const geom::Point3d& p : m_pts)
        data.put(p);
    data.put(static_cast<short>(m_devices.size()));
    for (const geom::Point3d& p : m_devices)
        data.put(p);
    data.put(static_cast<short>(kItems));
    data.put(CKQBlk::GetBlkRecName(m_speaker));
    data.put(CKQBlk::GetBlkRecName(m_box));
    data.put(static_cast<short>(count));
    data.put(static_cast<short>(SMODE));
    data.put(static_cast<short>(EMODE));
    data.put(static_cast<int>(m_auto));
    data.put(static_cast<short>(reserved));
    data.put(scale);
    data.put(static_cast<int>(IFMOVWBLK));
    data.put(MOVEDIS);
    data.put(LINEWEIGHT);
    data.put(LTYPE);
    data.put(GTYPE);
    data.put(static_cast<int>(IFSHOWLEN));
}

namespace {

// Whether the list, from its cursor, is one that setsavestr reads whole: the vertices, the devices,
// and as many of the settings items as their count says (items after the fourteenth, which a later
// writer may add, are not read), nothing missing, nothing more.
bool isBroadcastSaveData(const KQTSaveData& data) {
    // The settings items' forms in their order (SaveDataCheck::forms).
    constexpr std::string_view kForms = "TTIIIIIRIRRTTI";
    SaveDataCheck check(data);
    check.points(check.count());
    check.points(check.count());
    const long long items = check.count();
    check.forms(kForms.substr(0, static_cast<std::size_t>(std::min<long long>(items, kForms.size()))));
    check.texts(items - static_cast<long long>(kForms.size()));
    return check.complete();
}

} // namespace

bool FCPASLine::setsavestr(KQTSaveData& data, const geom::Point3d& base) {
    // A damaged list is refused before anything of it is taken, and the line is left empty.
    if (!isBroadcastSaveData(data)) {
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
        m_devices.push_back(p + offset);
    }
    int k = 0;
    data.get(k);
    int j = 0;
    const auto has = [&] { return k > j++; };
    const auto block = [&](cad::ObjectId& id) {
        std::string name;
        data.get(name);
        id = cad::ObjectId();
        CKQBlk::GetRecid(name, id);
    };
    const auto flag = [&](bool& value) {
        int v = 0;
        data.get(v);
        value = v != 0;
    };
    if (has())
        block(m_speaker);
    if (has())
        block(m_box);
    if (has())
        data.get(count);
    if (has())
        data.get(SMODE);
    if (has())
        data.get(EMODE);
    if (has())
        flag(m_auto);
    if (has())
        data.get(reserved);
    if (has())
        data.get(scale);
    if (has())
        flag(IFMOVWBLK);
    if (has())
        data.get(MOVEDIS);
    if (has())
        data.get(LINEWEIGHT);
    if (has())
        data.get(LTYPE);
    if (has())
        data.get(GTYPE);
    if (has())
        flag(IFSHOWLEN);
    return true;
}

void FCPASLine::copyFieldsTo(FCPASLine& other) const {
    other.setPropertiesFrom(*this);
    other.m_pts = m_pts;
    other.m_devices = m_devices;
    other.setVerticesFromList();
    other.m_speaker = m_speaker;
    other.m_box = m_box;
    other.count = count;
    other.SMODE = SMODE;
    other.EMODE = EMODE;
    other.m_auto = m_auto;
    other.reserved = reserved;
    other.scale = scale;
    other.IFMOVWBLK = IFMOVWBLK;
    other.MOVEDIS = MOVEDIS;
    other.LINEWEIGHT = LINEWEIGHT;
    other.LTYPE = LTYPE;
    other.GTYPE = GTYPE;
    other.IFSHOWLEN = IFSHOWLEN;
}

cad::Status FCPASLine::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    auto* result = new FCPASLine(cad::Point3dArray{});
    copyFieldsTo(*result);
    result->transformBy(xform);
    copy = result;
    return cad::Status::Ok;
}

cad::Status FCPASLine::explode(std::vector<cad::Entity*>& pieces) const {
    auto* line = new cad::Polyline;
    line->setPropertiesFrom(*this);
    for (const geom::Point3d& p : m_pts)
        line->addVertexAt(line->numVerts(), geom::Point2d{p.x, p.y});
    pieces.push_back(line);
    return cad::Status::Ok;
}

cad::Status FCPASLine::transformBy(const geom::Matrix3d& xform) {
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    for (geom::Point3d& p : m_pts)
        p.transformBy(xform);
    for (geom::Point3d& p : m_devices)
        p.transformBy(xform);
    setVerticesFromList();
    return cad::Status::Ok;
}
