/*
 * Draws and stores the current leader, a text entity whose data lives in `LeaderData`. It draws a
 * line from the first point to the elbow at the second point, an optional arrow head, a horizontal
 * shoulder, the stacked text lines and optional frames. `GetText` must run before `GetPLine`,
 * because it sets `m_textWidth`, which fixes the shoulder and frame lengths. Defaults come from
 * the settings section `kSection`, and filing goes through `LeaderData`.
 */
#include "entities/lines/leaders/FNCLeader.h"

#include "entities/FamilySettings.h"
#include "entities/PardelTables.h"
#include "entities/lines/leaders/FCLeaderData.h"
#include "entities/lines/swap/LineSwap.h"

#include "toolkit/CKQGeo.h"
#include "toolkit/KQTSaveData.h"

#include "cad/Database.h"
#include "cad/Filer.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/graphics/DrawnExtents.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Matrix3d.h"
#include "shared/CommandLine.h"

#include <cmath>
#include <memory>

// Registered like every class of the module.
PARDEL_CLASS_DEFINE(FNCLeader, cad::Text)

const pardel::Family FNCLeader::family{
    .dxfName = kDxfName,
    .init = &rxInit,
    .uninit = &rxUninit,
    .attachDoubleClick = &AcDbLeaderDoubleClickEdit::attach,
    .detachDoubleClick = &AcDbLeaderDoubleClickEdit::detach,
    .swap = pardel::lineSwap<FNCLeader>("KQLEADCOPY", {.swap = 3, .restore = 3})};

namespace {

// Settings section that holds the defaults for new leaders.
const char* const kSection = "FCLeader";

// The caller owns the returned polyline. The z values of both points are dropped.
cad::Polyline* twoPoints(const geom::Point3d& a, const geom::Point3d& b) {
    auto* line = new cad::Polyline;
    line->addVertexAt(0, {a.x, a.y}, 0, 0, 0);
    line->addVertexAt(1, {b.x, b.y}, 0, 0, 0);
    return line;
}

} // namespace

// Reads only the three listed keys.
FNCLeader::FNCLeader() {
    FCSettingsSection section(kSection);
    trelmo::readSettings(section, trelmo::itemsOf(m_data), {"MODE", "MODELINE", "TEXTH"});
}

// Reads every settings item, then applies the picked points and the stored style.
FNCLeader::FNCLeader(const geom::Point3d& first, const geom::Point3d& second) {
    FCSettingsSection section(kSection);
    trelmo::readSettings(section, trelmo::itemsOf(m_data));
    m_data.firstPoint = first;
    m_data.secondPoint = second;
    setTextStylestr(m_data.textStyleName);
}

// Delegates to the `NoSettings` constructor instead of the default one, which reads settings.
// `copyFrom` then sets every value.
FNCLeader::FNCLeader(const FNCLeader& other) : FNCLeader(NoSettings{}) {
    copyFrom(other);
}

FNCLeader& FNCLeader::operator=(const FNCLeader& other) {
    if (this != &other)
        copyFrom(other);
    return *this;
}

void FNCLeader::copyFrom(const FNCLeader& other) {
    m_data = other.m_data;
    m_textWidth = other.m_textWidth;
    setPropertiesFrom(other);
    setTextStyle(other.textStyle());
    setWidthFactor(other.widthFactor());
}

FNCLeader* FNCLeader::cast(cad::RxObject* object) {
    return cad::rxCast<FNCLeader>(object);
}

const FNCLeader* FNCLeader::cast(const cad::RxObject* object) {
    return cad::rxCast<FNCLeader>(object);
}

// Looks up the stored style name in the leader's database, or in the working database. A missing
// name falls back to the current style if it is in that database, otherwise to the database's
// current text style. The width factor is kept when the result is the current style; otherwise it
// comes from the record's x scale, or is 1.0 when the record cannot be opened.
FNCLeader::StyleInUse FNCLeader::styleInUse() const {
    const cad::Database* db = database() ? database() : cad::Database::working();
    if (!db)
        return {textStyle(), widthFactor()};
    cad::ObjectId id;
    {
        cad::ObjectPtr<cad::TextStyleTable> table(db->textStyleTableId(), cad::OpenMode::ForRead);
        if (!table || table->getAt(m_data.textStyleName, id) != cad::Status::Ok)
            id = textStyle().database() == db ? textStyle() : db->textstyle();
    }
    if (id == textStyle())
        return {id, widthFactor()};
    cad::ObjectPtr<cad::TextStyleTableRecord> record(id, cad::OpenMode::ForRead);
    return {id, record ? record->xScale() : 1.0};
}

