#pragma once
// One text of a drawing as the exports place it: the entity's id, the centre of its extents and its
// plain text (multiline formatting removed).

#include "cad/ObjectId.h"
#include "geom/Point3d.h"

#include <string>

struct TextItem {
    cad::ObjectId id;
    geom::Point3d centre;
    std::string text;
};

// The item of a text or multiline text entity, its paragraph breaks turned into blanks.
TextItem textItemOf(cad::ObjectId id);
// The same with the paragraph breaks kept as line feeds, the centre that of the extents the entity
// gives itself.
TextItem paragraphItemOf(cad::ObjectId id);
