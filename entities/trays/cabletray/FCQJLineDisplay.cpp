// The cable tray's display: the temporary outline polylines, joint marks and dimension texts it
// draws once it is in a drawing, and the arc measures the other tray operations share.

#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/cabletray/TrayGeometry.h"

#include "entities/NumberTexts.h"

#include "toolkit/CKQGeo.h"

#include "cad/Database.h"
#include "cad/LinetypeFile.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/entities/BlockReference.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Matrix3d.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

// Every occurrence of `from` in the text replaced by `to`.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // Searching resumes after the inserted text, so text brought in by `to` is never searched
    // again; e.g. replacing "WEIGHT" by "300" in "WEIGHTxHEIGHT" gives "300xHEIGHT".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A two-vertex polyline from s (with the bulge) to e.
std::unique_ptr<cad::Polyline> chordPolyline(const geom::Point3d& s, const geom::Point3d& e, double bulge) {
    // The bulge sits on vertex 0, so it shapes the single segment from s to e; z of both points is
    // dropped.
    auto polyline = std::make_unique<cad::Polyline>();
    polyline->addVertexAt(0, geom::Point2d{s.x, s.y}, bulge, 0, 0);
    polyline->addVertexAt(1, geom::Point2d{e.x, e.y}, 0, 0, 0);
    return polyline;
}

// The measuring polyline of ARCdis and ARCmidp: drawn from the point with the smaller x.
std::unique_ptr<cad::Polyline> measuringPolyline(geom::Point3d s, geom::Point3d e, double bulge) {
    // Putting the smaller x first makes ARCdis and ARCmidp give the same result for either order
    // of the ends. The bulge's sign flips so the arc stays on the same side; e.g. s (10,0), e
    // (0,0), bulge 0.5 is drawn from (0,0) to (10,0) with bulge -0.5. Equal x also swaps.
    if (s.x >= e.x) {
        std::swap(s, e);
        bulge = -bulge;
    }
    return chordPolyline(s, e, bulge);
}

// Returns a null id when there is no database, the table does not open or the name is absent;
// callers test isNull to fall back to Continuous.
cad::ObjectId findLinetypeId(cad::Database* db, const std::string& name) {
    cad::ObjectId id;
    if (!db)
        return id;
    cad::ObjectPtr<cad::LinetypeTable> table(db->linetypeTableId(), cad::OpenMode::ForRead);
    if (!table || table->getAt(name, id) != cad::Status::Ok)
        return {};
    return id;
}

// The records of the drawing's line-type table, erased ones too: a count that changes only when the
// table does.
std::size_t linetypeRecords(cad::Database& db) {
    // Zero when the table cannot be opened.
    cad::ObjectPtr<cad::LinetypeTable> table(db.linetypeTableId(), cad::OpenMode::ForRead);
    return table ? table->recordIds(true).size() : 0;
}

// Loads the line type from "acad.lin" into the drawing. A load that failed is not tried again in
// that drawing while its line-type table keeps the same records: a tray whose line type the file
// lacks would otherwise read the file on every draw.
bool loadLinetype(const std::string& name, cad::Database& db) {
    // Keyed by the drawing and the line-type name; the value is the record count at the time of
    // the failed load.
    static std::map<std::pair<const cad::Database*, std::string>, std::size_t> failedAt;
    const auto key = std::make_pair(&db, name);
    const auto failed = failedAt.find(key);
    // Any added record changes the count and allows one more try of the file.
    if (failed != failedAt.end() && failed->second == linetypeRecords(db))
        return false;
    // On success, a stored failure for this key is dropped, so a later failure is counted afresh.
    if (cad::loadLinetypeFile(name, "acad.lin", db) == cad::Status::Ok) {
        if (failed != failedAt.end())
            failedAt.erase(failed);
        return true;
    }
    failedAt[key] = linetypeRecords(db);
    return false;
}

} // namespace

