#pragma once
// CRoomNumLine: the worker of one room-numbering operation. A room-number line is a plain
// lightweight polyline through the centres of the room texts of a floor, in the order picked; at
// each vertex stands a number text, 1 to n from the first vertex to the last. The line keeps the
// handles of its room texts and of its number texts (RoomTags.h), so every change to it erases its
// old numbers and writes them anew. Built for one operation and destroyed after it.

#include "app/rooms/CRoomNumStyle.h"

#include "toolkit/FSsget.h"

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

class CRoomNumLine {
public:
    // Where InsertText puts the new vertex.
    enum class InsertMode { Insert, Extend };

    // Loads the settings.
    CRoomNumLine();

    // The four operations; each ends when the user cancels, and what was drawn stays.
    // A new line through room texts picked one after another.
    void NewLine();
    // One room text inserted into the picked segment of a line, after the segment's start vertex.
    void AddText();
    // The vertex nearest to the pick removed from a line; a line of two vertices is erased with its
    // group.
    void DeletePoint();
    // Room texts appended at the end of a line nearer to the pick.
    void ExtendLine();

    // Erases the current line's numbers and writes one per vertex, grouped with the line. Only
    // objects a group holds together with this line are erased: a copied line, or handles of
    // another line's numbers, erase nothing of others. The anonymous groups left holding the line
    // alone go, so the line is in the one group of its numbers.
    void Renumber();
    // Adds a vertex at q beside the point p of the current line and the current room text's handle
    // at the same place of the list, then saves the list, which renumbers the line. Insert puts the
    // vertex after the start of the segment holding p; Extend puts it in front when p lies nearer
    // to the start, else after the last vertex.
    void InsertText(geom::Point3d p, const geom::Point3d& q, InsertMode mode);
    // Picks the next room text near a point given with a rubber band from base: a text within the
    // tolerance of the point becomes the current room text and its centre is given. False on
    // escape or the keyword "E"; any other answer asks again.
    bool PickNear(double tolerance, const geom::Point3d& base, geom::Point3d& centre);
    // The pick size for extending a line: a fifth of the height of its first number text that still
    // exists; 5 when there is none.
    static double TextTolerance(cad::ObjectId line);

    // The handle list of the current line.
    void ReadTexts();
    // Writes the list to the current line and renumbers it: 1, or 0 when the write failed.
    int SaveTexts();
    // The current room text's handle at the end when pos is not less than the list's length, in
    // front when pos is negative, else after the first pos handles.
    void InsertHandle(int pos);
    void RemoveHandle(int index);

    cad::ObjectId m_line;
    cad::ObjectId m_text;
    FSsget m_select;
    CRoomNumStyle m_style;
    cad::StringArray m_texts;

private:
    // Picks a room-number line as the current line; false for a missed pick or cancel.
    bool PickLine(geom::Point3d& at);
};
