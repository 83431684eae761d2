#pragma once
// CRoomData: the rooms of a drawing as the room table and the point report see them: per drawing
// frame, its floor, the room-number lines with a vertex inside it and one row per numbered room.
// Rebuilt from the drawing by Gather; nothing of it is stored.

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>
#include <vector>

// One numbered room: its room text and number text, its point counts as the room text keeps them
// ("2;1;0;"), its number and its name as plain text. A room whose text is gone has an empty name
// and no values.
struct RoomRowData {
    cad::ObjectId text;
    cad::ObjectId number;
    std::string values;
    std::string num;
    std::string name;
};

// One drawing frame: the room-number lines with a vertex inside it, the frame reference, its floor
// (empty without frame data) and its rooms, line by line in vertex order.
struct RoomFrameData {
    cad::ObjectIdArray lines;
    cad::ObjectId frame;
    std::string floor;
    std::vector<RoomRowData> rows;
};

class CRoomData {
public:
    std::vector<RoomFrameData> frames;
    cad::ObjectIdArray frameIds;
    cad::ObjectIdArray lineIds;

    // CollectFrames, GroupLines and BuildRows in this order.
    void Gather();
    // Every drawing frame (a block reference with frame data) and every room-number line of the
    // drawing.
    void CollectFrames();
    // A record per frame in the order found, holding each line (in the order found) with a vertex
    // inside the frame's outline; a line may lie in several frames or in none.
    void GroupLines();
    // A row per number of each line of each frame, with the room text at the same place of the
    // line's list when there is one.
    void BuildRows();

    // Whether the point lies inside or on the outline; an outline of fewer than three points holds
    // nothing.
    static bool IsInside(const geom::Point3d& point, const cad::Point3dArray& outline);
};
