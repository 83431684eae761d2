#pragma once
// The point records of number lines and room lines: one per vertex, holding what the counting of
// points needs. The application builds and copies them; their member order is part of the
// interface.

#include <string>

class FNUMdata {
public:
    std::string floor = "##F";
    std::string room = "#房间";
    std::string blkname;
    std::string countname;
    std::string layer;
    std::string zone = "A区";
    std::string num;
    // Set for a point taken from a room text: only such points take the room of a text their grip
    // is dragged onto.
    bool isroom = false;
};

// The room line's record: the same seven texts, all empty at first, and no room-point flag.
class FRoomNUMdata {
public:
    std::string floor;
    std::string room;
    std::string blkname;
    std::string countname;
    std::string layer;
    std::string zone;
    std::string num;
};