// The length along the segment's arc, or the chord for bulge 0; it is the same whichever end is
// passed first.
double FCQJLine::ARCdis(const geom::Point3d& start, const geom::Point3d& end, double bulge) {
    return traygeom::length(*measuringPolyline(start, end, bulge));
}

// The point halfway along the arc; getGripPoints offers it as the arc grip, and
// moveGripPointsAtPUB takes it as the arc's middle point when it computes a new bulge.
geom::Point3d FCQJLine::ARCmidp(const geom::Point3d& start, const geom::Point3d& end, double bulge) {
    const std::unique_ptr<cad::Polyline> polyline = measuringPolyline(start, end, bulge);
    return traygeom::pointAtDist(*polyline, traygeom::length(*polyline) / 2);
}

// Each record with a nonzero bulge gives one arc grip, so this count tells how many arc grips
// follow the vertex and midpoint grips.
int FCQJLine::GetBulgNum() const {
    int count = 0;
    for (const FCQJLineCfg& record : segments)
        count += record.bulge != 0 ? 1 : 0;
    return count;
}

// The identity matrix leaves every vertex where it is.
void FCQJLine::redrawent() {
    // Through the polyline's own transform: the merge of this class's override must not run.
    Polyline::transformBy(geom::Matrix3d());
}

// Orders the points left to right, or bottom to top when x differs by less than 1e-8, before
// taking the angle. The same angle results for either order; e.g. (10,0),(0,0) gives the angle
// from (0,0) to (10,0).
double FCQJLine::GetTextAngleOnline(const geom::Point3d& p1, const geom::Point3d& p2) {
    bool fromFirst = p1.x < p2.x;
    if (std::fabs(p1.x - p2.x) < 1e-8)
        fromFirst = p1.y < p2.y;
    return fromFirst ? traygeom::angle(p1, p2) : traygeom::angle(p2, p1);
}

// Fills point and angle for SHOWMODE 1 (start, first segment), 2 (end, last segment) and 3
// (midpoint by length, the segment holding it). Other modes and polylines with fewer than two
// vertices leave both untouched.
void FCQJLine::GetDimAng(const cad::Polyline& polyline, geom::Point3d& point, double& angle) const {
    const unsigned int n = polyline.numVerts();
    if (n < 2)
        return;
    geom::Point3d a, b;
    switch (SHOWMODE) {
    case 1:
        polyline.getPointAtParam(0, point);
        polyline.getPointAt(0, a);
        polyline.getPointAt(1, b);
        angle = GetTextAngleOnline(a, b);
        break;
    case 2:
        polyline.getEndPoint(point);
        polyline.getPointAt(n - 2, a);
        polyline.getPointAt(n - 1, b);
        angle = GetTextAngleOnline(a, b);
        break;
    case 3: {
        point = traygeom::pointAtDist(polyline, traygeom::length(polyline) / 2);
        double param = 0;
        polyline.getParamAtPoint(point, param);
        // The integer part of the parameter is the segment index; clamping to n-2 keeps k+1 a
        // valid vertex when the parameter reaches n-1.
        const unsigned int k = std::min(static_cast<unsigned int>(param), n - 2);
        polyline.getPointAt(k, a);
        polyline.getPointAt(k + 1, b);
        angle = GetTextAngleOnline(a, b);
        break;
    }
    default:
        break;
    }
}

std::string FCQJLine::dimText(const FCQJLineCfg& record) const {
    std::string text = replaceAll(FORMAT, "WEIGHT", IntToStr(static_cast<int>(record.QJWEIGHT)));
    text = replaceAll(text, "HEIGHT", IntToStr(static_cast<int>(record.QJHEIGHT)));
    return replaceAll(text, "GCBL", record.GCBL);
}

