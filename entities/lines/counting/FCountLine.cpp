/*
 * Implements the counting line entity: defaults, width, length refresh, label layout and drawing,
 * filing and grips. Getdata recomputes each record's length from the vertex distances and writes
 * it back when the line is writable; both the dialog and grip moves go through it. worldDraw gets
 * its labels from GetEnts, which places each label at a segment middle from GetEntPt and centres
 * it with GetDimText. The filed form is the polyline's fields, a format number, the data items, a
 * record count and each record with its counted values; the older format is read past and
 * discarded.
 */
#include "entities/lines/counting/FCountLine.h"

#include "entities/FamilySettings.h"
#include "entities/PardelTables.h"
#include "entities/lines/counting/FCountLineDbDoubleClickEdit.h"

#include "toolkit/CTextStyle.h"
#include "toolkit/KQT.h"
#include "toolkit/RecordFiling.h"

#include "cad/Filer.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Matrix3d.h"
#include "os/NumberText.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FCountLine, cad::Polyline)

const pardel::Family FCountLine::family{.dxfName = kDxfName,
                                        .init = &rxInit,
                                        .uninit = &rxUninit,
                                        .attachDoubleClick = &FCountLineDbDoubleClickEdit::attach,
                                        .detachDoubleClick = &FCountLineDbDoubleClickEdit::detach};

namespace {

// Raises a label stacked on an already used segment by this many text heights per place.
constexpr double kLabelStep = 1.4;

// The record's layout in the file is its declared items, then the value count as a 16-bit number,
// then each value; readRecord expects exactly this order.
void writeRecord(cad::DwgFiler& filer, const FCountRecord& record) {
    trelmo::fileOut(filer, trelmo::itemsOf(record));
    filer.writeInt16(static_cast<std::int16_t>(record.values.size()));
    for (const std::string& value : record.values)
        filer.writeString(value);
}

cad::Status readRecord(cad::DwgFiler& filer, FCountRecord& record) {
    trelmo::fileIn(filer, trelmo::kEveryVersion, trelmo::itemsOf(record));
    std::int16_t count = 0;
    filer.readInt16(count);
    record.values.clear();
    // Stops at the first failed read, so a short file does not keep pushing empty values; the
    // returned status tells the caller whether the record is whole.
    for (std::int16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
        std::string value;
        filer.readString(value);
        record.values.push_back(std::move(value));
    }
    return filer.status();
}

} // namespace

FCountLine::FCountLine() {
    getdef();
}

// The same declaration serves both reading and writing, so keys, fallbacks and order stay in step
// between getdef and savedef; a missing key reads as "1".
void FCountLine::lineItems(trelmo::RecordItems& items) {
    items.real(m_lineWidth, {.key = "LWIFHT", .fallback = "1"});
    items.int16(m_lineColor, {.key = "LCO", .fallback = "1"});
}

void FCountLine::getdef() {
    m_data.getdef();
    FCSettingsSection section(kFCountLineSection);
    trelmo::readSettings(section, [this](trelmo::RecordItems& items) { lineItems(items); });
}

void FCountLine::savedef() {
    m_data.savedef();
    FCSettingsSection section(kFCountLineSection);
    trelmo::writeSettings(section, [this](trelmo::RecordItems& items) { lineItems(items); });
}

// Sets equal start and end widths on the vertices present now; vertices added later need the call
// again, as addlastpt does.
void FCountLine::setWeight(double width) {
    for (unsigned int i = 0; i < numVerts(); ++i)
        setWidthsAt(i, width, width);
}

double FCountLine::getWeight() const {
    double start = 0, end = 0;
    getWidthsAt(0, start, end);
    return start;
}

void FCountLine::refreshLengths(FCountData& data) const {
    const int count = static_cast<int>(numVerts());
    // Starts at 1 because record 0 is the header and covers no section.
    for (std::size_t r = 1; r < data.records.size(); ++r) {
        FCountRecord& record = data.records[r];
        // A negative index marks a length given from outside: it is kept.
        if (record.startIndex < 0 || record.endIndex < 0 || count == 0)
            continue;
        // Indices past the last vertex are clamped to it and reversed ones are swapped, so the
        // length is never negative. For example, with 5 vertices, start 9 and end 2 become 2 and
        // 4.
        int a = std::min<int>(record.startIndex, count - 1);
        int b = std::min<int>(record.endIndex, count - 1);
        if (a > b)
            std::swap(a, b);
        double da = 0, db = 0;
        getDistAtParam(a, da);
        getDistAtParam(b, db);
        // Distance along the polyline, arcs included, is scaled by 0.001, so 12500 drawing units
        // give 12.5 m.
        record.length = (db - da) * 0.001;
    }
}

