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
    select.Getxss("INSERT", kFrameDataTag, frameIds);
    select.Getxss("LWPOLYLINE", kRoomNumbersTag, lineIds);
}

void CRoomData::GroupLines() {
    frames.clear();
    for (const cad::ObjectId frameId : frameIds) {
        RoomFrameData record;
        record.frame = frameId;
        TKFrameData data;
        data.floor.clear();
        data.ReadXData(frameId);
        record.floor = data.floor;
        const cad::Point3dArray outline = FCRefInfo(frameId).worldCorners;
        for (const cad::ObjectId line : lineIds) {
            cad::Point3dArray vertices;
            KQTPLLine::getALLPoints(line, vertices);
            if (std::any_of(vertices.begin(), vertices.end(),
                            [&](const geom::Point3d& vertex) { return IsInside(vertex, outline); }))
                record.lines.push_back(line);
        }
        frames.push_back(std::move(record));
    }
}

void CRoomData::BuildRows() {
    for (RoomFrameData& frame : frames) {
        for (const cad::ObjectId line : frame.lines) {
            cad::StringArray texts;
            cad::StringArray numbers;
            CXData::GetXData(line, kRoomTextsTag, texts);
            CXData::GetXData(line, kRoomNumbersTag, numbers);
            for (std::size_t c = 0; c < numbers.size(); ++c) {
                RoomRowData row;
                row.number = KQT::HandleToObjectId(numbers[c]);
                row.num = VYKMTXT(row.number).Getuntext();
                if (c < texts.size()) {
                    row.text = KQT::HandleToObjectId(texts[c]);
                    row.name = VYKMTXT(row.text).Getuntext();
                    row.values = CXData::GetXData(row.text, kRoomValuesTag);
                }
                frame.rows.push_back(std::move(row));
            }
        }
    }
}

bool CRoomData::IsInside(const geom::Point3d& point, const cad::Point3dArray& outline) {
    return outline.size() >= 3 && CKQGeo::IsPtInArea(point, outline);
}
