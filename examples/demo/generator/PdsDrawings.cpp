#include "PdsDrawings.h"

#include "DrawingParts.h"

#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/Line.h"
#include "cad/entities/Text.h"

#include <iostream>
#include <string>
#include <vector>

namespace demo {

namespace {

// The application whose text names the group an entity of a frame block belongs to.
constexpr const char* kGroupApp = "PDSDATANAME";
constexpr double kTextHeight = 3;
constexpr double kFrameWidth = 100;
constexpr double kFrameHeight = 60;

struct Part {
    cad::Entity* entity;
    const char* group;
};

cad::AttributeDefinition* attribute(double x, double y, const std::string& tag) {
    return new cad::AttributeDefinition({x, y, 0}, "", tag, tag, kTextHeight);
}

// One IDF frame, 100 x 60 from the origin: the tray part "QJ" (30 wide, y 5 to 55) over which the
// rows "PDSINF0" to "PDSINF2" (a panel each) and their numbers "D0" to "D2" are spread, the data
// attributes "DATA0" to "DATA3" stacked in the other half, and the riser's anchor "PDSIN1", a short
// line at the outer edge. The mirrored frame has the tray part on the right and the anchor on the
// left edge, where the builder takes the group's lower left corner.
std::vector<Part> frameParts(bool mirrored) {
    const double tray = mirrored ? 60 : 10;
    const double numbers = mirrored ? 50 : 42;
    const double data = mirrored ? 5 : 50;
    std::vector<Part> parts{{rectangle(kFrameWidth, kFrameHeight), nullptr},
                            {border(tray, 5, tray + 30, 55), "QJ"}};
    const char* rows[] = {"PDSINF0", "PDSINF1", "PDSINF2"};
    for (int row = 0; row < 3; ++row) {
        const double y = 48 - 6 * row;
        parts.push_back({border(tray + 2, y - 2, tray + 28, y + 2), rows[row]});
        parts.push_back({attribute(numbers, y - 1, "D" + std::to_string(row)), nullptr});
    }
    for (int line = 0; line < 4; ++line)
        parts.push_back({attribute(data, 50 - 6 * line, "DATA" + std::to_string(line)), nullptr});
    const double anchor = mirrored ? 0 : kFrameWidth - 5;
    parts.push_back({new cad::Line({anchor, 30, 0}, {anchor + 5, 30, 0}), "PDSIN1"});
    return parts;
}

bool addFrame(cad::Database& db, const std::string& name, bool mirrored) {
    std::vector<cad::Entity*> entities;
    std::vector<const char*> groups;
    for (const Part& part : frameParts(mirrored)) {
        entities.push_back(part.entity);
        groups.push_back(part.group);
    }
    cad::ObjectId frame;
    return addBlock(db, name, entities, frame) && tagEntities(frame, kGroupApp, groups);
}

// A column's head: a box as wide as a frame, 20 high, with its caption.
bool addHead(cad::Database& db, const std::string& name, const std::string& caption) {
    cad::ObjectId head;
    return addBlock(db, name, {rectangle(kFrameWidth, 20), new cad::Text({5, 8, 0}, caption, 5)}, head);
}

} // namespace

bool writePdsDrawing(const std::filesystem::path& folder) {
    cad::Database templates;
    if (!registerApp(templates, kGroupApp) || !addFrame(templates, "KQPDSBASEBLK", false) ||
        !addFrame(templates, "KQPDSBASEBLKM", true) || !addHead(templates, "KQPDSBASETOP", "弱电间") ||
        !addHead(templates, "KQPDSBASETOPM", "弱电间(镜像)")) {
        std::cerr << "make_demo_drawings: the cabling diagram's blocks could not be made\n";
        return false;
    }
    return save(templates, folder / "PDSBLK.dwg");
}

} // namespace demo
