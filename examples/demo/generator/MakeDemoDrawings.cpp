// Writes the demo project's library drawings into the project folder given (the drawings are made
// here at build time, never checked in, so a change of the drawing format cannot strand them).
//   make_demo_drawings <project folder>
// "ZARADODI.dwg": the equipment blocks "301-吸顶喇叭出线盒" (a circle of radius 150 about the
// origin) and "308-端子箱" (a closed rectangle (0,0)-(200,100)), the tray connection point
// "桥架连接点" (two lines crossing at the origin, 200 long) with its preview icon, and the counted
// blocks "101-SK-1" (a triangle of side 100), "102-CAM#2" (a rectangle (0,0)-(150,50)) and "103-TV-3" (a
// square (0,0)-(80,80)); the blocks' pictures for the block palette, "blkbmp/<block>.bmp": the block
// in plan, black on white, 64 x 64 pixels, and the equipment blocks' rows of the block table in
// "kqcfg.ini" (section "KQBLOCK") and the counted blocks' rows of the counting-block table
// (section "KQCOUNTBLOCK"), which the configuration store starts from.
// "layers.dwg": a plan whose layers stand in every state: "A" frozen and locked, "B" off, "C"
// locked, "01-综合布线系统" with colour 3, and the text style "说明" current.
// "traylayer.dwg": a plan whose tray layer "00-桥架管路" (colour 1) is locked.
// "texts.dwg": the texts "A1", "B2", "A" and "C1", one above the other at x 0, y 0 to 300.
// "rooms.dwg": the room texts "101", "102" and "103" (height 300) at (2000,5000), (6000,5000) and
// (10000,5000), and "104" at (4000,25000).
// "walls.dwg": a plan with one wall, the line (0,1230)-(3000,1230).
// "table.dwg": a table drawn with lines: rows at y 0, 10, 20, 30 and columns at x 0 and 200 across
// it, the inner column line at x 100 only in the upper two rows; "名称", "数量", "A" and "1" centred
// in those four cells and "合计3" at (50,5) in the lower row.
// "wordtexts.dwg": the texts "A1", "B1", "C1" at y 10 above "A2", "B2", "C2" at y 0, 20 apart from x
// 0 (height 2.5), and "100%d%s" at (0,30).
// "cutout.dwg": the line (50,50)-(200,50) and the circle of radius 20 about (100,100).
// "analysis.dwg": the blocks "A" (a closed rectangle 10 x 10) and "B" (20 x 10), from the origin,
// with references of A at (0,0) and (50,0) and one of B at (100,0).
// "DUVA.dwg" and "tzml.dwg": the frame block and the catalogue template (FrameDrawings.h).
// "PDSBLK.dwg": the cabling diagram's frame and head blocks (PdsDrawings.h); "KORVA.db": the wiring
// tables of the library's blocks (WiringTables.h).
// "configlib.dwg": the library's blocks and "12-插座" (a closed rectangle 50 x 50), which the block
// table does not know: a library for the block configuration to reconcile with.

#include "DrawingParts.h"
#include "FrameDrawings.h"
#include "PdsDrawings.h"
#include "WiringTables.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "gfx/BmpFile.h"
#include "hostapp/commands/BlockIcon.h"
#include "hostapp/display/GraphicsSystem.h"
#include "os/Files.h"
#include "os/PrivateProfile.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using demo::addBlock;
using demo::addToModelSpace;
using demo::rectangle;
using demo::save;

// The picture of a block as the block palette shows it: its entities in plan, black on white,
// fitted into 64 x 64 pixels with a margin.
bool writePicture(cad::ObjectId block, const std::filesystem::path& path) {
    constexpr int kSize = 64;
    geom::Extents3d box;
    {
        cad::ObjectPtr<cad::BlockTableRecord> record(block, cad::OpenMode::ForRead);
        if (!record)
            return false;
        for (const cad::ObjectId id : record->entityIds()) {
            cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
            geom::Extents3d extents;
            if (entity && entity->getGeomExtents(extents) == cad::Status::Ok)
                box.addExt(extents);
        }
    }
    gfx::Device device(kSize, kSize);
    gfx::View view;
    device.add(&view);
    view.add(block, nullptr);
    const geom::Point3d centre = box.center();
    const double side = 1.2 * std::max(box.maxPoint.x - box.minPoint.x, box.maxPoint.y - box.minPoint.y);
    view.camera().setView(centre + geom::Vector3d{0, 0, 1}, centre, {0, 1, 0}, side, side, true);
    const std::optional<gfx::Image> image = view.render();
    const auto bytes = image ? gfx::writeBmp(*image) : std::nullopt;
    if (bytes && os::replaceFile(path.string(), std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                                                 bytes->size())))
        return true;
    std::cerr << "make_demo_drawings: cannot write " << path.string() << "\n";
    return false;
}

