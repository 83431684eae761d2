#pragma once
// CRoomData: the rooms of a drawing as the room table and the point report see them: per drawing
// frame, its floor, the room-number lines with a room in it and one row per numbered room. A room
// belongs to one frame only, so a line running through two floors lists each room once, under the
// floor that holds it. Rebuilt from the drawing by Gather; nothing of it is stored.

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

// One drawing frame: the room-number lines with a room in it, the frame reference, its floor (empty
// without frame data) and its rooms, line by line in vertex order.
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
    // A record per frame in the order found, and the frame of each room of each line: the first
    // frame whose outline holds the room's vertex. A room no frame holds (its vertex outside, or a
    // number beyond the vertices) goes with the first room of its line that a frame holds; the
    // rooms of a line no frame touches go nowhere. Each frame holds the lines (in the order found)
    // with a room in it, so a line may lie in several frames or in none.
    void GroupLines();
    // A row per number of each line, in the frame its room belongs to, with the room text at the
    // same place of the line's list when there is one.
    void BuildRows();

    // Whether the point lies inside or on the outline; an outline of fewer than three points holds
    // nothing.
    static bool IsInside(const geom::Point3d& point, const cad::Point3dArray& outline);

private:
    static constexpr int kNoFrame = -1;
    // The frames a line's rooms belong to: an index into the frame records per vertex, and the
    // frame of the rooms beyond the vertices; kNoFrame for a line in no frame.
    struct RoomHomes {
        std::vector<int> ofVertex;
        int ofLine = kNoFrame;
        int of(std::size_t room) const { return room < ofVertex.size() ? ofVertex[room] : ofLine; }
    };
    // One per line of lineIds, set by GroupLines.
    std::vector<RoomHomes> m_homes;
};
