#pragma once
// The room-number settings: how number texts look and on which layer the lines and numbers lie,
// kept in section "ROOMNUMSTYLE" of the project's small settings. Texts as they are stored; only
// the height, colour and layer are applied to what is drawn.

#include <string>

class CRoomNumStyle {
public:
    // The number texts' height, read as a real.
    std::string HEIGHT = "100";
    // Edited and stored; applied to no entity.
    std::string style = "宋体1.0";
    // The number texts' colour index, read as an integer.
    std::string col = "1";
    // The layer of number texts, and of a line when it is made and whenever a text is inserted.
    std::string layer = "0";
    // Kept as read.
    std::string floor = "1F";
    std::string showstr = "$Floor+-+$Num";
    std::string strnum = "1";

    // Reads the seven settings; a missing one is written back with the value the member holds.
    void Load();
    void Save() const;

    double Height() const;
    int Colour() const;

private:
    // The settings once, in stored order, each with its key.
    template <class Self, class Visit> static void items(Self& self, Visit visit);
};