FCountData FCountLine::Getdata() {
    FCountData copy = m_data;
    refreshLengths(copy);
    // A line open only for read still returns the refreshed copy but keeps its stored lengths
    // unchanged.
    if (checkWritable() == cad::Status::Ok)
        m_data = copy;
    return copy;
}

bool FCountLine::GetEntPt(int segment, geom::Point3d& point, double& angle) const {
    // The last vertex starts no segment, so it has no middle to label.
    if (segment < 0 || segment + 1 >= static_cast<int>(numVerts()))
        return false;
    // The middle is taken by distance along the line, so on an arc segment it lies on the arc, not
    // on the chord.
    double d0 = 0, d1 = 0;
    getDistAtParam(segment, d0);
    getDistAtParam(segment + 1, d1);
    getPointAtDist((d0 + d1) / 2, point);
    geom::Point3d p0, p1;
    getPointAt(static_cast<unsigned int>(segment), p0);
    getPointAt(static_cast<unsigned int>(segment + 1), p1);
    geom::Vector3d direction = p1 - p0;
    // A segment is flipped to point towards +x, or towards +y when it is vertical within 1e-8.
    // Angles below 0 are then raised by 2π into [0, 2π), so a segment from (10,0) to (0,0) gives
    // angle 0, and one going down and right gives about 7π/4.
    const bool towardsX = std::fabs(p1.x - p0.x) >= 1e-8;
    if ((towardsX && direction.x < 0) || (!towardsX && direction.y < 0))
        direction = -direction;
    angle = std::atan2(direction.y, direction.x);
    if (angle < 0)
        angle += 2 * M_PI;
    return true;
}

cad::Text* FCountLine::GetDimText(const std::string& text, const geom::Point3d& point) const {
    // The text is built at the origin because its box is only known once style and width factor
    // are set. It is then moved so that the box's centre lands on the point.
    auto* label = new cad::Text(geom::Point3d(), text, m_data.textHeight);
    label->setColorIndex(m_data.textColor);
    cad::ObjectId style;
    double widthFactor = 1;
    // When the style is not found, the label keeps the default style and width factor 1.
    if (CTextStyle::GetTextStyleSC(m_data.textStyle, style, widthFactor)) {
        label->setTextStyle(style);
        label->setWidthFactor(widthFactor);
    }
    label->setPosition(point);
    geom::Extents3d box;
    if (label->getGeomExtents(box) == cad::Status::Ok && box.isValid()) {
        const geom::Point3d centre{(box.minPoint.x + box.maxPoint.x) / 2,
                                   (box.minPoint.y + box.maxPoint.y) / 2, point.z};
        label->transformBy(geom::Matrix3d::translation(point - centre));
    }
    return label;
}

void FCountLine::GetEnts(std::vector<cad::Text*>& labels) const {
    struct Label {
        int segment;
        geom::Point3d point;
        std::string text;
    };
    std::vector<Label> kept;
    // items is null only when there are no records, and then the loop below does not run.
    const cad::StringArray* items = m_data.records.empty() ? nullptr : &m_data.records.front().values;
    for (std::size_t r = 1; r < m_data.records.size(); ++r) {
        const FCountRecord& record = m_data.records[r];
        // Each enabled part ends with ':'. For example, system OTH, length 12.5 and values "2" and
        // "0" for items A and B give "OTH:12.5m:2*A:".
        std::string text;
        if (m_data.showSystem)
            text += m_data.system + ":";
        if (m_data.showLength)
            text += KQT::double2str(record.length, 1) + "m:";
        if (m_data.showItems) {
            // Values beyond the header's items name nothing and are not shown.
            const std::size_t count = std::min(record.values.size(), items->size());
            for (std::size_t j = 0; j < count; ++j)
                if (os::parseInt(record.values[j]) >= 1)
                    text += record.values[j] + "*" + (*items)[j] + ":";
        }
        geom::Point3d point;
        double angle = 0;
        // A section whose label segment does not exist gets no label.
        if (GetEntPt(record.labelSegment, point, angle))
            kept.push_back({record.labelSegment, point, std::move(text)});
    }
    // A repeated segment raises its label by its index in used plus one. For example, with used =
    // [3, 1] and text height 300, a later label on segment 1 rises 2 × 1.4 × 300 = 840.
    std::vector<int> used;
    for (Label& label : kept) {
        const auto found = std::find(used.begin(), used.end(), label.segment);
        if (found != used.end())
            label.point.y += static_cast<double>(found - used.begin() + 1) * kLabelStep * m_data.textHeight;
        else
            used.push_back(label.segment);
        labels.push_back(GetDimText(label.text, label.point));
    }
}

