/*
 * Looks up, creates and changes layers and moves entities onto them, in a database passed in or in
 * the working drawing. Read-only queries walk the layer table through forEachLayer and compare
 * names exactly, while AddLayer uses the table's case-ignoring look-up, so the two can disagree on
 * names differing only in case. The name-taking SetEntLayer calls AddLayer first, so a layer name
 * that does not exist yet is created with colour 0.
 */
#include "toolkit/KQLayer.h"

#include "cad/Entity.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/session/DocumentManager.h"
#include "shared/CommandLine.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CKQEnt.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

using cad::ObjectId;
using cad::ObjectIdArray;
using cad::ObjectPtr;
using cad::OpenMode;

// The layer records in table order, each open for read while `visit` runs; false when the table
// does not open.
template <class Visit> bool forEachLayer(cad::Database* db, Visit visit) {
    if (!db)
        return false;
    ObjectPtr<cad::LayerTable> table(db->layerTableId(), OpenMode::ForRead);
    if (!table)
        return false;
    for (ObjectId id : table->recordIds()) {
        ObjectPtr<cad::LayerTableRecord> layer(id, OpenMode::ForRead);
        if (layer)
            visit(id, *layer);
    }
    return true;
}

// The table's own look-up, which ignores case; `id` is written only when the layer is found.
bool lookUpLayer(cad::Database& db, const std::string& name, ObjectId& id) {
    ObjectPtr<cad::LayerTable> table(db.layerTableId(), OpenMode::ForRead);
    ObjectId found;
    if (!table || table->getAt(name, found) != cad::Status::Ok)
        return false;
    id = found;
    return true;
}

// The definitions being walked are passed down, so that a block holding a reference to itself (or
// to a block that holds it) is walked once instead of without end.
void moveShownEntities(ObjectId reference, ObjectId layer, std::vector<ObjectId>& walking) {
    // The reference's attributes are moved before its definition is checked, so a reference to a
    // block already being walked still has its attributes moved.
    KQLayer::SetEntLayer(CKQBlkAtt::GetAllAttrib(reference), layer);
    const ObjectId definition = CKQBlk::GetBlkRecId(reference);
    if (definition.isNull() || std::ranges::find(walking, definition) != walking.end())
        return;
    walking.push_back(definition);
    for (ObjectId entity : CKQBlk::GetAllEnt(definition)) {
        if (CKQEnt::isINSERT(entity))
            moveShownEntities(entity, layer, walking);
        else
            KQLayer::SetEntLayer(entity, layer);
    }
    // Popping on the way out lets a block reached again along another path be walked again; only a
    // cycle is cut.
    walking.pop_back();
}

} // namespace

void KQLayer::SetClayer(ObjectId layer, cad::Database* db) {
    if (db)
        db->setClayer(layer);
}

ObjectId KQLayer::GetClayer(cad::Database* db) {
    return db ? db->clayer() : ObjectId();
}

bool KQLayer::isshow(std::string name, cad::Database* db) {
    bool shown = true;
    forEachLayer(db, [&](ObjectId, const cad::LayerTableRecord& layer) {
        // A name that matches no layer counts as shown, as it does when the database is null or
        // the table does not open.
        if (layer.getName() == name && layer.isOff())
            shown = false;
    });
    return shown;
}

ObjectId KQLayer::GetId(std::string name, cad::Database* db) {
    ObjectId found;
    forEachLayer(db, [&](ObjectId id, const cad::LayerTableRecord& layer) {
        // The first record with that exact name wins; later ones are passed over by the isNull
        // test.
        if (found.isNull() && layer.getName() == name)
            found = id;
    });
    return found;
}

std::string KQLayer::GetlayerName(ObjectId id) {
    ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
    return entity ? entity->layer() : std::string();
}

ObjectIdArray KQLayer::GetEntByLayer(const char* name, cad::Database* db) {
    ObjectIdArray found;
    if (!db)
        return found;
    const std::string wanted = name ? name : "";
    // Only the model space block's entities are searched, compared by exact name.
    for (ObjectId id : CKQBlk::GetAllEnt(db->modelSpaceId())) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForRead);
        if (entity && entity->layer() == wanted)
            found.push_back(id);
    }
    return found;
}

