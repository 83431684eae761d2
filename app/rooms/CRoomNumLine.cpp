/*
 * Carries out the four room-numbering commands on a lightweight polyline whose vertices stand at
 * room texts, and keeps the line's extended data in step. Each command picks through m_select,
 * changes the vertices, then writes the text-handle list with SaveTexts, which renumbers. Renumber
 * erases the old number texts grouped with the line, adds a number text at each vertex, groups
 * them with the line and stores their handles. The text list must stay in vertex order, so every
 * vertex insert or removal edits the list at the same index before it is saved.
 */
#include "app/rooms/CRoomNumLine.h"

#include "app/rooms/RoomTags.h"

#include "entities/trays/facades/FBaseEnt.h"

#include "toolkit/CKQGeo.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/CXData.h"
#include "toolkit/KQGroup.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"
#include "toolkit/VYKTXT.h"

#include "cad/ObjectPtr.h"
#include "cad/data/Group.h"
#include "cad/entities/Polyline.h"
#include "hostapp/editor/Editor.h"

#include <algorithm>

namespace {

constexpr const char* kTextPrompt = "\n选择文字:";
constexpr const char* kLinePrompt = "\n选择编号线:";
constexpr const char* kNextTextPrompt = "\n选择下一个文字:";
constexpr const char* kTextTypes = "*TEXT";
constexpr const char* kLineType = "LWPOLYLINE";
// The keyword that ends the PickNear loop.
constexpr const char* kEndKeyword = "E";
// The pick size is this share of a text's height.
constexpr double kPickShare = 0.2;
// The pick size when the line has no number text of measurable height.
constexpr double kDefaultTolerance = 5.0;
// Number texts stand middle-centre at their vertex.
constexpr int kMiddle = 4;
constexpr int kVerticalMiddle = 2;

// The height (y extent) of an entity that opens.
bool heightOf(cad::ObjectId id, double& height) {
    geom::Extents3d extents;
    // A status of 0 or invalid extents count as failure, and the height is left as it was.
    if (FBaseEnt::GetEntExtents(id, extents) == 0 || !extents.isValid())
        return false;
    height = extents.maxPoint.y - extents.minPoint.y;
    return true;
}

// The middle of an entity's extents, z dropped.
geom::Point3d centreOf(cad::ObjectId id) {
    geom::Extents3d extents;
    FBaseEnt::GetEntExtents(id, extents);
    const geom::Point3d middle = CKQGeo::Mid(extents.minPoint, extents.maxPoint);
    // z is dropped because only x and y become the polyline's vertex.
    return {middle.x, middle.y, 0};
}

// Whether a group holds the object together with the line.
bool sharesGroup(cad::ObjectId line, cad::ObjectId object) {
    std::vector<cad::ObjectId> reactors;
    // A line that does not open gives no reactors and so shares no group.
    if (const cad::ObjectPtr<cad::Entity> opened(line, cad::OpenMode::ForRead); opened)
        reactors = opened->persistentReactors();
    // Groups are found through the line's persistent reactors, and any one that holds the object
    // is enough.
    return std::any_of(reactors.begin(), reactors.end(), [&](cad::ObjectId reactor) {
        const cad::ObjectPtr<cad::Group> group(reactor, cad::OpenMode::ForRead);
        return group && group->has(object);
    });
}

// The distance along the line from its start to a point on it, and to its last vertex.
void distancesAlong(cad::ObjectId line, const geom::Point3d& at, double& d, double& length) {
    // d is measured to at; length is measured to the last vertex and stays 0 on a line without
    // vertices.
    KQTPLLine::getDisFromPoint(line, at, d);
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(line, vertices);
    length = 0;
    if (!vertices.empty())
        KQTPLLine::getDisFromPoint(line, vertices.back(), length);
}

} // namespace

CRoomNumLine::CRoomNumLine() {
    m_style.Load();
}

void CRoomNumLine::ReadTexts() {
    m_texts.clear();
    // The list is cleared first, so a line without the tag gives an empty list.
    CXData::GetXData(m_line, kRoomTextsTag, m_texts);
}

int CRoomNumLine::SaveTexts() {
    // When the write fails, the old numbers stay as they were.
    if (CXData::SetXData(m_line, kRoomTextsTag, m_texts) != cad::Status::Ok)
        return 0;
    Renumber();
    return 1;
}

void CRoomNumLine::InsertHandle(int pos) {
    const std::string handle = KQT::GetObjectHandle(m_text);
    // With the list a, b, c: pos 5 gives a, b, c, t; pos -1 gives t, a, b, c; pos 1 gives a, t, b,
    // c.
    if (pos >= static_cast<int>(m_texts.size()))
        m_texts.push_back(handle);
    else if (pos < 0)
        m_texts.insert(m_texts.begin(), handle);
    else
        m_texts.insert(m_texts.begin() + pos, handle);
}