struct Layer {
    const char* name;
    int color = 7;
    bool frozen = false;
    bool locked = false;
    bool off = false;
};

bool addLayers(cad::Database& db, const std::vector<Layer>& layers) {
    cad::ObjectPtr<cad::LayerTable> table(db.layerTableId(), cad::OpenMode::ForWrite);
    if (!table)
        return false;
    for (const Layer& spec : layers) {
        auto* layer = new cad::LayerTableRecord;
        layer->setName(spec.name);
        layer->setColorIndex(spec.color);
        layer->setIsFrozen(spec.frozen);
        layer->setIsLocked(spec.locked);
        layer->setIsOff(spec.off);
        if (table->add(layer) != cad::Status::Ok) {
            delete layer;
            return false;
        }
        layer->close();
    }
    return true;
}

// A text style of that name made the current one.
bool makeCurrentTextStyle(cad::Database& db, const std::string& name) {
    cad::ObjectId id;
    {
        cad::ObjectPtr<cad::TextStyleTable> table(db.textStyleTableId(), cad::OpenMode::ForWrite);
        if (!table)
            return false;
        auto* style = new cad::TextStyleTableRecord;
        style->setName(name);
        if (table->add(style, id) != cad::Status::Ok) {
            delete style;
            return false;
        }
        style->close();
    }
    return db.setTextstyle(id) == cad::Status::Ok;
}

// A table drawn with lines and texts, as a designer draws one to be turned into a sheet.
bool addTable(cad::Database& db) {
    struct Segment {
        geom::Point3d from, to;
    };
    const Segment lines[] = {
        {{0, 0, 0}, {200, 0, 0}},     {{0, 10, 0}, {200, 10, 0}}, {{0, 20, 0}, {200, 20, 0}},
        {{0, 30, 0}, {200, 30, 0}},   {{0, 0, 0}, {0, 30, 0}},    {{200, 0, 0}, {200, 30, 0}},
        {{100, 10, 0}, {100, 30, 0}},
    };
    for (const Segment& line : lines)
        if (!addToModelSpace(db, new cad::Line(line.from, line.to)))
            return false;
    const struct {
        const char* text;
        geom::Point3d centre;
    } centred[] = {{"名称", {50, 25, 0}}, {"数量", {150, 25, 0}}, {"A", {50, 15, 0}}, {"1", {150, 15, 0}}};
    for (const auto& cell : centred) {
        auto* text = new cad::Text(cell.centre, cell.text);
        text->setHorizontalMode(cad::TextHorzMode::Center);
        text->setVerticalMode(cad::TextVertMode::Middle);
        text->setAlignmentPoint(cell.centre);
        text->adjustAlignment();
        if (!addToModelSpace(db, text))
            return false;
    }
    return addToModelSpace(db, new cad::Text({50, 5, 0}, "合计3"));
}

// Two rows of three texts to be joined into a document, and a text holding "%".
bool addRowsOfTexts(cad::Database& db) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            if (!addToModelSpace(db, new cad::Text({20.0 * column, 10.0 - 10.0 * row, 0},
                                                   std::string(1, static_cast<char>('A' + column)) +
                                                       std::to_string(row + 1))))
                return false;
    return addToModelSpace(db, new cad::Text({0, 30, 0}, "100%d%s"));
}