// Builds one text for a segment: placement 0 near the start, 1 near the end and anything else at
// the middle. It is set off sideways by c so it clears a tray drawn w wide. Returns null when the
// text does not fit.
std::unique_ptr<cad::Text> FCQJLine::GetDimText(const geom::Point3d& start, const geom::Point3d& end,
                                                const std::string& text, int placement, double w,
                                                double bulge) const {
    // The chord is measured before the swap; the distance is the same either way.
    geom::Point3d s = start, e = end;
    const double chord = s.distanceTo(e);
    // As in measuringPolyline, the path runs from the smaller x, so placement 0 always goes at the
    // left end, whatever the record's direction.
    if (s.x >= e.x) {
        std::swap(s, e);
        bulge = -bulge;
    }
    const std::unique_ptr<cad::Polyline> owned = chordPolyline(s, e, bulge);
    const cad::Polyline& path = *owned;
    auto label = std::make_unique<cad::Text>(geom::Point3d(), text, TEXTH);
    if (const TextLook look = textLook(); !look.style.isNull()) {
        label->setTextStyle(look.style);
        if (look.widthFactor)
            label->setWidthFactor(*look.widthFactor);
    }
    // Height and zero rotation are set before the extents are measured, so L is the unrotated
    // length of the text.
    label->setHeight(TEXTH);
    label->setRotation(0);
    geom::Extents3d box;
    double L = 0;
    // When the extents are not available, L stays 0 and the text is placed as if it had no length.
    if (label->getGeomExtents(box) == cad::Status::Ok && box.isValid())
        L = box.maxPoint.x - box.minPoint.x;
    // Half of 1.1 times the width plus the text height; e.g. w 300 and TEXTH 250 give (330 + 250)
    // / 2 = 290.
    const double c = (1.1 * w + TEXTH) / 2;
    const double D = traygeom::length(path);
    geom::Point3d position;
    double rotation = 0;
    // Start: the rotation follows the chord from s to the point L + w along the path, and the
    // position comes from CKQGeo::PtPy applied to s, the point w along, and c.
    if (placement == 0) {
        const geom::Point3d P = traygeom::pointAtDist(path, L + w);
        rotation = traygeom::angle(s, P);
        const geom::Point3d Q = traygeom::pointAtDist(path, w);
        position = CKQGeo::PtPy(s, Q, c);
    } else if (placement == 1) {
        // The mirror of the start case: the point lies L + w back from the end, and the offset is
        // -c.
        const geom::Point3d P = traygeom::pointAtDist(path, D - (L + w));
        rotation = traygeom::angle(P, e);
        position = CKQGeo::PtPy(e, P, -c);
    } else {
        // Middle: the rotation follows the chord, and the position is built about the chord
        // midpoint M with half the text length. It is then shifted by the gap between the arc's
        // halfway point and M, so on a bulged segment the text sits beside the arc.
        rotation = traygeom::angle(s, e);
        const geom::Point3d M{(s.x + e.x) / 2, (s.y + e.y) / 2, 0};
        const geom::Point3d S = CKQGeo::PtYc(e, M, L / 2);
        position = CKQGeo::PtPy(e, S, -c);
        position += traygeom::pointAtDist(path, D / 2) - M;
    }
    // Tested after placing: a 1000-long chord with L 400 and TEXTH 250 gives 500 < 650, so no text
    // is made.
    if (chord / 2 < L + TEXTH)
        return nullptr;
    label->setRotation(rotation);
    label->setPosition(position);
    return label;
}

// The TEXTSTYLE style and its x scale from the drawing. The look is empty, with a null style, when
// there is no database or no such style, and then GetDimText keeps the text's own style.
// widthFactor is set only when the style record opens.
FCQJLine::TextLook FCQJLine::textLook() const {
    TextLook look;
    cad::Database* db = namesDatabase();
    if (!db)
        return look;
    cad::ObjectPtr<cad::TextStyleTable> table(db->textStyleTableId(), cad::OpenMode::ForRead);
    if (!table || table->getAt(TEXTSTYLE, look.style) != cad::Status::Ok)
        return {};
    cad::ObjectPtr<cad::TextStyleTableRecord> record(look.style, cad::OpenMode::ForRead);
    if (record)
        look.widthFactor = record->xScale();
    return look;
}

