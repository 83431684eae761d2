// Writes the demo project's library drawings into the project folder given (the drawings are made
// here at build time, never checked in, so a change of the drawing format cannot strand them).
//   make_demo_drawings <project folder>
// "ZARADODI.dwg": the equipment blocks "301-吸顶喇叭出线盒" (a circle of radius 150 about the
// origin) and "308-端子箱" (a closed rectangle (0,0)-(200,100)), and the tray connection point
// "桥架连接点" (two lines crossing at the origin, 200 long), with its preview icon, which is also
// its picture "blkbmp/桥架连接点.bmp".
// "layers.dwg": a plan whose layers stand in every state: "A" frozen and locked, "B" off, "C"
// locked, "01-综合布线系统" with colour 3, and the text style "说明" current.
// "traylayer.dwg": a plan whose tray layer "00-桥架管路" (colour 1) is locked.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/TextStyleTable.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "gfx/BmpFile.h"
#include "hostapp/commands/BlockIcon.h"
#include "os/Files.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool addBlock(cad::Database& db, const std::string& name, cad::Entity* entity) {
    cad::ObjectPtr<cad::BlockTable> blocks(db.blockTableId(), cad::OpenMode::ForWrite);
    if (!blocks) {
        delete entity;
        return false;
    }
    auto* block = new cad::BlockTableRecord;
    block->setName(name);
    cad::ObjectId id;
    if (blocks->add(block, id) != cad::Status::Ok) {
        delete block;
        delete entity;
        return false;
    }
    const bool appended = block->appendEntity(entity) == cad::Status::Ok;
    if (appended)
        entity->close();
    else
        delete entity;
    block->close();
    return appended;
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

bool save(cad::Database& db, const std::filesystem::path& path) {
    if (db.saveAs(path.string()) == cad::Status::Ok)
        return true;
    std::cerr << "make_demo_drawings: cannot write " << path.string() << "\n";
    return false;
}

cad::Polyline* rectangle(double width, double height) {
    auto* box = new cad::Polyline;
    for (const geom::Point2d& p :
         std::vector<geom::Point2d>{{0, 0}, {width, 0}, {width, height}, {0, height}})
        box->addVertexAt(box->numVerts(), p);
    box->setClosed(true);
    return box;
}

// The tray connection point: two crossed lines, with its preview icon as BLOCKICON draws it, and
// that icon as its picture in the folder "blkbmp".
bool addConnectionPoint(cad::Database& library, const std::filesystem::path& folder) {
    const std::string name = "桥架连接点";
    cad::ObjectId id;
    {
        cad::ObjectPtr<cad::BlockTable> blocks(library.blockTableId(), cad::OpenMode::ForWrite);
        auto* block = new cad::BlockTableRecord;
        block->setName(name);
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
    const std::optional<std::vector<std::uint8_t>> picture = icon ? gfx::bmpOfPackedDib(*icon) : std::nullopt;
    cad::ObjectPtr<cad::BlockTableRecord> block(id, cad::OpenMode::ForWrite);
    std::error_code error;
    std::filesystem::create_directories(folder / "blkbmp", error);
    return picture && block && block->setPreviewIcon(*icon) == cad::Status::Ok &&
           os::replaceFile((folder / "blkbmp" / (name + ".bmp")).string(),
                           std::string(picture->begin(), picture->end()));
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
    if (!addBlock(library, "301-吸顶喇叭出线盒", new cad::Circle({0, 0, 0}, 150)) ||
        !addBlock(library, "308-端子箱", rectangle(200, 100)) || !addConnectionPoint(library, folder)) {
        std::cerr << "make_demo_drawings: the blocks could not be made\n";
        return 1;
    }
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
    return save(library, folder / "ZARADODI.dwg") && save(plan, folder / "layers.dwg") &&
                   save(trayPlan, folder / "traylayer.dwg")
               ? 0
               : 1;
}
