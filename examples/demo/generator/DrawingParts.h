#pragma once
// The small steps the demo generator builds its drawings from: blocks, model-space entities,
// rectangles, tags in extended data and saving.

#include "cad/Database.h"
#include "cad/entities/Polyline.h"

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

// A block of that name holding the entities, in order; its id in `id`. The entities are the
// block's, or deleted when it cannot be made.
bool addBlock(cad::Database& db, const std::string& name, const std::vector<cad::Entity*>& entities,
              cad::ObjectId& id);
bool addBlock(cad::Database& db, const std::string& name, cad::Entity* entity, cad::ObjectId& id);
// Appends the entity to model space (or deletes it when it cannot).
bool addToModelSpace(cad::Database& db, cad::Entity* entity);
// A closed rectangle from the origin, counter-clockwise from (0,0).
cad::Polyline* rectangle(double width, double height);
// A closed four-vertex border with its corners in the order a frame's fitting sets them: bottom left,
// top left, top right, bottom right.
cad::Polyline* border(double left, double bottom, double right, double top);
// Registers the application name that extended data is written under.
bool registerApp(cad::Database& db, const std::string& name);
// Gives each entity of the block, in the block's order, the text of `values` at its place as
// extended data of the application; a null text leaves that entity untagged.
bool tagEntities(cad::ObjectId block, const std::string& app, const std::vector<const char*>& values);
// Saves the drawing, saying on standard error when it cannot.
bool save(cad::Database& db, const std::filesystem::path& path);

} // namespace demo
