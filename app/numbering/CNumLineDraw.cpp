/*
 * Draws and edits number lines of type "FNUMLINE" that run through the stops of room texts and
 * blocks, each stop carrying an FNUMdata record. Picks go through m_select and the editor, with
 * m_types and m_prompt as shared state that the entry points set before PickNear reads them.
 * Drawing and record storage go through m_line, whose m_idLine is the line that addendpt and
 * getLastP act on. A Chain builds a line pick by pick: the first object's record is held until the
 * second arrives, because drawNUM needs two stops.
 */
#include "app/numbering/CNumLineDraw.h"

#include "app/counting/CountFilterDialog.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/facades/CKQRef.h"
#include "entities/trays/facades/FBaseEnt.h"

#include "config/DbBase.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CXData.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQTPLLine.h"
#include "toolkit/VYKMTXT.h"

#include "hostapp/editor/Editor.h"
#include "shared/CommandLine.h"

namespace {

constexpr const char* kNumberLineType = "FNUMLINE";
// What a room text's record holds as block and counting name.
constexpr const char* kRoomName = "Z_KQROOM";
// The room of a block's record until a room text gives it one.
constexpr const char* kNoRoom = "##房间";
// The room text blocks appended to an existing line take.
constexpr const char* kAppendedRoom = "#F";
// The pick size of a chain whose first object has no height of its own.
constexpr double kDefaultPickSize = 5.0;

// Matched by substring, so "MTEXT" counts as a room text just as "TEXT" does.
bool isRoomText(cad::ObjectId object) {
    return CKQEnt::gettype(object).find("TEXT") != std::string::npos;
}

bool isBlock(cad::ObjectId object) {
    return CKQEnt::gettype(object).find("INSERT") != std::string::npos;
}

geom::Extents3d extentsOf(cad::ObjectId object) {
    geom::Extents3d extents;
    FBaseEnt::GetEntExtents(object, extents);
    return extents;
}

// Invalid extents give a height of 0, which makes a chain's pick size 0 and PickNear's window a
// single point.
double heightOf(cad::ObjectId object) {
    const geom::Extents3d extents = extentsOf(object);
    return extents.isValid() ? extents.maxPoint.y - extents.minPoint.y : 0.0;
}

} // namespace

struct CNumLineDraw::Chain {
    // 0 means the next object becomes the first record, 1 means the next one draws the line, and 2
    // or more means each further object is appended.
    int taken = 0;
    // The stop of the object taken last: the rubber band's base of the next pick.
    geom::Point3d last;
    // The pick size: a fifth of the first object's height.
    double h = kDefaultPickSize;
    geom::Point3d firstStop;
    FNUMdata first;
    cad::ObjectId line;
    // kqdrawFB: the second object's block record already takes the current room.
    bool secondTakesRoom = false;
};

// floor is always "##F". A block's count name is the BLNAME of its counting entry when one exists;
// an empty BLNAME is first set to the block name in the configuration data itself.
FNUMdata CNumLineDraw::MakeRecord(cad::ObjectId object, bool roomText) {
    FNUMdata record;
    record.floor = "##F";
    record.layer = KQLayer::GetlayerName(object);
    if (roomText) {
        record.room = VYKMTXT(object).Getuntext();
        record.blkname = kRoomName;
        record.countname = kRoomName;
        return record;
    }
    record.room = kNoRoom;
    record.blkname = FCRefInfo(object).blockName;
    record.countname = record.blkname;
    if (const auto counting = DbBase::instance()->GetCountBLKdata(record.blkname)) {
        if (counting->BLNAME.empty())
            counting->BLNAME = record.blkname;
        record.countname = counting->BLNAME;
    }
    return record;
}

// The stop is the centre of the extents, with z set to 0; invalid extents give the origin.
geom::Point3d CNumLineDraw::StopOf(cad::ObjectId object) {
    const geom::Extents3d extents = extentsOf(object);
    if (!extents.isValid())
        return {};
    return {(extents.minPoint.x + extents.maxPoint.x) / 2, (extents.minPoint.y + extents.maxPoint.y) / 2, 0};
}

// The loop asks again until a picked point has an object within h of it on both axes, and takes
// the first object found. Any result other than RTNORM, including the keyword "E", ends it with
// false. For example, the point (100,50) with h 2 searches (98,48) to (102,52). A base at (0,0) is
// treated as no base, so no rubber band is shown from a stop at the origin.
bool CNumLineDraw::PickNear(double h, const geom::Point3d& base, cad::ObjectId& object) {
    cad::Editor& editor = cad::Editor::instance();
    for (;;) {
        editor.initGet(0, "E");
        geom::Point3d p;
        const int result =
            base.x == 0 && base.y == 0 ? editor.getPoint(m_prompt, p) : editor.getPoint(base, m_prompt, p);
        if (result != cad::RTNORM)
            return false;
        cad::ObjectIdArray found;
        if (m_select.GetSSTwoPoint({p.x - h, p.y - h, 0}, {p.x + h, p.y + h, 0}, m_types, found)) {
            object = found.front();
            return true;
        }
    }
}

