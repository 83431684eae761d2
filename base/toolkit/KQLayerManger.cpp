/*
 * Resolves every layer request to one name: GetName returns the name of a fresh KQLAYER_INF
 * whatever it is given, and GetId looks that name up in the database's layer table.
 */
#include "toolkit/KQLayerManger.h"

#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"

std::string KQLayerManger::GetName(const char*, int, cad::Database*) {
    return KQLAYER_INF().name;
}

cad::ObjectId KQLayerManger::GetId(const char* name, int kind, cad::Database* db) {
    if (!db)
        return {};
    cad::ObjectPtr<cad::LayerTable> table(db->layerTableId(), cad::OpenMode::ForRead);
    cad::ObjectId id;
    if (table)
        table->getAt(GetName(name, kind, db), id);
    return id;
}

int KQLayerManger::Init(std::map<std::string, KQLAYER_INF>&, const char*) {
    return 1;
}