// Returns an empty string when the style record cannot be opened.
std::string FNCLeader::textStyleStr() const {
    cad::ObjectPtr<cad::TextStyleTableRecord> record(styleInUse().id, cad::OpenMode::ForRead);
    return record ? record->getName() : std::string();
}

// An unknown name, or a missing database or record, leaves the style and width factor unchanged.
void FNCLeader::setTextStylestr(const std::string& name) {
    cad::Database* db = database() ? database() : cad::Database::working();
    if (!db)
        return;
    cad::ObjectId id;
    {
        cad::ObjectPtr<cad::TextStyleTable> table(db->textStyleTableId(), cad::OpenMode::ForRead);
        if (!table || table->getAt(name, id) != cad::Status::Ok)
            return;
    }
    cad::ObjectPtr<cad::TextStyleTableRecord> record(id, cad::OpenMode::ForRead);
    if (!record)
        return;
    setTextStyle(id);
    setWidthFactor(record->xScale());
}

// Gives each drawn piece the leader's color, linetype scale and any layer or linetype it has.
void FNCLeader::giveProperties(cad::Entity& piece) const {
    piece.setColorIndex(colorIndex());
    if (!layerId().isNull())
        piece.setLayer(layerId());
    if (!linetypeId().isNull())
        piece.setLinetype(linetypeId());
    piece.setLinetypeScale(linetypeScale());
}

// Leaves the block reference list untouched. Texts are built first so that the pieces from
// `GetPLine` use their measured width.
void FNCLeader::GetEnts(std::vector<cad::BlockReference*>&, std::vector<cad::Polyline*>& polylines,
                        std::vector<cad::Text*>& texts) const {
    GetText(texts);
    GetPLine(polylines);
}

void FNCLeader::GetText(std::vector<cad::Text*>& texts) const {
    const LeaderData& d = m_data;
    m_textWidth = 0;
    // The side is -1 when the elbow lies left of the first point, so text, shoulder and frames
    // extend leftwards.
    const double side = d.secondPoint.x < d.firstPoint.x ? -1 : 1;
    const double x = d.secondPoint.x + side * d.textDistance;
    // The first baseline sits `linePosition` slots of 1.5 text heights from the elbow, plus a
    // quarter height. For example, with height 3 and position 0, `y` is elbow + 0.75, and the next
    // line is at elbow + 5.25.
    double y = d.secondPoint.y + d.linePosition * 1.5 * d.textHeight + 0.25 * d.textHeight;
    const StyleInUse style = styleInUse();
    for (const leadstring& line : d.lines) {
        auto* text = new cad::Text;
        text->setTextString(line.str);
        text->setTextStyle(style.id);
        text->setWidthFactor(style.widthFactor);
        text->setPosition({x, y, 0});
        text->setHeight(d.textHeight);
        text->setVerticalMode(cad::TextVertMode::Base);
        text->setHorizontalMode(cad::TextHorzMode::Left);
        text->setRotation(0);
        double width = 0;
        geom::Extents3d box;
        // A line whose extents cannot be found counts as width 0. `m_textWidth` keeps the widest
        // line.
        if (text->getGeomExtents(box) == cad::Status::Ok && box.isValid())
            width = box.maxPoint.x - box.minPoint.x;
        if (width > m_textWidth)
            m_textWidth = width;
        // On the left side the text's right end stands 1.5 text distances left of the elbow.
        if (side < 0)
            text->setPosition({x - (width + 0.5 * d.textDistance), y, 0});
        texts.push_back(text);
        y += 1.5 * d.textHeight;
    }
}