void CRoomNumLine::RemoveHandle(int index) {
    // An index out of range changes nothing.
    if (index >= 0 && index < static_cast<int>(m_texts.size()))
        m_texts.erase(m_texts.begin() + index);
}

void CRoomNumLine::Renumber() {
    // Only a line that carries the text list is renumbered.
    if (m_line.isNull() || !CXData::IsXData(m_line, kRoomTextsTag))
        return;
    // The list is read again, so m_texts matches what is stored on the line.
    ReadTexts();
    cad::ObjectIdArray old;
    for (const char* listed : {kRoomCirclesTag, kRoomNumbersTag}) {
        cad::StringArray handles;
        CXData::GetXData(m_line, listed, handles);
        for (const std::string& handle : handles) {
            const cad::ObjectId object = KQT::HandleToObjectId(handle);
            if (!object.isNull() && sharesGroup(m_line, object))
                old.push_back(object);
        }
    }
    // The line is grouped anew below: the groups of its old numbers go with them.
    KQGroup::DelEntsWithTheirGroups(old, m_line);
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(m_line, vertices);
    cad::StringArray numbers;
    cad::ObjectIdArray grouped{m_line};
    // A line of fewer than two vertices gets no numbers, but it is still grouped on its own and
    // its number list is emptied.
    if (vertices.size() >= 2) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            VYKTXT number;
            number.point = vertices[i];
            // Numbers count from 1, so the third vertex gets "3".
            number.text = KQT::int2str(static_cast<int>(i) + 1);
            number.layer = m_style.layer;
            number.height = m_style.Height();
            number.horizontalMode = kMiddle;
            number.verticalMode = kVerticalMiddle;
            number.colour = m_style.Colour();
            const cad::ObjectId id = number.add();
            numbers.push_back(KQT::GetObjectHandle(id));
            grouped.push_back(id);
        }
    }
    // The group holds the line first, then its numbers in vertex order.
    KQGroup::CreateGroup(grouped, "");
    CXData::SetXData(m_line, kRoomNumbersTag, numbers);
}

void CRoomNumLine::InsertText(geom::Point3d p, const geom::Point3d& q, InsertMode mode) {
    int nearVertex = 0;
    int segment = 0;
    // segment is the index of the segment nearest to p, which Insert uses.
    KQTPLLine::getPtnumPos(m_line, p, nearVertex, segment);
    CKQLineInfo(m_line).setlayer(m_style.layer);
    double d = 0;
    double length = 0;
    // The distances are measured before the line is opened for writing.
    if (mode == InsertMode::Extend)
        distancesAlong(m_line, p, d, length);
    int pos = 0;
    {
        // The braces end the write open before the extended data is read and written again.
        cad::ObjectPtr<cad::Polyline> line(m_line, cad::OpenMode::ForWrite);
        if (!line)
            return;
        const geom::Point2d vertex{q.x, q.y};
        const int count = static_cast<int>(line->numVerts());
        if (mode == InsertMode::Insert) {
            // The new vertex goes after the segment's start vertex, so segment 0 puts it at index
            // 1.
            pos = segment + 1;
            line->addVertexAt(static_cast<unsigned>(pos), vertex);
        } else if (d < length - d || count <= 1) {
            pos = -1;
            line->addVertexAt(0, vertex);
        } else {
            // pos = count puts the handle after all count existing handles.
            pos = count;
            line->addVertexAt(static_cast<unsigned>(count), vertex);
        }
    }
    ReadTexts();
    InsertHandle(pos);
    SaveTexts();
}

bool CRoomNumLine::PickNear(double tolerance, const geom::Point3d& base, geom::Point3d& centre) {
    cad::Editor& editor = cad::Editor::instance();
    for (;;) {
        editor.initGet(0, kEndKeyword);
        geom::Point3d p;
        const int result = editor.getPoint(base, kTextPrompt, p);
        // Cancel, the keyword and errors end the loop; any other non-normal result asks again.
        if (result == cad::RTCAN || result == cad::RTKWORD || result == cad::RTERROR)
            return false;
        if (result != cad::RTNORM)
            continue;
        cad::ObjectIdArray found;
        // The window is a square twice the tolerance wide around the point; when nothing is found,
        // the user is asked again.
        if (!m_select.GetSSTwoPoint({p.x - tolerance, p.y - tolerance, 0},
                                    {p.x + tolerance, p.y + tolerance, 0}, kTextTypes, found))
            continue;
        // When several texts lie in the window, the first one found becomes the room text.
        m_text = found.front();
        centre = centreOf(m_text);
        return true;
    }
}

