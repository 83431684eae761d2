/*
 * Gives each test its own database as the working drawing for the fixture's lifetime, and adds
 * entities, layers and registered applications to it by opening the owning table or model space
 * for write, adding a new record and closing that record at once. The free functions queue parsed
 * script items as user input, and clear that input and the command-line transcript between steps.
 */
#include "WorkingDrawing.h"

#include "cad/BlockTable.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "shared/CommandLine.h"
#include "cad/session/DocumentManager.h"
#include "shared/InputQueue.h"
#include "shared/ScriptParser.h"

#include <gtest/gtest.h>

namespace toolkittest {

void feed(std::string_view script) {
    const cad::ParsedScript parsed = cad::parseScript(script);
    // The assertion returns from feed on a parse error, so nothing is queued and the parser's
    // message is reported.
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    cad::InputQueue::instance().push(parsed.items);
}

void clearInput() {
    cad::InputQueue::instance().clear();
    cad::CommandLine::instance().clear();
}

WorkingDrawing::WorkingDrawing() {
    cad::DocumentManager::instance().setWorkingDatabase(&db);
}

WorkingDrawing::~WorkingDrawing() {
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
}

cad::ObjectId WorkingDrawing::add(cad::Entity* entity) {
    // Failures are recorded with EXPECT rather than thrown, so the test goes on and the returned
    // id may be null.
    cad::ObjectPtr<cad::BlockTableRecord> modelSpace(db.modelSpaceId(), cad::OpenMode::ForWrite);
    cad::ObjectId id;
    EXPECT_EQ(modelSpace->appendEntity(entity, id), cad::Status::Ok);
    entity->close();
    return id;
}

cad::ObjectId WorkingDrawing::addLine() {
    return add(new cad::Line({0, 0, 0}, {1, 1, 0}));
}

cad::ObjectId WorkingDrawing::addLayer(const std::string& name) {
    cad::ObjectPtr<cad::LayerTable> layers(db.layerTableId(), cad::OpenMode::ForWrite);
    auto* layer = new cad::LayerTableRecord;
    layer->setName(name);
    cad::ObjectId id;
    EXPECT_EQ(layers->add(layer, id), cad::Status::Ok);
    layer->close();
    return id;
}

void WorkingDrawing::lockEntitysLayer(cad::ObjectId entity) {
    // The layer name includes the entity's handle text, so each entity locked this way gets a
    // layer of its own and two calls never add the same name.
    const cad::ObjectId layer = addLayer("LOCKED" + entity.handle().text());
    cad::ObjectPtr<cad::Entity>(entity, cad::OpenMode::ForWrite)->setLayer(layer);
    // The entity is moved first and the layer locked after; each temporary pointer closes its
    // object at the end of its statement.
    cad::ObjectPtr<cad::LayerTableRecord>(layer, cad::OpenMode::ForWrite)->setIsLocked(true);
}

void WorkingDrawing::registerApp(const std::string& name) {
    cad::ObjectPtr<cad::RegAppTable> apps(db.regAppTableId(), cad::OpenMode::ForWrite);
    auto* app = new cad::RegAppTableRecord;
    app->setName(name);
    EXPECT_EQ(apps->add(app), cad::Status::Ok);
    app->close();
}

cad::ResBufPtr WorkingDrawing::groupOf(cad::ObjectId id, const std::string& app) {
    cad::ObjectPtr<cad::DbObject> object(id, cad::OpenMode::ForRead);
    // Null when the object cannot be opened; otherwise whatever xData returns for that
    // application.
    return cad::ResBufPtr(object ? object->xData(app) : nullptr);
}

} // namespace toolkittest
