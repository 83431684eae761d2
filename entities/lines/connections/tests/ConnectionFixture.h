#pragma once
// What the connection-line tests share: a scratch installation, a working drawing, the class
// registered, lines built in code and their pieces described as text.

#include "entities/lines/connections/KQGPLine.h"

#include "ScratchInstallation.h"
#include "testing/Drawing.h"

#include "os/NumberText.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class ConnectionDrawing : public WorkingDrawing, protected ScratchInstallation {
protected:
    ConnectionDrawing() { KQGPLine::rxInit(); }

    static std::unique_ptr<KQGPLine> line(const std::vector<geom::Point2d>& points) {
        auto made = std::make_unique<KQGPLine>();
        for (const geom::Point2d& p : points)
            made->addVertexAt(made->numVerts(), p, 0, 0, 0);
        return made;
    }

    static std::string pt(const geom::Point3d& p) {
        return "(" + os::formatFixed(p.x, 2) + "," + os::formatFixed(p.y, 2) + ")";
    }

    // "(x,y)(x,y)" per drawn piece.
    static std::vector<std::string> pieces(const KQGPLine& line) {
        std::vector<cad::Polyline*> polylines;
        line.GetEnts(polylines);
        std::vector<std::string> out;
        for (cad::Polyline* p : polylines) {
            geom::Point3d a, b;
            p->getPointAt(0, a);
            p->getPointAt(1, b);
            out.push_back(pt(a) + pt(b));
            delete p;
        }
        return out;
    }

    // "(cx,cy) r start end" in degrees; "" without an arc.
    static std::string arc(const KQGPLine& line) {
        std::vector<cad::Arc*> arcs;
        line.GetEnts(arcs);
        if (arcs.empty())
            return "";
        std::unique_ptr<cad::Arc> a(arcs.front());
        return pt(a->center()) + " " + os::formatFixed(a->radius(), 2) + " " +
               os::formatFixed(a->startAngle() * 180 / M_PI, 1) + " " +
               os::formatFixed(a->endAngle() * 180 / M_PI, 1);
    }
};

} // namespace testsupport