// The texts of one record, each with its stored drag offset added. SHOWMODE 0 gives head and tail,
// 1 head, 2 tail, 3 middle. Hidden and zero-length records give none. This order numbers the text
// grips, which is why getGripPoints and movetextpost both call it with forGrips true.
std::vector<FCQJLine::PlacedText> FCQJLine::recordTexts(const FCQJLineCfg& record, bool forGrips) const {
    std::vector<PlacedText> texts;
    if (!record.showText || record.start.isEqualTo(record.end))
        return texts;
    const std::string text = dimText(record);
    // With ISSANEK the texts clear the record's own width; otherwise they clear the common
    // LINEWEIGHT.
    const double w = ISSANEK ? record.QJWEIGHT : LINEWEIGHT;
    const auto add = [&](int placement, const geom::Vector3d& offset) {
        std::unique_ptr<cad::Text> label =
            GetDimText(record.start, record.end, text, placement, w, record.bulge);
        // A text that does not fit is skipped, so it has no grip, and every later text grip index
        // moves down by one.
        if (!label)
            return;
        label->setPosition(label->position() + offset);
        texts.push_back({placement, std::move(label)});
    };
    switch (SHOWMODE) {
    case 0:
        add(0, record.headOffset);
        add(1, record.tailOffset);
        break;
    case 1:
        add(0, record.headOffset);
        break;
    case 2:
        add(1, record.tailOffset);
        break;
    case 3:
        add(2, record.midOffset);
        break;
    default:
        // Placed as the middle one and not moved; it offers no grip.
        if (!forGrips)
            add(2, geom::Vector3d());
        break;
    }
    return texts;
}

// Heap-allocated outline pieces handed to the caller. First comes a bare copy through the
// vertices, then offsets and end caps by mode, and last the body with its widths. A QJMODE other
// than 0 or 1 yields only the bare copy.
void FCQJLine::GetPLine(std::vector<cad::Polyline*>& polylines) const {
    const cad::Point3dArray points = getlinepts();
    const std::size_t n = points.size();
    if (n == 0)
        return;
    // Vertices with no record get bulge 0.
    const auto recordBulge = [&](std::size_t i) { return i < segments.size() ? segments[i].bulge : 0.0; };
    const auto throughVertices = [&] {
        auto* polyline = new cad::Polyline;
        for (std::size_t i = 0; i < n; ++i)
            polyline->addVertexAt(static_cast<unsigned int>(i), geom::Point2d{points[i].x, points[i].y},
                                  recordBulge(i), 0, 0);
        return polyline;
    };
    const auto setWidths = [](cad::Polyline& polyline, unsigned int i, double width) {
        polyline.setWidthsAt(i, width, width);
    };
    polylines.push_back(throughVertices());
    std::unique_ptr<cad::Polyline> body(throughVertices());
    const auto appendOffsets = [&](const cad::Polyline& curve, double distance) {
        std::vector<cad::Entity*> offsets;
        // A failed offset adds nothing, and offset pieces that are not polylines are deleted.
        if (curve.getOffsetCurves(distance, offsets) != cad::Status::Ok)
            return;
        for (cad::Entity* entity : offsets) {
            if (auto* polyline = cad::rxCast<cad::Polyline>(entity))
                polylines.push_back(polyline);
            else
                delete entity;
        }
    };
    // A short cross line at an end: from end, half the width to each side along
    // traygeom::leftOf(end, neighbour).
    const auto cap = [&](const geom::Point3d& end, const geom::Point3d& neighbour, double half) {
        const geom::Vector3d side = traygeom::leftOf(end, neighbour) * half;
        auto* polyline = new cad::Polyline;
        polyline->addVertexAt(0, geom::Point2d{end.x + side.x, end.y + side.y}, 0, 0, 0);
        polyline->addVertexAt(1, geom::Point2d{end.x - side.x, end.y - side.y}, 0, 0, 0);
        polylines.push_back(polyline);
    };
    if (QJMODE != 0 && QJMODE != 1)
        return;
    // Without ISSANEK one width, LINEWEIGHT, serves every vertex; with it each segment takes its
    // record's QJWEIGHT. Mode 0 gives the body that width. Mode 1 adds lines half the width to
    // each side and draws the body a third as wide.
    if (!ISSANEK && QJMODE == 0) {
        for (unsigned int i = 0; i < n; ++i)
            setWidths(*body, i, LINEWEIGHT);
    } else if (!ISSANEK) {
        // A two-vertex tray of zero length gets only the bare copy.
        if (n == 2 && points[0].isEqualTo(points[1]))
            return;
        appendOffsets(*body, LINEWEIGHT / 2);
        appendOffsets(*body, -LINEWEIGHT / 2);
        if (n >= 2) {
            cap(points[0], points[1], LINEWEIGHT / 2);
            cap(points[n - 1], points[n - 2], LINEWEIGHT / 2);
        }
        for (unsigned int i = 0; i < n; ++i)
            setWidths(*body, i, LINEWEIGHT / 3);
    } else if (QJMODE == 0) {
        // Widths go on segment starts only, so the last vertex keeps width 0.
        for (unsigned int i = 0; i + 1 < n && i < segments.size(); ++i)
            setWidths(*body, i, segments[i].QJWEIGHT);
    } else {
        for (unsigned int i = 0; i + 1 < n && i < segments.size(); ++i) {
            // Each segment is offset along its straight chord, ignoring its bulge, so segments of
            // different widths each get their own pair of lines.
            const std::unique_ptr<cad::Polyline> chord = chordPolyline(points[i], points[i + 1], 0);
            appendOffsets(*chord, segments[i].QJWEIGHT / 2);
            appendOffsets(*chord, -segments[i].QJWEIGHT / 2);
        }
        for (unsigned int i = 0; i < n && i < segments.size(); ++i)
            setWidths(*body, i, segments[i].QJWEIGHT / 3);
    }
    // The body goes last, because GetEnts gives the last piece the tray's line type.
    polylines.push_back(body.release());
}

