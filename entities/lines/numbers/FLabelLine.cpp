/*
 * Implements the template shared by number lines and room lines. Settings flow through a single
 * declaration list: settingsItems adds LW and LC ahead of displayItems, and the same list serves
 * the constructor, getdef, savedef, filing and LIST. Vertex edits rebuild the record list and the
 * point list side by side, then hand the points to rewriteVertices, so m_data stays parallel to
 * the vertices. Drawing asks GetEnts for temporary texts, draws them and deletes them, and the
 * extents are measured from that drawing.
 */
#include "entities/lines/numbers/FLabelLine.h"

#include "entities/FamilySettings.h"

#include "toolkit/CTextStyle.h"
#include "toolkit/KQT.h"
#include "toolkit/RecordFiling.h"

#include "cad/Filer.h"
#include "cad/entities/Text.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/WorldDraw.h"

#include <algorithm>
#include <cstddef>

namespace {

// The version a record of that format has: the items every format holds are read whatever the
// number says.
int layoutVersion(std::int16_t format) {
    // A negative format becomes 0, so -3 reads as 0 while 9 stays 9.
    return std::max<int>(format, 0);
}

} // namespace

template <class Record> FLabelLine<Record>::FLabelLine() {
    // With withStyle false the TS item has no key, so TS keeps its empty default.
    readSettings(false);
}

// The order of these items is the order they are filed and read back in, so a reordering makes
// older drawings read into the wrong fields.
template <class Record> void FLabelLine<Record>::displayItems(trelmo::RecordItems& items, bool withStyle) {
    items.int16(TC, {.key = "TC", .fallback = "1"});
    // For room lines the key is null, so txth is filed and listed but never loaded from or saved
    // to the settings section.
    items.real(txth, {.key = FLineKind<Record>::heightKey ? "txth" : nullptr,
                      .fallback = "300",
                      .settingRank = 1,
                      .decimals = 2});
    items.text(TS, {.key = withStyle ? "TS" : nullptr, .fallback = "宋体0.8"});
    items.flag(SN, {.key = "SN", .fallback = "1"});
    items.flag(SXN, {.key = "SXN", .fallback = "0"});
    items.flag(RT, {.key = "RT", .fallback = "0"});
    items.flag(SR, {.key = "SR", .fallback = "0"});
    items.flag(SF, {.key = "SF", .fallback = "0"});
    items.flag(SL, {.key = "SL", .fallback = "1"});
    // Has no key, so the settings section never holds it; only the drawing record carries it.
    items.flag(m_spare, {.since = 10});
}

template <class Record> void FLabelLine<Record>::settingsItems(trelmo::RecordItems& items, bool withStyle) {
    items.real(LW, {.key = "LW", .fallback = "0"});
    items.int16(LC, {.key = "LC", .fallback = "1"});
    displayItems(items, withStyle);
}

template <class Record> void FLabelLine<Record>::readSettings(bool withStyle) {
    FCSettingsSection section(FLineKind<Record>::section);
    trelmo::readSettings(section,
                         [this, withStyle](trelmo::RecordItems& items) { settingsItems(items, withStyle); });
}

template <class Record> void FLabelLine<Record>::getdef() {
    readSettings(true);
}

template <class Record> void FLabelLine<Record>::savedef() {
    FCSettingsSection section(FLineKind<Record>::section);
    trelmo::writeSettings(section, [this](trelmo::RecordItems& items) { settingsItems(items, true); });
}

template <class Record> void FLabelLine<Record>::setWeight(double width) {
    // Start and end width get the same value at each vertex.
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
    // Removes surplus vertices from the front; the final loop overwrites every remaining point, so
    // only the count has to match here. For example, five vertices and three points removes vertex
    // 0 twice, then sets vertices 0 to 2.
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
    // The record-count check keeps m_data aligned with the vertices; inserting into a mismatched
    // line would shift every later record onto the wrong vertex.
    if (checkWritable() != cad::Status::Ok || n < -1 || n >= count || m_data.size() != numVerts())
        return;
    std::vector<Record> records;
    std::vector<geom::Point2d> points;
    const geom::Point2d inserted{point.x, point.y};
    if (n == -1) {
        records.push_back(record);
        points.push_back(inserted);
    }
    // With three vertices and n = 1 the result is p0, p1, the new point, p2, and the records
    // follow in the same order. The point's z is dropped.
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
        // An index that matches no vertex is ignored, and a repeated index removes its vertex
        // once. If every vertex is listed, the line ends with no vertices.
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
    // If the lookup fails, the text keeps its default style and width factor 1.
    if (CTextStyle::GetTextStyleSC(TS, style, widthFactor)) {
        label->setTextStyle(style);
        label->setWidthFactor(widthFactor);
    }
    geom::Extents3d box;
    // Shifts the text so that its measured box is centred on the point. A 600 by 300 box at
    // (1000,2000) gets position (700,1850). If the box cannot be measured, the text's left
    // baseline stays on the point.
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
        // k is increased before each placement, so the first label sits at vertex.y + 0.3·txth and
        // each later one 1.3·txth higher. With txth 300 and y 1000 the labels sit at 1090, 1480
        // and 1870, with no gaps for hidden items.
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
        // An empty number is skipped, but room, zone and floor are placed even when empty.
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
        // GetEnts hands over ownership, so each text is deleted right after it is drawn.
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
    // dwgInFields reads these fields in exactly this order: record format, record count, records,
    // settings format, settings.
    filer.writeInt16(FLineKind<Record>::recordFormat);
    filer.writeInt16(static_cast<std::int16_t>(m_data.size()));
    for (const Record& record : m_data)
        trelmo::fileOut(filer, trelmo::itemsOf(record));
    filer.writeInt16(kLabelSettingsFormat);
    trelmo::fileOut(filer, displaySettings());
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
        // Passing the stored format as the version lets a record written in an older format read
        // only the items it holds.
        trelmo::fileIn(filer, layoutVersion(format), trelmo::itemsOf(record));
        if (filer.status() == cad::Status::Ok)
            m_data.push_back(std::move(record));
    }
    std::int16_t settingsFormat = 0;
    filer.readInt16(settingsFormat);
    trelmo::fileIn(filer, layoutVersion(settingsFormat), displaySettings());
    return filer.status();
}

template <class Record> void FLabelLine<Record>::dumpItems(cad::ResBuf*& tail) const {
    Polyline::dumpItems(tail);
    trelmo::listItems(tail, displaySettings());
    for (const Record& record : m_data)
        trelmo::listItems(tail, trelmo::itemsOf(record));
}

template <class Record>
cad::Status FLabelLine<Record>::moveGripPointsAt(const std::vector<int>& indices,
                                                 const geom::Vector3d& offset) {
    // Only the first index is used. A negative or out-of-range index returns Ok and moves nothing.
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

// The member definitions live in this file, so these instantiations provide the code behind the
// header's extern declarations.
template class FLabelLine<FNUMdata>;
template class FLabelLine<FRoomNUMdata>;
