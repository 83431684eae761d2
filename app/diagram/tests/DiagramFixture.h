#pragma once
// What the diagram tests share: a project whose "PDSBLK.dwg" holds the frame templates
// "KQPDSBASEBLK" and "KQPDSBASEBLKM" (100 x 60 from the origin: a tray part "QJ" from y 0 to 40,
// rows "PDSINF0" to "PDSINF2" all drawn at y 5, a group "HUB", the line group "PDSIN1" in the top
// right corner, or the top left one in the mirrored template, the attributes "D0" to "D3", "NAME"
// and "DATA0" to "DATA3") and the head blocks; workbooks written in code; helpers that run a
// command's worker with a script and read the diagram back.

#include "VossikFixture.h"

#include "app/core/WorkerRegistry.h"
#include "app/diagram/CPdsTable.h"

#include "cad/Database.h"
#include "geom/Point3d.h"

#include <map>
#include <string>
#include <vector>

class DiagramTest : public testsupport::VossikHost {
protected:
    // One sheet: its name and its rows of cell texts, the first row the headings.
    struct Sheet {
        std::string name;
        std::vector<std::vector<std::string>> rows;
    };

    void SetUp() override;

    static cad::Database& db();
    // Writes the template drawing; without the mirrored templates when `mirrored` is false.
    static void writeTemplate(bool mirrored = true);
    // Writes the workbook file of those sheets (as .xlsx) and gives its path.
    static std::string writeWorkbook(const std::string& name, const std::vector<Sheet>& sheets);
    // The fixture workbook: definitions for the rows, the hub, a title attribute and the line group,
    // and the frames with their values (IFGET 1, IDFNUM, FLOOR, N0 to N2, HUB, LINE).
    static std::string writeFrames(const std::string& name,
                                   const std::vector<std::vector<std::string>>& frames);
    static std::vector<std::vector<std::string>> fourFrames();

    // Runs the command's worker with the script as the user's answers; the resources balance after.
    void run(const std::string& command, const std::string& script);

    // The block references of model space carrying the IDF tag, in drawing order.
    static std::vector<cad::ObjectId> frames();
    // The frame of that IDF number (one must exist).
    static cad::ObjectId frame(const std::string& idf);
    static std::map<std::string, std::string> attributes(cad::ObjectId ref);
    // The polylines of model space as their (start, end) points.
    static std::vector<std::pair<geom::Point3d, geom::Point3d>> lines();
    // The names of the model space's block references that are no frames.
    static std::vector<std::string> heads();

    WorkerRegistry m_workers;
};
