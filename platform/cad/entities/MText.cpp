/*
 * Implements multi-line text. Setters validate through assign, and settleFields runs every setter
 * again on the stored values. fields gives the entity-list order, and the column settings are
 * filed in binary only from kColumnsVersion on. layout splits the contents into paragraphs and
 * sizes a box from the height, line pitch and spacing. It offsets the box from the location by the
 * attachment, and textBox, the extents and worldDraw all read that box. transformBy scales sizes
 * by the frame stretch and moves the attachment to the opposite side when the text is turned over.
 */
#include "cad/entities/MText.h"

#include "cad/Database.h"
#include "cad/FieldFiling.h"
#include "cad/entities/MTextLinkedColumns.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/ReadableMirroring.h"
#include "cad/entities/SpecialCharacters.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"
#include "shared/TextMetrics.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace cad {

CAD_RX_DEFINE(MText, BasicEntity, "MTEXT")

namespace {

// The distance between base lines, in text heights, at line spacing factor 1.
constexpr double kLinePitch = 5.0 / 3.0;

// The drawing-file format that first kept a text's columns.
constexpr std::uint32_t kColumnsVersion = 7;

// The paragraphs, split at line feeds and "\\P" codes.
std::vector<std::string_view> paragraphsOf(std::string_view contents) {
    std::vector<std::string_view> paragraphs;
    for (std::size_t start = 0;;) {
        const std::size_t feed = contents.find('\n', start);
        const std::size_t code = contents.find("\\P", start);
        // npos is the largest size_t, so min takes whichever separator comes first. When neither
        // is found, end is npos and substr takes the rest. Example: "ab\\Pc\nd" gives "ab", "c",
        // "d"; empty contents give one empty paragraph.
        const std::size_t end = std::min(feed, code);
        paragraphs.push_back(contents.substr(start, end - start));
        if (end == std::string_view::npos)
            return paragraphs;
        // The step skips one character for a line feed and two for "\\P".
        start = end + (end == feed ? 1 : 2);
    }
}

// Attachments 1 to 9 run left to right, then top to bottom: the column 0 (left) to 2 (right), and
// the row 0 (top) to 2 (bottom).
int attachmentColumn(int attachment) {
    // Attachment 6 gives column (6-1)%3 = 2 (right) and row (6-1)/3 = 1 (middle). Values outside 1
    // to 9 count as 1 or 9.
    return (std::clamp(attachment, 1, 9) - 1) % 3;
}
int attachmentRow(int attachment) {
    return (std::clamp(attachment, 1, 9) - 1) / 3;
}

} // namespace

Status MText::setLocation(const geom::Point3d& location) {
    return assign(m_location, location);
}

Status MText::setContents(const std::string& contents) {
    return assign(m_contents, contents);
}

Status MText::setTextHeight(double height) {
    return assign(m_height, height, height >= 0);
}

Status MText::setWidth(double width) {
    return assign(m_width, width, width >= 0);
}

Status MText::setRotation(double rotation) {
    return assign(m_rotation, geom::normalizeAngle(rotation));
}

Status MText::setAttachment(MTextAttachment attachment) {
    const auto value = static_cast<std::int16_t>(attachment);
    return assign(m_attachment, value,
                  value >= static_cast<std::int16_t>(MTextAttachment::TopLeft) &&
                      value <= static_cast<std::int16_t>(MTextAttachment::BottomRight));
}

Status MText::setTextStyle(ObjectId style) {
    return assign(m_style, style);
}

Status MText::setNormal(const geom::Vector3d& normal) {
    return assignNormal(m_normal, normal);
}

Status MText::setLineSpacingFactor(double factor) {
    return assign(m_lineSpacing, factor, factor >= kMinLineSpacing && factor <= kMaxLineSpacing);
}

Status MText::settleFields() {
    // Every setter in the braced list runs, left to right, and the first status that is not Ok is
    // returned.
    return firstFailure({setTextHeight(m_height), setWidth(m_width), setRotation(m_rotation),
                         setAttachment(attachment()), setNormal(m_normal),
                         setLineSpacingFactor(m_lineSpacing)});
}