bool FCountLine::worldDraw(cad::WorldDraw* context) const {
    Polyline::worldDraw(context);
    // A line with a null id, for example one not yet in a database, draws only its polyline.
    if (objectId().isNull())
        return true;
    context->subEntityTraits().color = m_data.textColor;
    std::vector<cad::Text*> labels;
    GetEnts(labels);
    for (cad::Text* label : labels) {
        // Each label is owned here and deleted after drawing, since GetEnts leaves ownership with
        // the caller.
        std::unique_ptr<cad::Text> owned(label);
        context->geometry().draw(*owned);
    }
    return true;
}

cad::Status FCountLine::getGeomExtents(geom::Extents3d& extents) const {
    return cad::drawnExtents(*this, extents);
}

cad::Status FCountLine::dwgOutFields(cad::DwgFiler& filer) const {
    Polyline::dwgOutFields(filer);
    // The format number lets dwgInFields tell the current layout from the older one, so it changes
    // together with the layout written below.
    filer.writeInt16(kFormat);
    trelmo::fileOut(filer, trelmo::itemsOf(m_data));
    filer.writeInt16(static_cast<std::int16_t>(m_data.records.size()));
    for (const FCountRecord& record : m_data.records)
        writeRecord(filer, record);
    return filer.status();
}

cad::Status FCountLine::dwgInFields(cad::DwgFiler& filer) {
    if (Polyline::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    std::int16_t format = 0;
    if (filer.readInt16(format) != cad::Status::Ok)
        return filer.status();
    // The data is read into a copy and taken only when the whole record read.
    FCountData data = m_data;
    std::int16_t count = 0;
    if (format == kOldFormat) {
        // The older format's texts are no longer understood: the line starts over from the
        // current defaults, without records.
        data.getdef();
        std::string dropped;
        // The older layout held twelve texts and then a count of text pairs; all of them are read
        // past so that the filer stands after them.
        for (int i = 0; i < 12; ++i)
            filer.readString(dropped);
        filer.readInt16(count);
        for (std::int16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
            filer.readString(dropped);
            filer.readString(dropped);
        }
        data.records.clear();
    } else {
        trelmo::fileIn(filer, trelmo::kEveryVersion, trelmo::itemsOf(data));
        filer.readInt16(count);
        data.records.clear();
        // A record that fails to read is dropped. The filer's status then ends the loop and keeps
        // m_data unchanged.
        for (std::int16_t i = 0; i < count && filer.status() == cad::Status::Ok; ++i) {
            FCountRecord record;
            if (readRecord(filer, record) == cad::Status::Ok)
                data.records.push_back(std::move(record));
        }
    }
    if (filer.status() == cad::Status::Ok)
        m_data = std::move(data);
    return filer.status();
}

// Each record's values follow its items as a counted list, in the same order as the filed form.
void FCountLine::dumpItems(cad::ResBuf*& tail) const {
    Polyline::dumpItems(tail);
    trelmo::listItems(tail, trelmo::itemsOf(m_data));
    for (const FCountRecord& record : m_data.records) {
        trelmo::listItems(tail, trelmo::itemsOf(record));
        trelmo::listCounted(tail, record.values);
    }
}

cad::Status FCountLine::getGripPoints(std::vector<geom::Point3d>& points) const {
    for (unsigned int i = 0; i < numVerts(); ++i) {
        geom::Point2d p;
        getPoint2dAt(i, p);
        points.push_back({p.x, p.y, 0});
    }
    return cad::Status::Ok;
}

cad::Status FCountLine::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    // Only the first index counts. A missing or out-of-range index moves nothing, but the lengths
    // are still refreshed.
    if (!indices.empty() && indices.front() >= 0 && static_cast<unsigned int>(indices.front()) < numVerts()) {
        const auto index = static_cast<unsigned int>(indices.front());
        geom::Point2d p;
        getPoint2dAt(index, p);
        setPointAt(index, geom::Point2d{p.x + offset.x, p.y + offset.y});
    }
    // Refreshes the section lengths after the move; they are stored only when the line is
    // writable.
    Getdata();
    return cad::Status::Ok;
}