// The library's rows of the block table in its text form: system "PAS"; the speaker's box, display
// number 301 (from its name), stays where it is placed; the terminal box, 308, snaps onto walls.
// Blocks added later take display numbers above 308, so the palette's buttons keep their ids: the
// counted blocks of system "PDS" (a socket, a camera, a television socket) take 401 to 403.
constexpr const char* kBlockTable = "PAS;301-吸顶喇叭出线盒;吸顶喇叭;个;吸顶安装;;;0;|"
                                    "PAS;308-端子箱;端子箱;个;挂墙安装;;;1;|"
                                    "PDS;101-SK-1;插座;个;;;;0;401;|"
                                    "PDS;102-CAM#2;摄像机;台;;;;0;402;|"
                                    "PDS;103-TV-3;电视插座;个;;;;0;403;|";
// The counting-block table: the counted blocks with their counting names and units.
constexpr const char* kCountTable = "101-SK-1;插座;个;;;;|102-CAM#2;摄像机;台;;;;|103-TV-3;电视插座;个;;;;|";

bool writeBlockTable(const std::filesystem::path& path) {
    if (os::writeProfileString(path.string(), "KQBLOCK", "KQDATA", kBlockTable) &&
        os::writeProfileString(path.string(), "KQCOUNTBLOCK", "KQDATA", kCountTable))
        return true;
    std::cerr << "make_demo_drawings: cannot write " << path.string() << "\n";
    return false;
}

// A closed triangle standing on (0,0)-(side,0).
cad::Polyline* triangle(double side) {
    auto* outline = new cad::Polyline;
    for (const geom::Point2d& p : std::vector<geom::Point2d>{{0, 0}, {side, 0}, {side / 2, side * 0.866}})
        outline->addVertexAt(outline->numVerts(), p);
    outline->setClosed(true);
    return outline;
}

// The tray connection point: two lines crossing at the origin, 200 long, with its preview icon.
bool addConnectionPoint(cad::Database& library, cad::ObjectId& id) {
    {
        cad::ObjectPtr<cad::BlockTable> blocks(library.blockTableId(), cad::OpenMode::ForWrite);
        auto* block = new cad::BlockTableRecord;
        block->setName("桥架连接点");
        if (!blocks || blocks->add(block, id) != cad::Status::Ok) {
            delete block;
            return false;
        }
        for (auto* line :
             {new cad::Line({-100, -100, 0}, {100, 100, 0}), new cad::Line({-100, 100, 0}, {100, -100, 0})})
            if (block->appendEntity(line) == cad::Status::Ok)
                line->close();
            else
                delete line;
        block->close();
    }
    const std::optional<std::vector<std::uint8_t>> icon = cad::drawBlockIcon(id);
    cad::ObjectPtr<cad::BlockTableRecord> block(id, cad::OpenMode::ForWrite);
    return icon && block && block->setPreviewIcon(*icon) == cad::Status::Ok;
}

