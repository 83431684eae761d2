// Writes the demo project's library drawings into the project folder given (the drawings are made
// here at build time, never checked in, so a change of the drawing format cannot strand them).
//   make_demo_drawings <project folder>
// "ZARADODI.dwg": the equipment blocks "301-吸顶喇叭出线盒" (a circle of radius 150 about the
// origin) and "308-端子箱" (a closed rectangle (0,0)-(200,100)).

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Polyline.h"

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

cad::Polyline* rectangle(double width, double height) {
    auto* box = new cad::Polyline;
    for (const geom::Point2d& p :
         std::vector<geom::Point2d>{{0, 0}, {width, 0}, {width, height}, {0, height}})
        box->addVertexAt(box->numVerts(), p);
    box->setClosed(true);
    return box;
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
        !addBlock(library, "308-端子箱", rectangle(200, 100))) {
        std::cerr << "make_demo_drawings: the blocks could not be made\n";
        return 1;
    }
    const std::string path = (folder / "ZARADODI.dwg").string();
    if (library.saveAs(path) != cad::Status::Ok) {
        std::cerr << "make_demo_drawings: cannot write " << path << "\n";
        return 1;
    }
    return 0;
}