double CRoomNumLine::TextTolerance(cad::ObjectId line) {
    cad::StringArray numbers;
    // A line without the text list gets the default size.
    if (!CXData::IsXData(line, kRoomTextsTag))
        return kDefaultTolerance;
    CXData::GetXData(line, kRoomNumbersTag, numbers);
    // Number texts that are gone or have no extents are skipped, so the first measurable one sets
    // the size; a height of 50 gives 10.
    for (const std::string& handle : numbers) {
        double height = 0;
        if (heightOf(KQT::HandleToObjectId(handle), height))
            return kPickShare * height;
    }
    return kDefaultTolerance;
}

bool CRoomNumLine::PickLine(geom::Point3d& at) {
    return m_select.GetOneEnt(kLinePrompt, kLineType, kRoomNumbersTag, m_line, at, false);
}

void CRoomNumLine::NewLine() {
    geom::Point3d pick;
    // Without a first text, nothing is drawn.
    if (!m_select.GetOneEnt(kTextPrompt, kTextTypes, "", m_text, pick, true))
        return;
    // Vertices go at text centres, not at the pick points.
    geom::Point3d p = centreOf(m_text);
    m_texts = {KQT::GetObjectHandle(m_text)};
    double height = 0;
    heightOf(m_text, height);
    const double tolerance = kPickShare * height;
    geom::Point3d q;
    while (PickNear(tolerance, p, q)) {
        m_texts.push_back(KQT::GetObjectHandle(m_text));
        // The line is drawn only once a second text is picked, from the first centre to the
        // second, so one text alone makes no line.
        if (m_line.isNull()) {
            CKQLineInfo drawn;
            cad::Point3dArray ends{p, q};
            drawn.draw(ends);
            m_line = drawn.m_idLine;
            drawn.setlayer(m_style.layer);
            SaveTexts();
        } else {
            // p is the previous text's centre at the line's end, so d equals length and Extend
            // appends both the vertex and the handle.
            InsertText(p, q, InsertMode::Extend);
        }
        // Each new text becomes the base of the next rubber band and the point the next vertex
        // joins to.
        p = q;
    }
}

void CRoomNumLine::AddText() {
    geom::Point3d at;
    geom::Point3d pick;
    if (!PickLine(at) || !m_select.GetOneEnt(kNextTextPrompt, kTextTypes, "", m_text, pick, false))
        return;
    // Insert puts the text after the start vertex of the picked segment.
    InsertText(at, centreOf(m_text), InsertMode::Insert);
}

void CRoomNumLine::DeletePoint() {
    geom::Point3d at;
    if (!PickLine(at))
        return;
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(m_line, vertices);
    const int count = static_cast<int>(vertices.size());
    int nearest = 0;
    int segment = 0;
    KQTPLLine::getPtnumPos(m_line, at, nearest, segment);
    bool removed = false;
    // The vertex and its handle at the same index go only when the removal succeeds; otherwise the
    // line is only renumbered.
    if (nearest >= 0 && nearest < count) {
        cad::ObjectPtr<cad::Polyline> line(m_line, cad::OpenMode::ForWrite);
        removed = line && line->removeVertexAt(static_cast<unsigned>(nearest)) == cad::Status::Ok;
    }
    if (removed) {
        ReadTexts();
        RemoveHandle(nearest);
        SaveTexts();
    } else {
        Renumber();
    }
    // count is taken before the removal, so a line of two vertices, left with one, is erased
    // together with its group.
    if (count == 2)
        KQGroup::DelEntsWithTheirGroups({m_line});
}

void CRoomNumLine::ExtendLine() {
    geom::Point3d at;
    if (!PickLine(at))
        return;
    // The pick lies near the line; its distance along the line is measured at the closest point.
    geom::Point3d onLine = at;
    // Measures from the point on the line closest to the pick.
    KQTPLLine::getClosestPointTo(m_line, at, onLine);
    double d = 0;
    double length = 0;
    distancesAlong(m_line, onLine, d, length);
    cad::Point3dArray vertices;
    KQTPLLine::getALLPoints(m_line, vertices);
    if (vertices.empty())
        return;
    // Picks the nearer end: d 20 on a length of 100 gives the first vertex, where Extend then
    // inserts in front.
    geom::Point3d p = d < length - d ? vertices.front() : vertices.back();
    const double tolerance = TextTolerance(m_line);
    geom::Point3d q;
    while (PickNear(tolerance, p, q)) {
        // Each picked text is added at that end and becomes the base for the next pick.
        InsertText(p, q, InsertMode::Extend);
        p = q;
    }
}