bool CNumLineDraw::PickLine(const std::string& prompt, cad::ObjectId& line, geom::Point3d& at) {
    return m_select.GetOneEnt(prompt, kNumberLineType, "", line, at, false);
}

// A given line is returned as it is; a null line asks for a pick and stays null if that pick
// fails.
cad::ObjectId CNumLineDraw::LineOrPick(cad::ObjectId line) {
    geom::Point3d at;
    if (line.isNull() && !PickLine("\n请选择统计线", line, at))
        return {};
    return line;
}

// A room text's record keeps its own text as the room; any other record takes the room passed in.
// m_idLine is set first so that addendpt extends this line.
void CNumLineDraw::AppendStop(cad::ObjectId object, cad::ObjectId line, const std::string& room,
                              bool roomText) {
    FNUMdata record = MakeRecord(object, roomText);
    if (!roomText)
        record.room = room;
    m_line.m_idLine = line;
    m_line.addendpt(StopOf(object));
    m_line.adddata(line, record);
}

// The stop goes into the segment nearest the pick point. A block's room is not overridden, so it
// keeps kNoRoom.
void CNumLineDraw::InsertStop(cad::ObjectId object, cad::ObjectId line, geom::Point3d at, bool roomText) {
    const FNUMdata record = MakeRecord(object, roomText);
    int nearVertex = 0;
    int segment = 0;
    KQTPLLine::getPtnumPos(line, at, nearVertex, segment);
    m_line.addmidpt(line, record, segment, StopOf(object));
}

void CNumLineDraw::TakeStop(Chain& chain, cad::ObjectId object, bool roomText, const std::string& room) {
    const geom::Point3d stop = StopOf(object);
    if (chain.taken == 0) {
        chain.first = MakeRecord(object, roomText);
        chain.firstStop = stop;
        // For example, a first object 10 high gives h 2, a search window of 2 each way, and a line
        // size of 2.5*2=5 when the second object is taken.
        chain.h = 0.2 * heightOf(object);
    } else if (chain.taken == 1) {
        FNUMdata second = MakeRecord(object, roomText);
        if (chain.secondTakesRoom && !roomText)
            second.room = room;
        cad::Point3dArray stops{chain.firstStop, stop};
        // If drawing fails, neither taken nor last advances, so the next pick is tried again as
        // the second object.
        if (!m_line.drawNUM(stops, 2.5 * chain.h))
            return;
        chain.line = m_line.m_idLine;
        m_line.adddata(chain.line, chain.first);
        m_line.adddata(chain.line, second);
    } else {
        AppendStop(object, chain.line, room, roomText);
    }
    chain.last = stop;
    ++chain.taken;
}

// Fewer than two objects draws nothing. Every object is recorded as a block, in order, and the
// line size is half the first object's height.
cad::ObjectId CNumLineDraw::DrawThrough(const cad::ObjectIdArray& objects) {
    if (objects.size() < 2)
        return {};
    cad::Point3dArray stops;
    for (cad::ObjectId object : objects)
        stops.push_back(StopOf(object));
    if (!m_line.drawNUM(stops, 0.5 * heightOf(objects.front())))
        return {};
    const cad::ObjectId line = m_line.m_idLine;
    for (cad::ObjectId object : objects)
        m_line.adddata(line, MakeRecord(object, false));
    return line;
}

void CNumLineDraw::DrawRoomLine() {
    m_types = "*TEXT";
    m_prompt = "\n请选择房间";
    cad::ObjectId object;
    // Without a first room text there is nothing to start the line from.
    if (!m_select.GetOneEnt(m_prompt, m_types, "", object, false))
        return;
    Chain chain;
    TakeStop(chain, object, true, {});
    // Each further room text is searched for near the previous stop, until a pick is cancelled.
    while (PickNear(chain.h, chain.last, object))
        TakeStop(chain, object, true, {});
}

void CNumLineDraw::DrawBlockLine() {
    Chain chain;
    for (;;) {
        cad::ObjectIdArray selected;
        if (!m_select.Getss("\n请选择对象", "*", "", selected) || selected.empty())
            return;
        // A single selected block is taken as it is; any other selection is first gathered into a
        // temporary block.
        const cad::ObjectId object = selected.size() == 1 && isBlock(selected.front())
                                         ? selected.front()
                                         : CKQRef::CreatTEMPBLK(selected);
        if (object.isNull())
            return;
        // secondTakesRoom stays false here, so the second record keeps kNoRoom; "#F" applies from
        // the third object on.
        TakeStop(chain, object, false, kAppendedRoom);
    }
}

