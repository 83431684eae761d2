/*
 * Creates one connection line from the record's settings, or switches every connection line of the
 * working drawing between whole and broken drawing at once. breakline stores the gap length it
 * asks for, then breaks all lines against one shared segment list.
 */
#include "entities/lines/connections/KQGPLineData.h"

#include "entities/FamilySettings.h"
#include "entities/lines/connections/KQGPLine.h"

#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "geom/Matrix3d.h"
#include "hostapp/editor/Editor.h"
#include "os/NumberText.h"

namespace {

const char* const kSection = "DEF";
const char* const kBreakKey = "BREAKDIS";

cad::ObjectIdArray allLines() {
    cad::ObjectIdArray ids;
    FSsget ss;
    ss.Getxss(KQGPLine::kDxfName, "", ids);
    return ids;
}

} // namespace

int KQGPLineData::draw(const cad::Point3dArray& points) {
    auto* line = new KQGPLine;
    for (const geom::Point3d& p : points)
        line->addVertexAt(line->numVerts(), {p.x, p.y}, 0);
    line->put_isK(isK);
    line->put_kLength(kLength);
    line->put_isD(isD);
    line->put_dLength(dLength);
    id = KQT::AddToModelSpaceAndClonse(line, cad::Database::working());
    return id.isNull() ? 0 : 1;
}

void KQGPLineData::restline() {
    for (cad::ObjectId lineId : allLines()) {
        cad::ObjectPtr<KQGPLine> line(lineId, cad::OpenMode::ForWrite);
        if (!line)
            continue;
        line->Restlinept();
        // The identity transform moves nothing; it runs each changed line through its transform
        // after the flag change.
        line->transformBy(geom::Matrix3d());
    }
}

void KQGPLineData::breakline() {
    std::string answer;
    std::string def;
    // Only a normal reply or a cancel ends the prompt, and any other result asks again. An empty
    // reply takes the shown default.
    for (;;) {
        def = ReadSetting("300", kBreakKey, kSection);
        const int result = cad::Editor::instance().getString(true, "\n请输入长度:<" + def + ">: ", answer);
        if (result == cad::RTCAN)
            return;
        if (result == cad::RTNORM)
            break;
    }
    const double k = os::parseDouble(answer.empty() ? def : answer);
    // The chosen length becomes the next call's default, stored before any line is broken.
    WriteSetting(KQT::double2str(k, 2), kBreakKey, kSection);

    const cad::ObjectIdArray ids = allLines();
    if (ids.empty())
        return;
    // The segments are taken from the vertices before any line is broken.
    cad::Point3dArray segments;
    for (cad::ObjectId lineId : ids) {
        cad::ObjectPtr<KQGPLine> line(lineId, cad::OpenMode::ForWrite);
        if (!line)
            continue;
        // Raw vertices are used, without the bend setback. Each line's own segments are in the
        // list, but they never cut it because they share its slope.
        for (unsigned int j = 0; j + 1 < line->numVerts(); ++j) {
            geom::Point3d a, b;
            line->getPointAt(j, a);
            line->getPointAt(j + 1, b);
            segments.push_back(a);
            segments.push_back(b);
        }
    }
    for (cad::ObjectId lineId : ids) {
        cad::ObjectPtr<KQGPLine> line(lineId, cad::OpenMode::ForWrite);
        if (!line)
            continue;
        line->put_kLength(k);
        line->breklinept(segments);
        line->transformBy(geom::Matrix3d());
    }
}