// One three-point mark per vertex, with arms 2 * LINEWEIGHT long (e.g. 100 gives 200) and width
// 1.1 * LINEWEIGHT. With ISSANEK, the neighbouring records' QJWEIGHT is used instead. Inner marks
// run from the previous side through the vertex to the next side.
void FCQJLine::Getwglines(std::vector<cad::Polyline*>& polylines) const {
    const cad::Point3dArray points = getlinepts();
    const std::size_t n = points.size();
    const double d = 2 * LINEWEIGHT;
    for (std::size_t g = 0; g < n; ++g) {
        const geom::Point3d& p = points[g];
        // At the first and last vertex A equals p, so the mark's first arm has zero length.
        geom::Point3d A = p, B;
        if (g == 0)
            B = traygeom::pointAtDist(*this, d); // on a tray shorter than d: its end
        else if (g == n - 1)
            B = traygeom::PointAlongChord(p, points[g - 1], d);
        else {
            A = traygeom::PointAlongChord(p, points[g - 1], d);
            B = traygeom::PointAlongChord(p, points[g + 1], d);
        }
        auto* mark = new cad::Polyline;
        const geom::Point3d corners[] = {A, p, B};
        for (unsigned int i = 0; i < 3; ++i)
            mark->addVertexAt(i, geom::Point2d{corners[i].x, corners[i].y}, 0, 1.1 * LINEWEIGHT,
                              1.1 * LINEWEIGHT);
        if (ISSANEK && !segments.empty()) {
            if (g == 0) {
                mark->setWidthsAt(0, segments[0].QJWEIGHT, segments[0].QJWEIGHT);
                mark->setWidthsAt(1, segments[0].QJWEIGHT, segments[0].QJWEIGHT);
            } else if (g == n - 1) {
                mark->setWidthsAt(0, segments.back().QJWEIGHT, segments.back().QJWEIGHT);
                mark->setWidthsAt(1, segments.back().QJWEIGHT, segments.back().QJWEIGHT);
            } else if (g < segments.size()) {
                mark->setWidthsAt(0, segments[g - 1].QJWEIGHT, segments[g - 1].QJWEIGHT);
                mark->setWidthsAt(1, segments[g].QJWEIGHT, segments[g].QJWEIGHT);
            }
        }
        polylines.push_back(mark);
    }
}