void CNumLineDraw::DrawCountLine(bool oneByOne) {
    cad::ObjectId line;
    if (oneByOne) {
        m_types = "*INSERT,*TEXT";
        m_prompt = "\n请选择房间或者图块";
        cad::ObjectId object;
        if (!m_select.GetOneEnt(m_prompt, m_types, "", object, true))
            return;
        Chain chain;
        chain.secondTakesRoom = true;
        // Each room text picked becomes the room of the blocks that follow it; a block picked
        // before any room text keeps kNoRoom.
        bool roomText = isRoomText(object);
        std::string room = MakeRecord(object, roomText).room;
        TakeStop(chain, object, roomText, room);
        while (PickNear(chain.h, chain.last, object)) {
            roomText = isRoomText(object);
            if (roomText)
                room = VYKMTXT(object).Getuntext();
            TakeStop(chain, object, roomText, room);
        }
        line = chain.line;
    } else {
        m_select.GetBLKss("\n请选择图块", "", m_ids);
        if (!FilterCountBlocks(m_ids))
            return;
        line = DrawThrough(m_ids);
    }
    // The room-number flag is set only when a line was actually drawn.
    if (!line.isNull())
        CXData::SetXData(line, kRoomNumberLineFlag, true);
}

void CNumLineDraw::DrawBlockRects() {
    CKQLineInfo rectangle;
    if (!rectangle.DrawRect())
        return;
    geom::Extents3d area;
    area.addPoints(rectangle.m_arptLine);
    cad::ObjectIdArray blocks;
    m_select.GetBLKxss("", blocks);
    for (cad::ObjectId block : blocks) {
        geom::Point3d at;
        const std::string name = CKQRef::GetBlockName(block, at);
        // The test is strict, so a block exactly on the rectangle's edge is left out; only blocks
        // that have GetBLKdata data are added.
        const bool inside = at.x > area.minPoint.x && at.x < area.maxPoint.x && at.y > area.minPoint.y &&
                            at.y < area.maxPoint.y;
        if (inside && DbBase::instance()->GetBLKdata(name))
            m_ids.push_back(block);
    }
    DrawThrough(m_ids);
}

void CNumLineDraw::ExtendLine(cad::ObjectId line, bool roomTexts) {
    if (roomTexts) {
        m_types = "*TEXT";
        m_prompt = "\n请选择房间";
    }
    line = LineOrPick(line);
    if (line.isNull())
        return;
    // The pick size is the line's text height, and the first rubber band starts at the line's last
    // point.
    const double h = m_line.GetTextHeight(line);
    m_line.m_idLine = line;
    geom::Point3d base = m_line.getLastP();
    cad::ObjectId object;
    while (PickNear(h, base, object)) {
        AppendStop(object, line, kAppendedRoom, roomTexts);
        // Each appended stop becomes the base for the next pick.
        base = StopOf(object);
    }
}

void CNumLineDraw::ExtendLineE(cad::ObjectId line) {
    line = LineOrPick(line);
    if (line.isNull())
        return;
    m_select.GetBLKss("\n请选择图块", "", m_ids);
    // Blocks are appended in the order the selection gives them, each with room "#F".
    for (cad::ObjectId block : m_ids)
        AppendStop(block, line, kAppendedRoom, false);
}

void CNumLineDraw::AddPoint(bool roomText) {
    if (roomText) {
        m_types = "*TEXT";
        m_prompt = "\n请选择房间";
    }
    cad::ObjectId line;
    geom::Point3d at;
    if (!PickLine("\n请选择统计线:", line, at))
        return;
    cad::ObjectId object;
    // The search around the point picked on the line uses the line's text height, and a stop found
    // there is inserted into that segment.
    if (PickNear(m_line.GetTextHeight(line), at, object))
        InsertStop(object, line, at, roomText);
}

void CNumLineDraw::DeletePoint(bool) {
    cad::ObjectId line;
    geom::Point3d at;
    if (!PickLine("\n请选择统计线:", line, at))
        return;
    int nearVertex = 0;
    int segment = 0;
    KQTPLLine::getPtnumPos(line, at, nearVertex, segment);
    // The vertex nearest the pick point is removed; the bool parameter is not read.
    m_line.delmidpt(line, nearVertex);
}

void CNumLineDraw::RenameRoom() {
    cad::ObjectId text;
    if (!m_select.GetOneEnt("\n请选择房间名称:", "*TEXT", "", text, false))
        return;
    const std::string room = VYKMTXT(text).Getuntext();
    shared::CommandLine::instance().print("\n你选择的房间名称为：" + room);
    cad::ObjectId line;
    geom::Point3d at;
    // The room is applied to the vertex nearest each pick, and picking repeats until one fails.
    while (PickLine("\n请选择统计线上要修改的点:", line, at)) {
        int nearVertex = 0;
        int segment = 0;
        KQTPLLine::getPtnumPos(line, at, nearVertex, segment);
        m_line.setroomname(line, room, nearVertex);
    }
}
