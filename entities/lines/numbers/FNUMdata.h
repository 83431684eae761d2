#pragma once
// The point records of number lines and room lines: one per vertex, holding what the counting of
// points needs. The application builds and copies them; their member order is part of the
// interface.

#include "toolkit/RecordItems.h"

#include <string>

// The seven texts both records file, in their stored order.
template <class Record> void declarePointTexts(Record& record, trelmo::RecordItems& items) {
    for (std::string* text : {&record.blkname, &record.countname, &record.room, &record.floor, &record.layer,
                              &record.zone, &record.num})
        items.text(*text, {});
}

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

    // Declares the filed items in their stored order, with the record format that first held each.
    void items(trelmo::RecordItems& items) {
        declarePointTexts(*this, items);
        items.flag(isroom, {.since = 9});
    }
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

    // Declares the filed items in their stored order; every record format holds them all.
    void items(trelmo::RecordItems& items) { declarePointTexts(*this, items); }
};
