#pragma once
// CKQLineInfo: draws a lightweight polyline into model space of the working drawing, from given
// points or interactively on the command line, and styles it (layer, colour, width, line type and
// its scale). Number-line, room-line and connection-line classes derive from it; its data members
// are public and their order is part of the interface.

#include "cad/Vocabulary.h"

#include <string>

namespace cad {
class Polyline;
}

class CKQLineInfo {
public:
    CKQLineInfo() = default;
    // Takes an existing polyline: its vertices fill the point list as (x, y, 0).
    explicit CKQLineInfo(cad::ObjectId id);

    // Arcs, closing options and undo, asked on the command line; true when the dialogue ends with a
    // polyline in the drawing, false when nothing was drawn or the polyline was lost.
    virtual bool drawEx();
    // A new polyline through the points, in order; the point list becomes those points. 1.
    virtual int draw(cad::Point3dArray& pts);
    virtual int draw(cad::Point2dArray& pts);
    // Points asked one after the other until Enter or escape; 0 when fewer than two are given.
    virtual int draw();

    // A rectangle from two picked corners, closed; 0 when either answer is not a point.
    int DrawRect();
    // The five points p1, (p2.x, p1.y), p2, (p1.x, p2.y), p1, not flagged closed.
    int DrawRect(geom::Point3d p1, geom::Point3d p2);
    void Setclose(cad::ObjectId id);

    // Styles the held polyline; an empty text or a negative number leaves that part as it is.
    int setline(std::string layer, double width, int colour, std::string linetype, double linetypeScale);
    int setweight(double width);
    int setcolor(int colour);
    int setlinetype(std::string linetype);
    int setlinesc(double linetypeScale);
    int setlayer(std::string layer);
    // Start and end width of one vertex, for a positive width and an existing vertex.
    int setweight(int index, double width);
    int setlinetype(cad::ObjectId linetypeId);
    // Loads the line type from the line-type file "acad.lin" into the working drawing; 1.
    int addlinetype(std::string& name);
    // Appends (pt.x, pt.y) to the held polyline; the point list stays as it is.
    int addendpt(geom::Point2d pt);
    int addendpt(geom::Point3d pt);
    // The held polyline's end point; the origin when none is held or it does not open for write.
    geom::Point3d getLastP();
    // Appends (pt.x, pt.y) as the last vertex when `index` names an existing vertex.
    int addpt(geom::Point3d pt, int index);

    // The host's entity name of the held polyline (an id in this host).
    cad::ObjectId m_nameLine;
    cad::ObjectId m_idLine;
    cad::Point3dArray m_arptLine;

private:
    // Adds (pt.x, pt.y) as the new last vertex: bulge 0 and the polyline's default width.
    static void appendVertex(cad::Polyline& polyline, geom::Point2d pt);
    // A new polyline with these vertices (bulge 0 except the first's, default widths) in model
    // space of the working drawing, held from now on.
    void create(const cad::Point2dArray& vertices, double firstBulge = 0, bool linetypeGeneration = false);
};