int KQLayer::AddLayer(std::string name, ObjectId& id, int colour) {
    cad::Database* db = cad::DocumentManager::instance().workingDatabase();
    if (!db)
        return 0;
    // An existing layer, found ignoring case, is reused as it is: its colour stays unchanged and
    // id is set to it.
    if (lookUpLayer(*db, name, id))
        return 1;
    {
        ObjectPtr<cad::LayerTable> table(db->layerTableId(), OpenMode::ForWrite);
        if (!table)
            return 0;
        // A name the table refuses leaves the record out of the drawing; the look-up below tells.
        auto layer = std::make_unique<cad::LayerTableRecord>();
        layer->setName(name);
        layer->setColorIndex(colour);
        // When add fails the unique_ptr keeps the record and deletes it.
        if (table->add(layer.get()) == cad::Status::Ok)
            layer.release()->close();
    }
    if (lookUpLayer(*db, name, id))
        return 1;
    shared::CommandLine::instance().print("创建<" + name + ">图层失败,请检查图层的命名规则\n");
    return 0;
}

int KQLayer::AddLayer(std::string name, int colour) {
    ObjectId id;
    return AddLayer(std::move(name), id, colour);
}

int KQLayer::SetEntLayer(ObjectIdArray ids, ObjectId layer) {
    if (ids.empty() || layer.isNull())
        return 0;
    for (ObjectId id : ids) {
        ObjectPtr<cad::Entity> entity(id, OpenMode::ForWrite);
        // Stops at the first entity that does not open and returns 0, leaving the entities before
        // it already moved.
        if (!entity)
            return 0;
        entity->setLayer(layer);
    }
    return 1;
}

int KQLayer::SetEntLayer(ObjectId id, ObjectId layer) {
    return SetEntLayer(ObjectIdArray{id}, layer);
}

int KQLayer::SetEntLayer(ObjectIdArray ids, std::string layer) {
    ObjectId layerId;
    // Returns 0 without moving anything when the layer can neither be found nor made.
    if (AddLayer(std::move(layer), layerId, 0) == 0)
        return 0;
    return SetEntLayer(std::move(ids), layerId);
}

int KQLayer::SetEntLayer(ObjectId id, std::string layer) {
    return SetEntLayer(ObjectIdArray{id}, std::move(layer));
}

int KQLayer::SetblkEntLayer(ObjectId reference, ObjectId layer) {
    // A null layer means the reference's own layer, so the shown entities are moved to the layer
    // the reference is on.
    if (layer.isNull()) {
        ObjectPtr<cad::Entity> open(reference, OpenMode::ForRead);
        if (!open)
            return 0;
        layer = open->layerId();
    }
    std::vector<ObjectId> walking;
    // Always 1 here: failures to move single entities inside the walk are not reported.
    moveShownEntities(reference, layer, walking);
    return 1;
}

void KQLayer::SetLayerCO(std::vector<layerdata>& list, cad::Database* db) {
    if (!db)
        return;
    ObjectPtr<cad::LayerTable> table(db->layerTableId(), OpenMode::ForWrite);
    if (!table)
        return;
    for (ObjectId id : table->recordIds()) {
        ObjectPtr<cad::LayerTableRecord> layer(id, OpenMode::ForWrite);
        if (!layer)
            continue;
        const auto entry = std::ranges::find_if(
            list, [&layer](const layerdata& data) { return data.name == layer->getName(); });
        if (entry != list.end())
            layer->setColorIndex(static_cast<std::int16_t>(entry->colour));
    }
}

int KQLayer::GetAllLayerdata(std::vector<layerdata>& list, cad::Database* db) {
    list.clear();
    const bool opened = forEachLayer(db, [&list](ObjectId, const cad::LayerTableRecord& layer) {
        list.push_back({layer.colorIndex(), layer.getName()});
    });
    // -1 tells a table that did not open apart from an empty table, which gives 0.
    return opened ? static_cast<int>(list.size()) : -1;
}

int KQLayer::GetAllLayerName(cad::StringArray& names, cad::Database* db) {
    std::vector<layerdata> layers;
    // names is not cleared, so the result counts texts it held before too, and a failed table read
    // adds nothing.
    GetAllLayerdata(layers, db);
    for (const layerdata& layer : layers)
        names.push_back(layer.name);
    return static_cast<int>(names.size());
}
