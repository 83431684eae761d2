#include "entities/lines/numbers/FLabelLine.h"

#include "entities/FCHelpers.h"

#include "toolkit/CTextStyle.h"
#include "toolkit/KQT.h"

#include "cad/Filer.h"
#include "cad/entities/Text.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/WorldDraw.h"
#include "os/NumberText.h"

#include <algorithm>
#include <cstddef>

namespace {

// The record's fields in their filed order: block name, count name, room, floor, layer, zone,
// number, then (number lines, format 9 on) the room-point flag.
void writeRecord(cad::DwgFiler& filer, const FRoomNUMdata& record) {
    for (const std::string* text : {&record.blkname, &record.countname, &record.room, &record.floor,
                                    &record.layer, &record.zone, &record.num})
        filer.writeString(*text);
}

void writeRecord(cad::DwgFiler& filer, const FNUMdata& record) {
    for (const std::string* text : {&record.blkname, &record.countname, &record.room, &record.floor,
                                    &record.layer, &record.zone, &record.num})
        filer.writeString(*text);
    filer.writeBool(record.isroom);
}

void readRecord(cad::DwgFiler& filer, FRoomNUMdata& record, std::int16_t) {
    for (std::string* text : {&record.blkname, &record.countname, &record.room, &record.floor, &record.layer,
                              &record.zone, &record.num})
        filer.readString(*text);
}

void readRecord(cad::DwgFiler& filer, FNUMdata& record, std::int16_t format) {
    for (std::string* text : {&record.blkname, &record.countname, &record.room, &record.floor, &record.layer,
                              &record.zone, &record.num})
        filer.readString(*text);
    if (format > 8)
        filer.readBool(record.isroom);
}

bool readFlag(const char* def, const char* key, const char* section) {
    return os::parseInt(ReadSetting(def, key, section)) != 0;
}

} // namespace

template <class Record> FLabelLine<Record>::FLabelLine() {
    readSettings(false);
}

template <class Record> void FLabelLine<Record>::readSettings(bool withStyle) {
    const char* section = FLineKind<Record>::section;
    LW = os::parseDouble(ReadSetting("0", "LW", section));
    LC = static_cast<std::int16_t>(os::parseInt(ReadSetting("1", "LC", section)));
    TC = static_cast<std::int16_t>(os::parseInt(ReadSetting("1", "TC", section)));
    if (withStyle)
        TS = ReadSetting("宋体0.8", "TS", section);
    SN = readFlag("1", "SN", section);
    SXN = readFlag("0", "SXN", section);
    RT = readFlag("0", "RT", section);
    SR = readFlag("0", "SR", section);
    SF = readFlag("0", "SF", section);
    SL = readFlag("1", "SL", section);
    if (FLineKind<Record>::heightKey)
        txth = os::parseDouble(ReadSetting("300", "txth", section));
}

template <class Record> void FLabelLine<Record>::getdef() {
    readSettings(true);
}

template <class Record> void FLabelLine<Record>::savedef() {
    const char* section = FLineKind<Record>::section;
    WriteSettingDouble(LW, "LW", section);
    WriteSettingInt(LC, "LC", section);
    WriteSettingInt(TC, "TC", section);
    WriteSetting(TS, "TS", section);
    WriteSettingBool(SN, "SN", section);
    WriteSettingBool(SXN, "SXN", section);
    WriteSettingBool(RT, "RT", section);
    WriteSettingBool(SR, "SR", section);
    WriteSettingBool(SF, "SF", section);
    WriteSettingBool(SL, "SL", section);
    if (FLineKind<Record>::heightKey)
        WriteSetting(DoubleToStr(txth, 2), "txth", section);
}

template <class Record> void FLabelLine<Record>::setWeight(double width) {
    for (unsigned int i = 0; i < numVerts(); ++i)
        setWidthsAt(i, width, width);
}

template <class Record> double FLabelLine<Record>::getWeight() const {
    double start = 0;
    double end = 0;
    getWidthsAt(0, start, end);
    return start;
}

template <class Record> void FLabelLine<Record>::rewriteVertices(const std::vector<geom::Point2d>& points) {
    while (numVerts() > points.size())
        removeVertexAt(0);
    while (numVerts() < points.size())
        addVertexAt(numVerts(), points[numVerts()]);
    for (std::size_t i = 0; i < points.size(); ++i)
        setPointAt(static_cast<unsigned int>(i), points[i]);
}

template <class Record>
void FLabelLine<Record>::addmidpt(const Record& record, int n, const geom::Point3d& point) {
    const int count = static_cast<int>(numVerts());
    if (checkWritable() != cad::Status::Ok || n < -1 || n >= count || m_data.size() != numVerts())
        return;
    std::vector<Record> records;
    std::vector<geom::Point2d> points;
    const geom::Point2d inserted{point.x, point.y};
    if (n == -1) {
        records.push_back(record);
        points.push_back(inserted);
    }
    for (int i = 0; i < count; ++i) {
        geom::Point2d vertex;
        getPoint2dAt(static_cast<unsigned int>(i), vertex);
        records.push_back(m_data[static_cast<std::size_t>(i)]);
        points.push_back(vertex);
        if (i == n) {
            records.push_back(record);
            points.push_back(inserted);
        }
    }
    m_data = std::move(records);
    rewriteVertices(points);
}

template <class Record> void FLabelLine<Record>::delmidpt(int n) {
    delptids({n});
}

