#pragma once
// A count frame: a lightweight polyline in model space tagged "KQXCOUNT" that marks an area whose
// equipment blocks are counted, with the building, floors and zone it stands for and where its
// statistics table goes. The data lives in the polyline's extended data, one application per item;
// the outline is always the polyline's current vertices, and the table anchor is kept relative to
// the first of them, so moving the frame moves its table's place along.

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>

namespace trelmo {
class RecordItems;
}

class CountFrameData {
public:
    // Fills the record from the frame's extended data (opened once) and vertices: missing groups
    // give empty texts, false flags and offsets 0, but an active frame.
    void ReadFrom(cad::ObjectId frame);
    // Writes the extended data; the "KQXCOUNT" flag only for an active record, so a disabled frame
    // keeps its "0".
    void WriteTo(cad::ObjectId frame) const;
    // The defaults of a new frame from section "COUNTDATAA" of "KORVA.ini" (written back where
    // missing), and active.
    void LoadDefaults();
    // Where the statistics table starts: the first vertex plus the offsets (the origin plus the
    // offsets without vertices).
    geom::Point3d Anchor() const;

    // The items kept in the extended data, in the order they are written, with the defaults of a
    // new frame.
    void items(trelmo::RecordItems& items);

    // "KQXCOUNT" is not "0" (a frame without it is active).
    bool active = false;
    // "KQXCOUNTF", in the floor syntax (FloorText.h).
    std::string floor;
    // "KQXCOUNTR".
    std::string zone;
    // "KQXCOUNTS"; the counting does not filter by it.
    std::string systems;
    // "KQCOUNTLOUNAME".
    std::string building;
    // "KQXCOUNTLR": the table extends leftward from its anchor.
    bool left = false;
    // "KQXCOUNTUD": the table extends downward.
    bool down = false;
    // "KQXCOUNTPX", "KQXCOUNTPY": the anchor relative to the first vertex, stored with 2 decimals.
    double offsetX = 0;
    double offsetY = 0;
    // The polyline's vertices, z 0.
    cad::Point3dArray outline;
};
