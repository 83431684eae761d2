#pragma once
// The number-line commands' worker: it decides which objects become vertices of a number line, where
// each vertex lies (the centre of its object's extents, at z 0) and what its point record holds, and
// leaves the line itself to Pardel's FNUMLineData. One object serves one command.

#include "entities/lines/numbers/FLabelLineData.h"

#include "toolkit/FSsget.h"

#include "cad/Vocabulary.h"

#include <string>

// The extended-data flag of the number lines drawn through room texts and blocks together, or through
// blocks passed through the count filter.
inline constexpr const char* kRoomNumberLineFlag = "KQLINENUMROOM";

class CNumLineDraw {
public:
    // kqdrawRoom: a new line through room texts picked one after another.
    void DrawRoomLine();
    // kqdrawFCB: a new line through blocks, or groups of objects made into a block, one per selection.
    void DrawBlockLine();
    // kqdrawFB (one by one): room texts and blocks picked one after another, each block taking the
    // room of the last room text; kqdrawFBE: blocks selected at once and passed through the count
    // filter. Either line is flagged "KQLINENUMROOM".
    void DrawCountLine(bool oneByOne);
    // kqdrawRect: the configured blocks whose insertion points lie strictly inside a drawn rectangle.
    void DrawBlockRects();
    // kqdrawFyc, kqdrawRyc: blocks, or room texts, picked one by one and appended at the line's end;
    // a null line is asked for.
    void ExtendLine(cad::ObjectId line, bool roomTexts);
    // kqdrawFycE: blocks selected at once appended at the line's end.
    void ExtendLineE(cad::ObjectId line);
    // kqdrawFadd, kqdrawRadd: one block, or room text, inserted into the segment picked on a line.
    void AddPoint(bool roomText);
    // kqdrawFdel, kqdrawRdel: the vertex nearest to the pick on a line is deleted.
    void DeletePoint(bool roomText);
    // kqdrawCR: the room of the vertices picked on lines becomes a picked room text.
    void RenameRoom();

    // The point record of a room text or of a block reference; a block's counting record of an empty
    // name takes the block name, in the configuration store.
    static FNUMdata MakeRecord(cad::ObjectId object, bool roomText);
    // The centre of the object's extents, at z 0.
    static geom::Point3d StopOf(cad::ObjectId object);

    FNUMLineData m_line;
    cad::ObjectIdArray m_ids;
    // The type filter and prompt of the near-point pick.
    std::string m_types = "*INSERT";
    std::string m_prompt = "\n请选择图块";

private:
    // A new line built stop by stop: the first stop waits for the second, which creates the line.
    struct Chain;

    // Asks for a point (keyword "E"; a rubber band from the base unless it is at x 0, y 0) until the
    // square of half-size h around it catches an object of the type filter: true with the first one.
    // Cancel, Enter or "E" give false.
    bool PickNear(double h, const geom::Point3d& base, cad::ObjectId& object);
    // Picks one number line with the prompt, keeping the pick point; false when none was picked.
    bool PickLine(const std::string& prompt, cad::ObjectId& line, geom::Point3d& at);
    // Appends the object's stop and record at the line's end; a block takes the room text.
    void AppendStop(cad::ObjectId object, cad::ObjectId line, const std::string& room, bool roomText);
    // Inserts the object's stop and record after the start of the segment that holds the pick point.
    void InsertStop(cad::ObjectId object, cad::ObjectId line, geom::Point3d at, bool roomText);
    // The next stop of a chain: the first is kept, the second creates the line, the others append
    // with the room text.
    void TakeStop(Chain& chain, cad::ObjectId object, bool roomText, const std::string& room);
    // One line through the objects' stops with their block records; none (a null id) for fewer
    // than two.
    cad::ObjectId DrawThrough(const cad::ObjectIdArray& objects);
    // The line asked for when none was handed over; null when the user picks none.
    cad::ObjectId LineOrPick(cad::ObjectId line);

    FSsget m_select;
};