// Appends the main line, the optional head, the shoulder and any frames. The caller owns every
// pushed polyline.
void FNCLeader::GetPLine(std::vector<cad::Polyline*>& polylines) const {
    const LeaderData& d = m_data;
    const geom::Point3d& p1 = d.firstPoint;
    const geom::Point3d& p2 = d.secondPoint;
    const double side = p2.x < p1.x ? -1 : 1;

    cad::Polyline* line = twoPoints(p1, p2);
    giveProperties(*line);
    polylines.push_back(line);

    // Modes 1 to 9 come in threes per angle, in `m_arrowList`'s order, and 10 and 11 are circles.
    if (d.arrowMode > 0) {
        auto* head = new cad::Polyline;
        switch (d.arrowMode) {
        case 1:
        case 4:
        case 7:
            // For example, modes 1, 4 and 7 give 3 ÷ 3 = 0, 1 and 2 in integer division, so the
            // angles are 30, 60 and 90. Modes 3, 6 and 9 divide to 1, 2 and 3 without the +1.
            getlinellll(30.0 * (d.arrowMode / 3 + 1), true, false, *head, *line);
            break;
        case 2:
        case 5:
        case 8:
            getlinellll(30.0 * (d.arrowMode / 3 + 1), true, true, *head, *line);
            break;
        case 3:
        case 6:
        case 9:
            getlinellll(30.0 * (d.arrowMode / 3), false, true, *head, *line);
            break;
        case 10:
        // Two vertices joined by bulge-1 arcs draw the circle. Mode 10 has width 0 and reach r, so
        // it draws an outline of diameter `arrowSize`. Mode 11 has width r around a reach of r/2,
        // so its outer edge reaches r/2 + r/2 = r.
        case 11: {
            const double r = d.arrowSize / 2;
            const geom::Point3d edge = CKQGeo::PtYc(p2, p1, -r);
            // Moves the line's start to the point found at distance -r, so the line stops at the
            // circle.
            line->setPointAt(0, {edge.x, edge.y});
            const double width = d.arrowMode == 10 ? 0 : r;
            const double reach = d.arrowMode == 10 ? r : r / 2;
            const geom::Point3d c1 = CKQGeo::PtYc(p2, p1, -reach);
            const geom::Point3d c2 = CKQGeo::PtYc(p2, p1, reach);
            head->addVertexAt(0, {c1.x, c1.y}, 1, width, width);
            head->addVertexAt(1, {c2.x, c2.y}, 1, width, width);
            head->addVertexAt(2, {c1.x, c1.y}, 0, width, width);
            break;
        }
        default: // beyond the known kinds: an empty head piece
            break;
        }
        polylines.push_back(head);
    }

    // The shoulder spans the text width plus one text distance on each side.
    cad::Polyline* shoulder = twoPoints(p2, {p2.x + side * (2 * d.textDistance + m_textWidth), p2.y, 0});
    giveProperties(*shoulder);
    polylines.push_back(shoulder);

    // Draws one frame per text line, in the same 1.5-height slots as the text. For example, with
    // height 2 and position 0, line i spans elbow + 3i to elbow + 3i + 3. Mode 1 draws three sides
    // and mode 2 closes the rectangle.
    if (d.frameMode >= 1) {
        const double slot = 1.5 * d.textHeight;
        const double length = 2 * d.textDistance + m_textWidth;
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
            const double k = p2.y + d.linePosition * slot + static_cast<double>(i) * slot;
            auto* frame = new cad::Polyline;
            frame->addVertexAt(0, {p2.x, k + slot}, 0, 0, 0);
            frame->addVertexAt(1, {p2.x, k}, 0, 0, 0);
            frame->addVertexAt(2, {p2.x + side * length, k}, 0, 0, 0);
            if (d.frameMode == 2) {
                frame->addVertexAt(3, {p2.x + side * length, k + slot}, 0, 0, 0);
                frame->setClosed(true);
            }
            giveProperties(*frame);
            polylines.push_back(frame);
        }
    }
}

// `half` is half the head angle in radians. For example, a 60-degree angle gives w = 0.5 × size,
// and the base point `b` lies size × cos 30° ≈ 0.866 × size along.
void FNCLeader::getlinellll(double angle, bool base, bool solid, cad::Polyline& head,
                            cad::Polyline& line) const {
    const geom::Point3d& p1 = m_data.firstPoint;
    const geom::Point3d& p2 = m_data.secondPoint;
    const double size = m_data.arrowSize;
    const double half = angle * M_PI / 360;
    const double w = size * std::sin(half);
    const geom::Point3d b = CKQGeo::PtYc(p2, p1, -size * std::cos(half));
    const geom::Point3d p3 = CKQGeo::PtPy(p2, b, w);
    const geom::Point3d p4 = CKQGeo::PtPy(p2, b, -w);
    // With a base, the line starts at `b` instead of the tip. A solid head is one segment tapering
    // from width 2w to 0 at the tip, while a hollow head is a closed outline. Without a base, an
    // open V is drawn and the line runs to the tip.
    if (base) {
        line.setPointAt(0, {b.x, b.y});
        if (solid) {
            head.addVertexAt(0, {b.x, b.y}, 0, 2 * w, 0);
            head.addVertexAt(1, {p1.x, p1.y}, 0, 0, 0);
        } else {
            for (const geom::Point3d& p : {p3, p1, p4, p3})
                head.addVertexAt(head.numVerts(), {p.x, p.y}, 0, 0, 0);
        }
    } else {
        for (const geom::Point3d& p : {p3, p1, p4})
            head.addVertexAt(head.numVerts(), {p.x, p.y}, 0, 0, 0);
    }
}

