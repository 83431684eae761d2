/*
 * Builds the per-frame room lists from the drawing in three passes, which Gather runs in order.
 * CollectFrames fills frameIds and lineIds. GroupLines needs both of them and fills frames and
 * m_homes. BuildRows then uses m_homes to place each number's row. GroupLines clears the frame
 * records and m_homes first, so rows from an earlier Gather never pile up.
 */
#include "app/rooms/CRoomData.h"

#include "app/rooms/RoomTags.h"
#include "app/sheets/TKFrameData.h"

#include "entities/trays/equipref/FCRefInfo.h"

#include "toolkit/CKQGeo.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"
#include "toolkit/VYKMTXT.h"

#include <algorithm>

void CRoomData::Gather() {
    CollectFrames();
    GroupLines();
    BuildRows();
}

void CRoomData::CollectFrames() {
    FSsget select;
    // Selects by entity type and extended-data tag: block references with frame data and polylines
    // with a number list.
    select.Getxss("INSERT", kFrameDataTag, frameIds);
    select.Getxss("LWPOLYLINE", kRoomNumbersTag, lineIds);
}

void CRoomData::GroupLines() {
    frames.clear();
    std::vector<cad::Point3dArray> outlines;
    for (const cad::ObjectId frameId : frameIds) {
        RoomFrameData record;
        record.frame = frameId;
        TKFrameData data;
        // Cleared before reading, so a frame without frame data gets an empty floor.
        data.floor.clear();
        data.ReadXData(frameId);
        record.floor = data.floor;
        // outlines runs parallel to frames, so an outline's index is its frame record's index.
        outlines.push_back(FCRefInfo(frameId).worldCorners);
        frames.push_back(std::move(record));
    }
    const auto holderOf = [&](const geom::Point3d& vertex) {
        // The first match wins, so a vertex inside two overlapping outlines goes to the lower
        // index.
        for (std::size_t f = 0; f < outlines.size(); ++f)
            if (IsInside(vertex, outlines[f]))
                return static_cast<int>(f);
        return kNoFrame;
    };
    m_homes.clear();
    for (const cad::ObjectId line : lineIds) {
        cad::Point3dArray vertices;
        KQTPLLine::getALLPoints(line, vertices);
        RoomHomes& homes = m_homes.emplace_back();
        for (const geom::Point3d& vertex : vertices)
            homes.ofVertex.push_back(holderOf(vertex));
        // The first held vertex decides where unheld vertices and numbers past the vertices go;
        // homes -1, 2, 0 become 2, 2, 0, with ofLine 2.
        const auto held = std::find_if(homes.ofVertex.begin(), homes.ofVertex.end(),
                                       [](int frame) { return frame != kNoFrame; });
        if (held != homes.ofVertex.end())
            homes.ofLine = *held;
        std::replace(homes.ofVertex.begin(), homes.ofVertex.end(), kNoFrame, homes.ofLine);
        // A line is listed once in each frame that holds any of its vertices, in frame order.
        for (std::size_t f = 0; f < frames.size(); ++f)
            if (std::find(homes.ofVertex.begin(), homes.ofVertex.end(), static_cast<int>(f)) !=
                homes.ofVertex.end())
                frames[f].lines.push_back(line);
    }
}

void CRoomData::BuildRows() {
    // Line by line, each room to its frame: every frame's rows run line by line in vertex order.
    for (std::size_t l = 0; l < lineIds.size() && l < m_homes.size(); ++l) {
        cad::StringArray texts;
        cad::StringArray numbers;
        CXData::GetXData(lineIds[l], kRoomTextsTag, texts);
        CXData::GetXData(lineIds[l], kRoomNumbersTag, numbers);
        for (std::size_t c = 0; c < numbers.size(); ++c) {
            const int home = m_homes[l].of(c);
            if (home == kNoFrame)
                continue;
            RoomRowData row;
            row.number = KQT::HandleToObjectId(numbers[c]);
            row.num = VYKMTXT(row.number).Getuntext();
            // Texts are matched to numbers by position; a number with no text at its place gives a
            // row with an empty name and no values.
            if (c < texts.size()) {
                row.text = KQT::HandleToObjectId(texts[c]);
                row.name = VYKMTXT(row.text).Getuntext();
                row.values = CXData::GetXData(row.text, kRoomValuesTag);
            }
            frames[static_cast<std::size_t>(home)].rows.push_back(std::move(row));
        }
    }
}

bool CRoomData::IsInside(const geom::Point3d& point, const cad::Point3dArray& outline) {
    // An outline of fewer than three points encloses no area, so it holds nothing.
    return outline.size() >= 3 && CKQGeo::IsPtInArea(point, outline);
}
