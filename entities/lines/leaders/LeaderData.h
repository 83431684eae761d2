#pragma once
// What both leader classes store: the arrow head, the two points, the text block and its lines,
// with the drawing record and the save-data items they share. The newer leader and the older one
// file the same record after their different bases.

#include "toolkit/RecordItems.h"

#include "cad/Status.h"
#include "geom/Point3d.h"

#include <cstdint>
#include <string>
#include <vector>

class KQTSaveData;

namespace cad {
class DwgFiler;
struct ResBuf;
} // namespace cad

// One line of leader text.
struct leadstring {
    std::string str;

    void items(trelmo::RecordItems& items) { items.text(str, {}); }
};

struct LeaderData {
    // The record version written; records of this version or lower carry no arrow settings.
    static constexpr std::int16_t kRecordVersion = 9;
    static constexpr std::int16_t kArrowlessVersion = 6;

    std::int16_t arrowMode = 0;
    double arrowSize = 0;
    double textDistance = 0;
    geom::Point3d firstPoint;  // arrow point
    geom::Point3d secondPoint; // elbow, start of the shoulder
    double textHeight = 0;
    std::int16_t linePosition = 0; // text block offset from the shoulder, in line slots
    std::int16_t frameMode = 0;    // 0 none, 1 half, 2 full
    std::int16_t reserved = 0;
    std::string textStyleName;
    std::vector<leadstring> lines; // bottom line first

    // Declares the items after the lines and the version, in their stored order, with their keys in
    // the leader's settings section (read by rank by a leader placed from two points) and the
    // version that added the arrow settings.
    void items(trelmo::RecordItems& items);

    void dwgOut(cad::DwgFiler& filer) const;
    // Every item read goes to its field; a record of the arrowless version keeps the arrow
    // settings as they were. The filer's status.
    cad::Status dwgIn(cad::DwgFiler& filer);

    // Empties the list, then appends the items, with `styleName` as the text style.
    void putSave(KQTSaveData& data, const std::string& styleName) const;
    // Reads the items from the cursor into the fields, the style into the style name. The marks
    // come from drawings, so a list whose count is not a number, is negative, or does not give
    // exactly the number of items the list holds is refused: false, nothing changed.
    bool takeSave(KQTSaveData& data);
    // Appends the lines, then the items, to an entity listing (the drawing dump).
    void list(cad::ResBuf*& tail) const;
};