// Each temporary piece is deleted right after it is drawn.
bool FNCLeader::worldDraw(cad::WorldDraw* context) const {
    std::vector<cad::Text*> texts;
    std::vector<cad::Polyline*> polylines;
    GetText(texts);
    GetPLine(polylines);
    for (cad::Polyline* piece : polylines) {
        std::unique_ptr<cad::Polyline> owned(piece);
        context->geometry().draw(*owned);
    }
    for (cad::Text* piece : texts) {
        std::unique_ptr<cad::Text> owned(piece);
        context->geometry().draw(*owned);
    }
    return true;
}

// The identity transform leaves the points as they are, but still requires the leader to be open
// for write.
void FNCLeader::redrawent() {
    transformBy(geom::Matrix3d());
}

void FNCLeader::getsavestr(KQTSaveData& data) const {
    m_data.putSave(data, textStyleStr());
}

// Reads into a copy, so a failed `takeSave` leaves the leader unchanged. Both points then move so
// the first lands on `point`. For example, a first point of (1,1) with `point` at (5,3) moves both
// points by (4,2).
bool FNCLeader::setsavestr(KQTSaveData& data, const geom::Point3d& point) {
    if (checkWritable() != cad::Status::Ok)
        return false;
    LeaderData read = m_data;
    if (!read.takeSave(data))
        return false;
    const geom::Vector3d offset = point - read.firstPoint;
    read.firstPoint = read.firstPoint + offset;
    read.secondPoint = read.secondPoint + offset;
    m_data = std::move(read);
    setTextStylestr(m_data.textStyleName);
    return true;
}

void FNCLeader::fields(cad::FieldVisitor&) {}

// Files `Entity`'s fields followed by the leader data, and `dwgInFields` reads them in the same
// order.
cad::Status FNCLeader::dwgOutFields(cad::DwgFiler& filer) const {
    if (Entity::dwgOutFields(filer) != cad::Status::Ok)
        return filer.status();
    m_data.dwgOut(filer);
    return filer.status();
}

cad::Status FNCLeader::dwgInFields(cad::DwgFiler& filer) {
    if (Entity::dwgInFields(filer) != cad::Status::Ok)
        return filer.status();
    return m_data.dwgIn(filer);
}

void FNCLeader::dumpItems(cad::ResBuf*& tail) const {
    Text::dumpItems(tail);
    m_data.list(tail);
}

cad::Status FNCLeader::getOsnapPoints(cad::OsnapMode, int, const geom::Point3d&, const geom::Point3d&,
                                      const geom::Matrix3d&, std::vector<geom::Point3d>&,
                                      std::vector<int>&) const {
    return cad::Status::Ok;
}

// Grip 0 is the first point and grip 1 is the elbow.
cad::Status FNCLeader::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(m_data.firstPoint);
    points.push_back(m_data.secondPoint);
    return cad::Status::Ok;
}

cad::Status FNCLeader::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    if (indices.empty())
        return cad::Status::Ok;
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    // Only the first index is used. Index 0 moves the first point and any other index moves the
    // elbow.
    geom::Point3d& point = indices.front() == 0 ? m_data.firstPoint : m_data.secondPoint;
    point = point + offset;
    return cad::Status::Ok;
}

void FNCLeader::list() const {
    Entity::list();
    shared::CommandLine::instance().print("  Text style: \"" + textStyleStr() + "\"\n");
}

// Extents are measured from the drawn graphics, so they include text and frames.
cad::Status FNCLeader::getGeomExtents(geom::Extents3d& extents) const {
    return cad::drawnExtents(*this, extents);
}

// Moves only the two points. Text height, distances and arrow size are not scaled.
cad::Status FNCLeader::transformBy(const geom::Matrix3d& xform) {
    if (const cad::Status status = checkWritable(); status != cad::Status::Ok)
        return status;
    m_data.firstPoint.transformBy(xform);
    m_data.secondPoint.transformBy(xform);
    return cad::Status::Ok;
}

// The copy carries the same data and style and is then transformed. The caller receives ownership
// through `copy`.
cad::Status FNCLeader::getTransformedCopy(const geom::Matrix3d& xform, cad::Entity*& copy) const {
    auto* leader = new FNCLeader(*this);
    leader->transformBy(xform);
    copy = leader;
    return cad::Status::Ok;
}

cad::Status FNCLeader::explode(std::vector<cad::Entity*>&) const {
    return cad::Status::Ok;
}

void FNCLeader::saveAs(cad::WorldDraw*, cad::SaveType) const {}