template <class Record> void FLabelLine<Record>::delptids(const cad::IntArray& indices) {
    if (checkWritable() != cad::Status::Ok)
        return;
    std::vector<Record> records;
    std::vector<geom::Point2d> points;
    for (unsigned int i = 0; i < numVerts(); ++i) {
        if (i >= m_data.size() || std::ranges::find(indices, static_cast<int>(i)) != indices.end())
            continue;
        geom::Point2d vertex;
        getPoint2dAt(i, vertex);
        records.push_back(m_data[i]);
        points.push_back(vertex);
    }
    m_data = std::move(records);
    rewriteVertices(points);
}

template <class Record>
cad::Text* FLabelLine<Record>::GetDimText(const std::string& text, const geom::Point3d& point) const {
    auto* label = new cad::Text(point, text, txth, 0);
    label->setHorizontalMode(cad::TextHorzMode::Left);
    label->setVerticalMode(cad::TextVertMode::Base);
    label->setColorIndex(TC);
    cad::ObjectId style;
    double widthFactor = 1;
    if (CTextStyle::GetTextStyleSC(TS, style, widthFactor)) {
        label->setTextStyle(style);
        label->setWidthFactor(widthFactor);
    }
    geom::Extents3d box;
    if (label->getGeomExtents(box) == cad::Status::Ok && box.isValid()) {
        const double width = box.maxPoint.x - box.minPoint.x;
        const double height = box.maxPoint.y - box.minPoint.y;
        label->setPosition({point.x - width / 2, point.y - height / 2, point.z});
    }
    return label;
}

template <class Record> void FLabelLine<Record>::GetEnts(std::vector<cad::Text*>& texts) const {
    for (unsigned int g = 0; g < numVerts(); ++g) {
        geom::Point2d vertex;
        getPoint2dAt(g, vertex);
        const double y0 = vertex.y - txth;
        int k = 0;
        auto place = [&](const std::string& text) {
            ++k;
            texts.push_back(GetDimText(text, {vertex.x, y0 + k * 1.3 * txth, 0}));
        };
        if (SN)
            place(KQT::int2str(static_cast<int>(g) + 1));
        if (g >= m_data.size())
            continue;
        const Record& record = m_data[g];
        if (SXN && !record.num.empty())
            place(record.num);
        if (SR)
            place(record.room);
        if (RT)
            place(record.zone);
        if (SF)
            place(record.floor);
    }
}

template <class Record> bool FLabelLine<Record>::worldDraw(cad::WorldDraw* context) const {
    if (!database())
        return Polyline::worldDraw(context);
    if (SL)
        Polyline::worldDraw(context);
    context->subEntityTraits().color = TC;
    std::vector<cad::Text*> texts;
    GetEnts(texts);
    for (cad::Text* text : texts) {
        context->geometry().draw(*text);
        delete text;
    }
    return true;
}

template <class Record> cad::Status FLabelLine<Record>::getGeomExtents(geom::Extents3d& extents) const {
    return cad::drawnExtents(*this, extents);
}

template <class Record> cad::Status FLabelLine<Record>::dwgOutFields(cad::DwgFiler& filer) const {
    if (const cad::Status status = Polyline::dwgOutFields(filer); status != cad::Status::Ok)
        return status;
    filer.writeInt16(FLineKind<Record>::recordFormat);
    filer.writeInt16(static_cast<std::int16_t>(m_data.size()));
    for (const Record& record : m_data)
        writeRecord(filer, record);
    filer.writeInt16(kLabelSettingsFormat);
    filer.writeInt16(TC);
    filer.writeDouble(txth);
    filer.writeString(TS);
    for (bool flag : {SN, SXN, RT, SR, SF, SL})
        filer.writeBool(flag);
    filer.writeBool(m_spare);
    return filer.status();
}

template <class Record> cad::Status FLabelLine<Record>::dwgInFields(cad::DwgFiler& filer) {
    if (const cad::Status status = Polyline::dwgInFields(filer); status != cad::Status::Ok)
        return status;
    std::int16_t format = 0;
    std::int16_t count = 0;
    filer.readInt16(format);
    filer.readInt16(count);
    m_data.clear();
    // A damaged count ends with the first item that is not there.
    for (int i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        Record record;
        readRecord(filer, record, format);
        if (filer.status() == cad::Status::Ok)
            m_data.push_back(std::move(record));
    }
    std::int16_t settingsFormat = 0;
    filer.readInt16(settingsFormat);
    filer.readInt16(TC);
    filer.readDouble(txth);
    filer.readString(TS);
    for (bool* flag : {&SN, &SXN, &RT, &SR, &SF, &SL})
        filer.readBool(*flag);
    if (settingsFormat > 9)
        filer.readBool(m_spare);
    return filer.status();
}

template <class Record>
cad::Status FLabelLine<Record>::moveGripPointsAt(const std::vector<int>& indices,
                                                 const geom::Vector3d& offset) {
    if (indices.empty() || indices.front() < 0 || static_cast<unsigned int>(indices.front()) >= numVerts())
        return cad::Status::Ok;
    const auto index = static_cast<unsigned int>(indices.front());
    geom::Point2d vertex;
    getPoint2dAt(index, vertex);
    return setPointAt(index, {vertex.x + offset.x, vertex.y + offset.y});
}

template <class Record>
cad::Status FLabelLine<Record>::getTransformedCopy(const geom::Matrix3d&, cad::Entity*& copy) const {
    FLabelLine* line = newLine();
    line->setPropertiesFrom(*this);
    copy = line;
    return cad::Status::Ok;
}

template class FLabelLine<FNUMdata>;
template class FLabelLine<FRoomNUMdata>;
