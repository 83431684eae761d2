#pragma once
// Shared pieces of the graphics tests: drawings built in code and their recorded graphics.

#include "cad/Database.h"
#include "shared/RecordedGraphics.h"

#include <string>
#include <vector>

namespace cad {
class Entity;
}

namespace graphicstest {

struct LayerSpec {
    const char* name;
    int color = 7;
    int lineWeight = -3;
    cad::ObjectId linetype = {};
    bool off = false;
    bool frozen = false;
    bool plottable = true;
};

cad::ObjectId addLayer(cad::Database& db, const LayerSpec& spec);
cad::ObjectId addLinetype(cad::Database& db, const char* name, std::vector<double> dashes);
// Appends the entity to a block (model space unless one is named), closes it and returns its id.
cad::ObjectId addEntity(cad::Database& db, cad::Entity* entity, cad::ObjectId block = {});
cad::ObjectId addBlock(cad::Database& db, const std::string& name, const std::vector<cad::Entity*>& entities);

// The graphics of model space.
cad::RecordedGraphics recordModelSpace(const cad::Database& db);
// The graphics of one entity drawn on its own.
cad::RecordedGraphics recordEntity(const cad::Entity& entity);

std::vector<cad::PrimitiveKind> kindsOf(const cad::RecordedGraphics& graphics);
// Where an arc's parameter t lands.
geom::Point3d arcPointAt(const cad::RecordedArc& arc, double t);

} // namespace graphicstest