// Two blocks of different sizes and their references, for the block analysis to list and replace.
bool addAnalysedBlocks(cad::Database& db) {
    cad::ObjectId a, b;
    return addBlock(db, "A", rectangle(10, 10), a) && addBlock(db, "B", rectangle(20, 10), b) &&
           addToModelSpace(db, new cad::BlockReference({0, 0, 0}, a)) &&
           addToModelSpace(db, new cad::BlockReference({50, 0, 0}, a)) &&
           addToModelSpace(db, new cad::BlockReference({100, 0, 0}, b));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_demo_drawings <project folder>\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    cad::Database library;
    cad::ObjectId speaker, box, connection, powerSocket, camera, tvSocket;
    if (!addBlock(library, "301-吸顶喇叭出线盒", new cad::Circle({0, 0, 0}, 150), speaker) ||
        !addBlock(library, "308-端子箱", rectangle(200, 100), box) ||
        !addConnectionPoint(library, connection) ||
        !addBlock(library, "101-SK-1", triangle(100), powerSocket) ||
        !addBlock(library, "102-CAM#2", rectangle(150, 50), camera) ||
        !addBlock(library, "103-TV-3", rectangle(80, 80), tvSocket)) {
        std::cerr << "make_demo_drawings: the blocks could not be made\n";
        return 1;
    }
    const std::filesystem::path pictures = folder / "blkbmp";
    std::filesystem::create_directories(pictures, error);
    if (!writePicture(speaker, pictures / "301-吸顶喇叭出线盒.bmp") ||
        !writePicture(box, pictures / "308-端子箱.bmp") ||
        !writePicture(connection, pictures / "桥架连接点.bmp") ||
        !writePicture(powerSocket, pictures / "101-SK-1.bmp") ||
        !writePicture(camera, pictures / "102-CAM#2.bmp") ||
        !writePicture(tvSocket, pictures / "103-TV-3.bmp") || !writeBlockTable(folder / "kqcfg.ini"))
        return 1;
    cad::Database plan;
    if (!addLayers(plan, {{.name = "A", .frozen = true, .locked = true},
                          {.name = "B", .off = true},
                          {.name = "C", .locked = true},
                          {.name = "01-综合布线系统", .color = 3}}) ||
        !makeCurrentTextStyle(plan, "说明")) {
        std::cerr << "make_demo_drawings: the plan's layers could not be made\n";
        return 1;
    }
    cad::Database trayPlan;
    if (!addLayers(trayPlan, {{.name = "00-桥架管路", .color = 1, .locked = true}})) {
        std::cerr << "make_demo_drawings: the tray layer could not be made\n";
        return 1;
    }
    cad::Database texts;
    double y = 0;
    for (const char* text : {"A1", "B2", "A", "C1"}) {
        if (!addToModelSpace(texts, new cad::Text({0, y, 0}, text))) {
            std::cerr << "make_demo_drawings: the texts could not be made\n";
            return 1;
        }
        y += 100;
    }
    cad::Database roomPlan;
    const struct {
        const char* text;
        geom::Point3d at;
    } rooms[] = {{"101", {2000, 5000, 0}},
                 {"102", {6000, 5000, 0}},
                 {"103", {10000, 5000, 0}},
                 {"104", {4000, 25000, 0}}};
    for (const auto& room : rooms) {
        if (!addToModelSpace(roomPlan, new cad::Text(room.at, room.text, 300))) {
            std::cerr << "make_demo_drawings: the room texts could not be made\n";
            return 1;
        }
    }
    cad::Database wallPlan;
    if (!addToModelSpace(wallPlan, new cad::Line({0, 1230, 0}, {3000, 1230, 0}))) {
        std::cerr << "make_demo_drawings: the wall could not be made\n";
        return 1;
    }
    cad::Database table;
    if (!addTable(table)) {
        std::cerr << "make_demo_drawings: the table could not be made\n";
        return 1;
    }
    cad::Database wordTexts;
    if (!addRowsOfTexts(wordTexts)) {
        std::cerr << "make_demo_drawings: the rows of texts could not be made\n";
        return 1;
    }
    cad::Database detail;
    if (!addToModelSpace(detail, new cad::Line({50, 50, 0}, {200, 50, 0})) ||
        !addToModelSpace(detail, new cad::Circle({100, 100, 0}, 20))) {
        std::cerr << "make_demo_drawings: the detail could not be made\n";
        return 1;
    }
    cad::Database analysed;
    if (!addAnalysedBlocks(analysed)) {
        std::cerr << "make_demo_drawings: the analysed blocks could not be made\n";
        return 1;
    }
    if (!(save(library, folder / "ZARADODI.dwg") && save(plan, folder / "layers.dwg") &&
          save(trayPlan, folder / "traylayer.dwg") && save(texts, folder / "texts.dwg") &&
          save(roomPlan, folder / "rooms.dwg") && save(wallPlan, folder / "walls.dwg") &&
          save(table, folder / "table.dwg") && save(wordTexts, folder / "wordtexts.dwg") &&
          save(detail, folder / "cutout.dwg") && save(analysed, folder / "analysis.dwg") &&
          demo::writeFrameDrawings(folder) && demo::writePdsDrawing(folder) &&
          demo::writeWiringTables(folder)))
        return 1;
    cad::ObjectId socket;
    if (!addBlock(library, "12-插座", rectangle(50, 50), socket)) {
        std::cerr << "make_demo_drawings: the socket could not be made\n";
        return 1;
    }
    return save(library, folder / "configlib.dwg") ? 0 : 1;
}
