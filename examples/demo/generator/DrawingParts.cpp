/*
 * Builds drawing content from entities created with new. Each helper either hands an entity to the
 * database and closes it, or deletes it, so a caller never deletes what it passed in. Tables and
 * existing records are opened through ObjectPtr, while records made here are closed by hand once
 * added. Each step reports failure by returning false and leaves earlier additions in the
 * database.
 */
#include "DrawingParts.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/SymbolTable.h"

#include <iostream>

namespace demo {

bool addBlock(cad::Database& db, const std::string& name, const std::vector<cad::Entity*>& entities,
              cad::ObjectId& id) {
    // Index of the first entity not yet owned by the database; deleteRest deletes from there to
    // the end, so each entity is deleted at most once.
    std::size_t next = 0;
    auto deleteRest = [&] {
        for (; next < entities.size(); ++next)
            delete entities[next];
    };
    cad::ObjectPtr<cad::BlockTable> blocks(db.blockTableId(), cad::OpenMode::ForWrite);
    // Nothing has been handed over yet, so every entity is deleted.
    if (!blocks) {
        deleteRest();
        return false;
    }
    auto* block = new cad::BlockTableRecord;
    block->setName(name);
    if (blocks->add(block, id) != cad::Status::Ok) {
        // When add fails the record does not belong to the table, so it is deleted along with
        // every entity.
        delete block;
        deleteRest();
        return false;
    }
    bool appended = true;
    // Stops after the first failed append: the loop's increment moves next past the entity just
    // deleted, then deleteRest deletes the rest. With A, B and C where B fails, A is closed in the
    // block, and B and C are deleted.
    for (; next < entities.size() && appended; ++next) {
        appended = block->appendEntity(entities[next]) == cad::Status::Ok;
        if (appended)
            entities[next]->close();
        else
            delete entities[next];
    }
    deleteRest();
    // The block stays in the table with the entities appended so far, even when false is returned;
    // an empty list gives an empty block and true.
    block->close();
    return appended;
}

bool addBlock(cad::Database& db, const std::string& name, cad::Entity* entity, cad::ObjectId& id) {
    return addBlock(db, name, std::vector<cad::Entity*>{entity}, id);
}

bool addToModelSpace(cad::Database& db, cad::Entity* entity) {
    cad::ObjectPtr<cad::BlockTableRecord> space(db.modelSpaceId(), cad::OpenMode::ForWrite);
    // On failure the entity was never handed to model space, so it is deleted here.
    if (!space || space->appendEntity(entity) != cad::Status::Ok) {
        delete entity;
        return false;
    }
    entity->close();
    return true;
}

cad::Polyline* rectangle(double width, double height) {
    auto* box = new cad::Polyline;
    for (const geom::Point2d& p :
         std::vector<geom::Point2d>{{0, 0}, {width, 0}, {width, height}, {0, height}})
        box->addVertexAt(box->numVerts(), p);
    box->setClosed(true);
    return box;
}

cad::Polyline* border(double left, double bottom, double right, double top) {
    auto* outline = new cad::Polyline;
    for (const geom::Point2d& p :
         std::vector<geom::Point2d>{{left, bottom}, {left, top}, {right, top}, {right, bottom}})
        outline->addVertexAt(outline->numVerts(), p);
    outline->setClosed(true);
    return outline;
}

bool registerApp(cad::Database& db, const std::string& name) {
    cad::ObjectPtr<cad::RegAppTable> apps(db.regAppTableId(), cad::OpenMode::ForWrite);
    if (!apps)
        return false;
    auto* app = new cad::RegAppTableRecord;
    app->setName(name);
    if (apps->add(app) != cad::Status::Ok) {
        delete app;
        return false;
    }
    app->close();
    return true;
}

bool tagEntities(cad::ObjectId block, const std::string& app, const std::vector<const char*>& values) {
    cad::ObjectPtr<cad::BlockTableRecord> record(block, cad::OpenMode::ForRead);
    if (!record)
        return false;
    const std::vector<cad::ObjectId> ids = record->entityIds();
    // Pairs the block's i-th entity with values[i] and stops at the shorter list, so extra values
    // or extra entities are ignored.
    for (std::size_t i = 0; i < ids.size() && i < values.size(); ++i) {
        if (!values[i])
            continue;
        cad::ObjectPtr<cad::Entity> entity(ids[i], cad::OpenMode::ForWrite);
        const cad::ResBufPtr group(cad::buildRbChain(
            {{cad::dxf::kRegAppName, app}, {cad::dxf::kXdAsciiString, std::string(values[i])}}));
        // Returns at the first entity that cannot be opened or tagged; entities tagged before it
        // keep their data.
        if (!entity || entity->setXData(group.get()) != cad::Status::Ok)
            return false;
    }
    return true;
}

bool save(cad::Database& db, const std::filesystem::path& path) {
    if (db.saveAs(path.string()) == cad::Status::Ok)
        return true;
    std::cerr << "make_demo_drawings: cannot write " << path.string() << "\n";
    return false;
}

} // namespace demo
