/*
 * Leader probe: leaderCommand runs the application's kqdrawleard, and dumpLeader prints one
 * FNCLeader's LeaderData with its KQLINELEAD extended data on one command-line line, numbers to
 * two decimals and each text line in brackets.
 */
#include "LeaderProbe.h"

#include "entities/lines/leaders/FCLeaderData.h"
#include "entities/lines/leaders/FNCLeader.h"

#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "shared/CommandLine.h"

#include <string>

namespace {

std::string point(const geom::Point3d& p) {
    return "(" + KQT::double2str(p.x, 2) + "," + KQT::double2str(p.y, 2) + ")";
}

} // namespace

void leaderCommand() {
    kqdrawleard();
}

// One line: the points, the settings, the mark and the text lines, bottom line first.
void dumpLeader(cad::ObjectId id) {
    // The extended data is read before the open, but if the leader cannot be opened nothing
    // prints.
    const std::string mark = CXData::GetXData(id, "KQLINELEAD");
    cad::ObjectPtr<FNCLeader> leader(id, cad::OpenMode::ForRead);
    if (!leader)
        return;
    const LeaderData& d = leader->data();
    std::string text = "\nFNCLEADER #" + KQT::GetObjectHandle(id) + " points=" + point(d.firstPoint) +
                       point(d.secondPoint) + " TEXTH=" + KQT::double2str(d.textHeight, 2) +
                       " DISTEXT=" + KQT::double2str(d.textDistance, 2) +
                       " TMODE=" + std::to_string(d.arrowMode) + " TSIZE=" + KQT::double2str(d.arrowSize, 2) +
                       " MODE=" + std::to_string(d.linePosition) +
                       " MODELINE=" + std::to_string(d.frameMode) + " KQLINELEAD=" + mark + " lines=";
    // An empty text line still prints as [], so the number of lines stays visible.
    for (const leadstring& line : d.lines)
        text += "[" + line.str + "]";
    shared::CommandLine::instance().print(text);
}