// LINETYPE's id, loaded from acad.lin when it is missing. Continuous is used when the line type
// cannot be found or loaded, or when there is no database.
cad::ObjectId FCQJLine::outlineLinetype() const {
    cad::Database* db = namesDatabase();
    const cad::ObjectId continuous = findLinetypeId(db, "Continuous");
    cad::ObjectId id = findLinetypeId(db, LINETYPE);
    // Found, or no database to load into.
    if (!id.isNull() || !db)
        return id.isNull() ? continuous : id;
    if (loadLinetype(LINETYPE, *db))
        id = findLinetypeId(db, LINETYPE);
    return id.isNull() ? continuous : id;
}

// Collects every drawable piece for the caller to own: the outline, then joint marks when ISSHOWJT
// is set, then texts when ISSHOW is set. Only the last outline piece takes LINETYPE and LINEBL;
// the rest are Continuous at scale 1. No block references are added.
void FCQJLine::GetEnts(std::vector<cad::BlockReference*>&, std::vector<cad::Polyline*>& polylines,
                       std::vector<cad::Text*>& texts) const {
    changdatafromline();
    std::vector<cad::Polyline*> outline;
    GetPLine(outline);
    const cad::ObjectId continuous = findLinetypeId(namesDatabase(), "Continuous");
    const cad::ObjectId linetype = outlineLinetype();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        cad::Polyline* polyline = outline[i];
        const bool last = i + 1 == outline.size();
        polyline->Entity::setColorIndex(LINECO);
        polyline->setLinetype(last ? linetype : continuous);
        polyline->setLinetypeScale(last ? LINEBL : 1.0);
        polyline->setLayer(layerId());
        polylines.push_back(polyline);
    }
    if (ISSHOWJT) {
        std::vector<cad::Polyline*> marks;
        Getwglines(marks);
        for (cad::Polyline* mark : marks) {
            mark->Entity::setColorIndex(JTCO);
            mark->setLinetype(continuous);
            mark->setLinetypeScale(1.0);
            mark->setLayer(layerId());
            polylines.push_back(mark);
        }
    }
    if (!ISSHOW)
        return;
    for (const FCQJLineCfg& record : segments) {
        for (PlacedText& placed : recordTexts(record, false)) {
            placed.text->Entity::setColorIndex(TEXTCO);
            placed.text->setLayer(layerId());
            texts.push_back(placed.text.release());
        }
    }
}

// An entity with no object id draws as a plain polyline. Otherwise the pieces come from m_drawn,
// which is given the lookups and the write state and calls GetEnts to build them. Each piece is
// drawn with its own colour, line type and scale.
bool FCQJLine::worldDraw(cad::WorldDraw* context) const {
    if (objectId().isNull())
        return Polyline::worldDraw(context);
    // Worked out on every draw, including a possible acad.lin load through outlineLinetype.
    const DisplayLookups lookups{textLook(), findLinetypeId(namesDatabase(), "Continuous"),
                                 outlineLinetype()};
    const auto pieces =
        m_drawn.get(lookups, !isWriteEnabled(), [this](auto& blocks, auto& polylines, auto& texts) {
            GetEnts(blocks, polylines, texts);
        });
    for (const std::unique_ptr<cad::Polyline>& polyline : pieces->polylines) {
        cad::SubEntityTraits& traits = context->subEntityTraits();
        traits.color = polyline->colorIndex();
        traits.linetype = polyline->linetypeId();
        traits.linetypeScale = polyline->linetypeScale();
        context->geometry().draw(*polyline);
    }
    for (const std::unique_ptr<cad::Text>& text : pieces->texts) {
        context->subEntityTraits().color = text->colorIndex();
        context->geometry().draw(*text);
    }
    return true;
}

void FCQJLine::subClose() {
    Polyline::subClose();
    m_drawn.forget();
}
