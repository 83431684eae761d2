#pragma once
// What the sheets tests share: a project whose template drawing "DUVA.dwg" holds the A3 frame block
// "KQTK-A3" (outer border "W" 420 x 297 from the origin, inner border "N" from (25,5) to (415,292),
// the coded lines "W0" on the left side and "N2" on the inner top side, the nested block "TUZUP" at
// the inner border's top-left corner, and the attributes "TH", "TM", "BL" and "TZINFO" beside a
// constant one); helpers that run a command's worker with a script and read frames back.

#include "VossikFixture.h"

#include "app/core/WorkerRegistry.h"

#include "cad/Database.h"
#include "geom/Point3d.h"

#include <map>
#include <string>
#include <vector>

class SheetsTest : public testsupport::VossikHost {
protected:
    void SetUp() override;
    void TearDown() override;

    static cad::Database& db();
    // Writes the template drawing with the frame block; `outer` replaces the outer border's
    // vertices and `outerCode` its "KQTKLINE" code.
    static void writeTemplate(
        const std::vector<geom::Point3d>& outer = {{0, 0, 0}, {0, 297, 0}, {420, 297, 0}, {420, 0, 0}},
        const std::string& outerCode = "W");
    // Runs the command's worker with the script as the user's answers; the resources balance after.
    void run(const std::string& command, const std::string& script);
    // The script of KQCRTK's dialog taking the frame type's defaults, with `more` dialog actions
    // before OK, then the drag ending at the point.
    static std::string frameScript(const std::string& more, const std::string& at);

    // The block references of model space carrying the floor tag, in drawing order.
    static std::vector<cad::ObjectId> frames();
    static std::map<std::string, std::string> attributes(cad::ObjectId ref);
    static cad::StringArray frameData(cad::ObjectId ref);
    // The vertices of the definition's polyline tagged with the code, and the first point of its
    // line or reference tagged or named so.
    static std::vector<geom::Point3d> border(const std::string& block, const std::string& code);
    static geom::Point3d startOf(const std::string& block, const std::string& codeOrName);
    // A frame reference of the definition, tagged as KQCRTK tags it, at the point.
    static cad::ObjectId placeFrame(const std::string& block, const geom::Point3d& at,
                                    const std::map<std::string, std::string>& texts);

    static std::string pick(cad::ObjectId id);

    WorkerRegistry m_workers;
};