void MText::fields(FieldVisitor& visitor) {
    visitor.subclass("AcDbMText");
    visitor.point(10, m_location);
    visitor.real(40, m_height);
    visitor.real(41, m_width);
    visitor.int16(71, m_attachment);
    visitor.text(dxf::kText, m_contents);
    visitor.recordName(dxf::kTextStyleName, m_style, &Database::textStyleTableId);
    defaultedField(visitor, dxf::kNormal, m_normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
    defaultedField(visitor, dxf::kAngle, m_rotation, 0.0, &FieldVisitor::real);
    defaultedField(visitor, 44, m_lineSpacing, 1.0, &FieldVisitor::real);
}

void mtextColumnFields(FieldVisitor& visitor, MTextColumns& columns) {
    visitor.int16(70, columns.opening);
    visitor.real(41, columns.definedHeight);
    visitor.real(42, columns.totalWidth);
    visitor.real(43, columns.totalHeight);
    visitor.int16(71, columns.type);
    visitor.int16(72, columns.count);
    visitor.real(44, columns.width);
    visitor.real(45, columns.gutter);
    visitor.flag(73, columns.autoHeight);
    visitor.flag(74, columns.reversedFlow);
    fieldGroup(visitor, columns.heights, [&visitor](double& height) { visitor.real(46, height); });
}

void MText::columnsFields(FieldVisitor& visitor) {
    fieldsSince(visitor, kColumnsVersion, [&] {
        // Locals let one body serve both directions. Writing sends the current columns, and
        // reading fills the locals, which go back into m_columns only for a visitor that sets
        // fields. A file without columns then resets them to default MTextColumns{}.
        bool hasColumns = m_columns.isSet();
        MTextColumns columns = m_columns.get();
        visitor.flag(dxf::kEmbeddedObject, hasColumns);
        if (hasColumns)
            mtextColumnFields(visitor, columns);
        if (visitor.setsFields())
            m_columns.set(hasColumns ? columns : MTextColumns{});
    });
}

Status MText::dwgOutFields(DwgFiler& filer) const {
    // The column fields follow only if the base fields went through. The filer's status reports a
    // failure in either part.
    if (BasicEntity::dwgOutFields(filer) == Status::Ok) {
        FieldFilerOut out(filer);
        // The visitor interface takes non-const references, so the const object is cast for
        // writing.
        const_cast<MText*>(this)->columnsFields(out);
    }
    return filer.status();
}

Status MText::dwgInFields(DwgFiler& filer) {
    if (BasicEntity::dwgInFields(filer) == Status::Ok) {
        FieldFilerIn in(filer);
        columnsFields(in);
    }
    return filer.status();
}

MText::Layout MText::layout() const {
    Layout box;
    for (std::string_view paragraph : paragraphsOf(m_contents))
        box.paragraphs.push_back(shownText(paragraph));
    double widest = 0;
    for (const std::string& paragraph : box.paragraphs)
        widest = std::max(widest, shared::textExtentsModel(paragraph, m_height, 1).width);
    const auto lines = static_cast<double>(box.paragraphs.size());
    // A width of 0 sizes the box to the widest paragraph, measured with width factor 1.
    box.width = m_width > 0 ? m_width : widest;
    // For a height of 2.5, three paragraphs and spacing 1, the height is 2.5 + 2 × 2.5 × 5/3 =
    // 10.83.
    box.height = m_height + (lines - 1) * m_height * kLinePitch * m_lineSpacing;
    // Column 0 puts the location at the left edge, 1 at the middle and 2 at the right. Row 0 hangs
    // the box below the location, and row 2 sets it above.
    box.left = -box.width * attachmentColumn(m_attachment) / 2;
    box.bottom = -box.height * (2 - attachmentRow(m_attachment)) / 2;
    return box;
}

TextBox MText::textBox() const {
    const Layout box = layout();
    // The attachment places the text by a side or the middle of its box either way: its anchor is
    // its location.
    return {m_location,
            m_normal,
            m_rotation,
            {box.left, box.bottom},
            {box.left + box.width, box.bottom + box.height},
            {0, 0}};
}

Status MText::getGeomExtents(geom::Extents3d& extents) const {
    const TextBox box = textBox();
    extents = geom::Extents3d{};
    addPlaneBox(extents, box.origin, box.normal, box.rotation, box.min, box.max);
    return Status::Ok;
}

bool MText::worldDraw(WorldDraw* context) const {
    const Layout box = layout();
    TextParams params;
    params.normal = m_normal;
    params.direction = planeDirection(m_normal, m_rotation);
    params.height = m_height;
    params.style = m_style;
    const geom::Vector3d up = planeDirection(m_normal, m_rotation + geom::kPi / 2);
    double top = box.bottom + box.height;
    for (const std::string& paragraph : box.paragraphs) {
        const double slack = box.width - shared::textExtentsModel(paragraph, m_height, 1).width;
        // Each paragraph sits in the box by the attachment column: flush left, centred in its
        // slack, or flush right.
        const double x = box.left + slack * attachmentColumn(m_attachment) / 2;
        // The first base line is one text height below the top, and each later line is one pitch
        // times the spacing lower.
        params.position = m_location + params.direction * x + up * (top - m_height);
        context->geometry().text(params, paragraph);
        top -= m_height * kLinePitch * m_lineSpacing;
    }
    return true;
}

Status MText::transformBy(const geom::Matrix3d& asked) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    // The matrix applied is taken.xform from textTransform, not the one asked for.
    const TextTransform taken = textTransform(asked, textBox());
    FrameStretch stretch;
    double noThickness = 0;
    if (!transformPlaneFrame(taken.xform, m_normal, m_rotation, noThickness, stretch))
        return Status::NotApplicable;
    m_location.transformBy(taken.xform);
    m_height *= stretch.up;
    // Width scales along the base line and height along the up direction, and the column sizes
    // follow the same split.
    m_width *= stretch.along;
    if (m_columns.isSet()) {
        MTextColumns& columns = m_columns.edit();
        for (double* along : {&columns.width, &columns.gutter, &columns.totalWidth})
            *along *= stretch.along;
        for (double* up : {&columns.definedHeight, &columns.totalHeight})
            *up *= stretch.up;
        for (double& height : columns.heights)
            height *= stretch.up;
    }
    // An older file's columns keep their settings in the extended data instead.
    if (const Status scaled = scaleLinkedColumnSettings(*this, stretch.along, stretch.up);
        scaled != Status::Ok)
        return scaled;
    // Turned back over, the text is attached by the opposite side of its box: left and right change
    // places where its base line turned around, top and bottom where its up direction did. Its
    // location stays where the mirror put it, so its box stays over its mirror image whatever sizes
    // a reader gives its characters and lines.
    if (taken.baseLineTurned)
        m_attachment = static_cast<std::int16_t>(m_attachment + 2 - 2 * attachmentColumn(m_attachment));
    if (taken.upTurned)
        m_attachment = static_cast<std::int16_t>(m_attachment + 6 - 6 * attachmentRow(m_attachment));
    return Status::Ok;
}

void MText::subSetDatabaseDefaults(const Database* db) {
    // A null style, or one from another database, is replaced by the database's current text
    // style.
    if (m_style.isNull() || m_style.database() != db)
        m_style = db->textstyle();
}

Status MText::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(m_location);
    return Status::Ok;
}

Status MText::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (const Status status = checkGripMove(indices, 1); status != Status::Ok)
        return status;
    // The location is the only grip, so any listed index moves it.
    if (!indices.empty())
        m_location += offset;
    return Status::Ok;
}

Status MText::getOsnapPoints(OsnapMode mode, int, const geom::Point3d&, const geom::Point3d&,
                             const geom::Matrix3d&, std::vector<geom::Point3d>& snapPoints,
                             std::vector<int>& geometryIds) const {
    // Only the insertion snap is given, at the location with geometry id 0.
    if (mode == OsnapMode::Insertion) {
        snapPoints.push_back(m_location);
        geometryIds.push_back(0);
    }
    return Status::Ok;
}

} // namespace cad
