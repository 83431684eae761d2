#pragma once
// The command classes through which the application creates and edits number lines and room lines:
// drawing a line from points or interactively, adding, inserting, renaming and removing points,
// reading and replacing the records, and the line's dialog. Every member that takes a line id opens
// that line for write and closes it before returning; an id that does not open as a line of the
// class changes nothing. One implementation serves both classes.

#include "entities/lines/numbers/FNUMLine.h"
#include "entities/lines/numbers/FRoomLine.h"

#include "toolkit/CKQLineInfo.h"

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

// The layer new number and room lines are put on.
inline constexpr const char* kNumberLineLayer = "KQ编号线";

template <class Line> class FLabelLineData : public CKQLineInfo {
public:
    using Record = std::remove_cvref_t<decltype(std::declval<Line>().m_data.front())>;

    // A new line through the points with the family's settings and text height `h`, on layer
    // "KQ编号线", without records: 1; 0 when it cannot be appended (nothing is left behind).
    int drawNUM(cad::Point3dArray& pts, double h);
    // The user draws a line point by point: 0 when fewer than two points were given.
    int drawNUM(double h);
    // Appends a copy of the record and gives every vertex the line's current width again.
    void adddata(cad::ObjectId id, const Record& data);
    // Inserts the point and the record after vertex n (n = -1: before the first).
    void addmidpt(cad::ObjectId id, Record data, int n, geom::Point3d pt);
    // Removes vertex n with its record; a line of two vertices is erased whole.
    void delmidpt(cad::ObjectId id, int n);
    // Record n's room becomes the text (a valid n only); the line is marked changed either way.
    void setroomname(cad::ObjectId id, const std::string& room, int n);
    void Getdata(cad::ObjectId id, std::vector<Record>& data);
    // Replaces the records; the vertices stay.
    void Setdata(cad::ObjectId id, const std::vector<Record>& data);
    // Runs the line's dialog; true when the user left it with OK.
    bool show(cad::ObjectId id);
    // The line's text height; 5.0 when the id opens as neither a number line nor a room line.
    double GetTextHeight(cad::ObjectId id);

private:
    // The line created with the settings and the given height, its vertices, width and colour set.
    Line* newLine(const cad::Point2dArray& points, double h);
    int append(Line* line);
};

class FNUMLineData : public FLabelLineData<FNUMLine> {};
class FRoomLineData : public FLabelLineData<FRoomLine> {};

extern template class FLabelLineData<FNUMLine>;
extern template class FLabelLineData<FRoomLine>;
