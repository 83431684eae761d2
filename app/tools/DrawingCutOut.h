#pragma once
// KQTXQG: cuts a rectangular detail out of the drawing. The designer draws a rectangle; everything
// it touches is copied once, the copies are clipped to a frame just outside the rectangle (lines
// and polylines cut to their parts inside, block references and every other kind through XCLIP,
// the others first made anonymous blocks), and the clipped copies with their frame are dragged to
// a free place. The drawn entities stay as they are; a cancelled drag leaves no trace.

#include "cad/Vocabulary.h"

#include "toolkit/CKQLineInfo.h"

class DrawingCutOut {
public:
    // The whole command: the question, the rectangle, the copies clipped and dragged.
    void Run();

private:
    // Draws the rectangle, its frame and the selection of what they touch, then copies, clips and
    // drags; the automatic dragging of linked lines is off meanwhile.
    void CutOut();
    // The copies of the selected entities clipped to the frame, then the frame.
    cad::ObjectIdArray ClippedCopies();
    // The entity cut or clipped to the frame: what stands for it afterwards.
    cad::ObjectIdArray ClipToFrame(cad::ObjectId entity);
    cad::ObjectIdArray ClipLine(cad::ObjectId line);
    cad::ObjectIdArray ClipPolyline(cad::ObjectId polyline);
    // XCLIP of each block reference of the list to the frame, any old boundary replaced.
    void ClipBlocks(const cad::ObjectIdArray& ids) const;

    CKQLineInfo m_rectangleDrawer;
    cad::ObjectIdArray m_selection;
    cad::ObjectId m_rectangle;
    cad::ObjectId m_frame;
    // The anonymous blocks made to clip the copies of other kinds.
    cad::ObjectIdArray m_clippingBlocks;
    cad::Point3dArray m_rectangleVertices;
    cad::Point3dArray m_frameVertices;
};

// A crossing ("CP") or other polygon selection through the points, of the entity types when they
// are not empty, appended to the ids; no points select nothing.
void SelectByPolygon(const cad::Point3dArray& points, const std::string& types, const std::string& mode,
                     cad::ObjectIdArray& ids);

void KQTXQG();
