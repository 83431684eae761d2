#pragma once
// KQTLine: a line drawn into model space of the working drawing between two points, and the moving
// of a line's start or end point.

#include "cad/Vocabulary.h"

class KQTLine {
public:
    // The new line's id; null when it could not be appended.
    static cad::ObjectId draw(geom::Point3d& start, geom::Point3d& end);
    // Nothing when the id names no line or the line does not open for write.
    static void SetLineStartp(cad::ObjectId& id, geom::Point3d& pt);
    static void SetLineEndp(cad::ObjectId& id, geom::Point3d& pt);
};
