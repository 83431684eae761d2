/*
 * Provides the commands that create, re-type and edit counting lines. draw makes a line through
 * given points, adds it to model space and tags it with its xdata and layer, keeping its id in
 * m_id for the calls after it; the interactive draw then extends that line vertex by vertex.
 * drawline and the first formatline set the system on new or picked lines, and the second
 * formatline copies a source line's data to each picked line. A picked plain polyline or line
 * first gets a new counting line through its points. show opens the edit dialog on a line held
 * open for write.
 */
#include "entities/lines/counting/FCountLineData.h"

#include "entities/lines/counting/CountingDialogs.h"
#include "entities/lines/counting/FCountDlg.h"
#include "entities/lines/counting/FCountLine.h"

#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "geom/Matrix3d.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Resources.h"

#include <functional>

namespace {

// What the re-typing commands let the user pick.
constexpr const char* kRetypeTypes = "FCOUNTLINE,LWPOLYLINE,LINE";
constexpr const char* kRetypePrompt = "请选择要修改的统计线";
constexpr const char* kSourcePrompt = "请选择源统计线";

// Stores the data in the open line, refreshes its section lengths and has it redrawn.
void store(FCountLine& line, const FCountData& data) {
    line.setData(data);
    line.Getdata();
    line.transformBy(geom::Matrix3d());
}

} // namespace

int FCountLineData::draw(cad::Point3dArray& points) {
    auto* line = new FCountLine;
    for (const geom::Point3d& p : points)
        line->addVertexAt(line->numVerts(), geom::Point2d{p.x, p.y});
    // The width and colour come from the defaults read by the constructor and are applied to every
    // vertex just added.
    line->setWeight(line->lineWidth());
    line->setColorIndex(line->lineColor(), true);
    // The append deletes the line when it fails.
    m_id = KQT::AddToModelSpaceAndClonse(line, cad::DocumentManager::instance().workingDatabase());
    if (m_id.isNull())
        return 0;
    // Xdata and layer are set by id, once the append has put the line in the database.
    KQT::SetXData(m_id, kCountLineXData, "1");
    KQLayer::SetEntLayer(m_id, std::string(kCountLineLayer));
    return 1;
}

int FCountLineData::draw() {
    cad::Editor& editor = cad::Editor::instance();
    geom::Point3d first, next;
    if (editor.getPoint("\n第一点:", first) != cad::RTNORM)
        return 0;
    if (editor.getPoint(first, "\n下一点:", next) != cad::RTNORM)
        return 0;
    cad::Point3dArray points{first, next};
    if (!draw(points))
        return 0;
    const cad::ObjectId id = m_id;
    geom::Point3d last = next;
    // Each further point reopens the line, adds a vertex and re-applies the width; the loop ends
    // on any input that is not a point.
    while (editor.getPoint(last, "\n下一点:", next) == cad::RTNORM) {
        addlastpt(id, next);
        last = next;
    }
    return 1;
}

void FCountLineData::addlastpt(cad::ObjectId id, geom::Point3d point) {
    m_id = id;
    cad::ObjectPtr<FCountLine> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return;
    line->addVertexAt(line->numVerts(), geom::Point2d{point.x, point.y});
    line->setWeight(line->lineWidth());
}

void FCountLineData::SetData(cad::ObjectId id, FCountData& data) {
    cad::ObjectPtr<FCountLine> line(id, cad::OpenMode::ForWrite);
    if (line)
        store(*line, data);
}

void FCountLineData::SetData(cad::ObjectId id, const std::string& system, cad::StringArray&) {
    setSystem(id, system, {});
}

void FCountLineData::drawline(const std::string& system, cad::StringArray& names) {
    if (!draw())
        return;
    // The names head the records: the line says what it carries before any section is counted.
    FCountRecord header;
    header.values = names;
    setSystem(m_id, system, {header});
}

void FCountLineData::setSystem(cad::ObjectId id, const std::string& system,
                               std::vector<FCountRecord> records) {
    cad::ObjectPtr<FCountLine> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return;
    // Starts from the stored data so every other setting stays; only the system and the whole
    // record list are replaced.
    FCountData data = line->data();
    data.system = system;
    data.records = std::move(records);
    store(*line, data);
}

cad::ObjectId FCountLineData::lineThrough(cad::ObjectId picked) {
    cad::Point3dArray points;
    {
        // The entity is closed at the end of this block, before draw appends the new line.
        cad::ObjectPtr<cad::Entity> entity(picked, cad::OpenMode::ForRead);
        if (!entity)
            return {};
        if (const auto* polyline = cad::rxCast<cad::Polyline>(entity.get())) {
            for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
                geom::Point2d p;
                polyline->getPoint2dAt(i, p);
                points.push_back({p.x, p.y, 0});
            }
            // A closed polyline gets its first point again at the end, so the new line also covers
            // the closing segment.
            if (polyline->isClosed() && !points.empty())
                points.push_back(points.front());
        } else if (const auto* line = cad::rxCast<cad::Line>(entity.get())) {
            points.push_back(line->startPoint());
            points.push_back(line->endPoint());
        } else {
            return {};
        }
    }
    // A zero from draw means the append failed; the null id then makes retype skip the entity.
    return draw(points) ? m_id : cad::ObjectId();
}

void FCountLineData::retype(const cad::ObjectIdArray& ids, const std::function<void(cad::ObjectId)>& set) {
    for (const cad::ObjectId id : ids) {
        bool counting = false;
        {
            // Opened only to test its type, and closed again before lineThrough or the setter
            // opens it.
            cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
            if (!entity)
                continue;
            counting = cad::rxCast<FCountLine>(entity.get()) != nullptr;
        }
        // Picked polylines and lines stay; a new counting line is made through their points.
        const cad::ObjectId target = counting ? id : lineThrough(id);
        if (!target.isNull())
            set(target);
    }
}

void FCountLineData::formatline(const std::string& system, cad::StringArray& names) {
    FSsget ss;
    cad::ObjectIdArray ids;
    if (!ss.Getss(kRetypePrompt, kRetypeTypes, "", ids))
        return;
    retype(ids, [&](cad::ObjectId id) { SetData(id, system, names); });
}

void FCountLineData::formatline() {
    FSsget ss;
    cad::ObjectId source;
    if (!ss.GetOneEnt(kSourcePrompt, FCountLine::kDxfName, "", source, false))
        return;
    // If the source cannot be opened, the default-constructed data, with no records, is what gets
    // copied.
    FCountData data;
    {
        cad::ObjectPtr<FCountLine> line(source, cad::OpenMode::ForRead);
        if (line)
            data = line->data();
    }
    cad::ObjectIdArray ids;
    // Selection repeats until the user ends it, and every set gets the same data with its lengths
    // refreshed per line.
    while (ss.Getss(kRetypePrompt, kRetypeTypes, "", ids))
        retype(ids, [&](cad::ObjectId id) { SetData(id, data); });
}

void FCountLineData::show(cad::ObjectId id) {
    // Keeps the counting resources in effect while the dialog runs.
    os::ResourceScope resources(countingResources());
    m_id = id;
    // The line stays open for write through the whole modal run, so the dialog's Getdata and
    // setData change it directly; it closes when show returns.
    cad::ObjectPtr<FCountLine> line(id, cad::OpenMode::ForWrite);
    if (!line)
        return;
    FCountDlg dialog(line.get());
    dialog.doModal();
}
