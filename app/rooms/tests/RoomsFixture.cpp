/*
 * Helpers for the room tests. SetUp opens an empty drawing and saves the default room-number
 * style. Room texts and frame references tagged with floor data are created in that drawing, and
 * room-numbering operations of CRoomNumLine run against it with scripted answers. The lines, room
 * texts and number texts are then read back through their xdata tags. Every helper uses the
 * working database of the document manager.
 */
#include "RoomsFixture.h"

#include "app/rooms/RoomTags.h"
#include "app/sheets/TKFrameData.h"

#include "entities/trays/facades/FBaseEnt.h"

#include "toolkit/CKQBlk.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"
#include "toolkit/KQTPLLine.h"
#include "toolkit/VYKMTXT.h"

#include "testing/GeomMatchers.h"
#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/entities/Text.h"
#include "hostapp/session/DocumentManager.h"

void RoomsTest::SetUp() {
    VossikHost::SetUp();
    newDrawingWith({});
    // The settings file is the installation's, shared by every test: each starts from the defaults.
    CRoomNumStyle().Save();
}

cad::Database& RoomsTest::db() {
    return *cad::DocumentManager::instance().workingDatabase();
}

cad::ObjectId RoomsTest::roomText(const std::string& text, const geom::Point3d& at) {
    return testsupport::addEntity(db(), new cad::Text(at, text, 100));
}

cad::ObjectId RoomsTest::frame(const std::string& floor, const geom::Point3d& at) {
    cad::ObjectId record;
    // The rectangle block is defined once per drawing, and later frames reuse its record.
    if (!CKQBlk::GetRecid("ROOMFRAME", record)) {
        std::vector<cad::Entity*> sides;
        const geom::Point3d corners[] = {{0, 0, 0}, {10000, 0, 0}, {10000, 5000, 0}, {0, 5000, 0}};
        for (std::size_t i = 0; i < 4; ++i)
            sides.push_back(new cad::Line(corners[i], corners[(i + 1) % 4]));
        record = testsupport::addBlock(db(), "ROOMFRAME", sides);
    }
    const cad::ObjectId ref = CKQBlk::addBlockRefFromrec(record, at, 0, {1, 1, 1}, 0, 0, {});
    TKFrameData data;
    data.floor = floor;
    data.frameType = "ROOMFRAME";
    data.paper = "A3";
    data.scale = 100;
    // The frame data goes onto the reference as xdata, which is how a floor's frame is recognised.
    data.WriteXData(ref);
    return ref;
}

void RoomsTest::run(void (CRoomNumLine::*operation)(), const std::string& script) {
    testsupport::feed(script);
    {
        CRoomNumLine worker;
        (worker.*operation)();
    }
    testsupport::expectResourcesBalanced();
}

std::string RoomsTest::at(cad::ObjectId id) {
    geom::Extents3d extents;
    FBaseEnt::GetEntExtents(id, extents);
    // The middle is written with std::to_string's six decimals, for example
    // "1000.000000,1000.000000\n".
    return at(CKQGeo::Mid(extents.minPoint, extents.maxPoint));
}

std::string RoomsTest::at(const geom::Point3d& point) {
    return std::to_string(point.x) + "," + std::to_string(point.y) + "\n";
}

std::vector<cad::ObjectId> RoomsTest::lines() {
    std::vector<cad::ObjectId> found;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId()))
        if (cad::ObjectPtr<cad::Polyline>(id, cad::OpenMode::ForRead) && CXData::IsXData(id, kRoomTextsTag))
            found.push_back(id);
    return found;
}

std::vector<std::string> RoomsTest::rooms(cad::ObjectId line) {
    cad::StringArray handles;
    // Handles are read in xdata order, so the texts follow the line's own order.
    CXData::GetXData(line, kRoomTextsTag, handles);
    std::vector<std::string> texts;
    for (const std::string& handle : handles)
        texts.push_back(VYKMTXT(KQT::HandleToObjectId(handle)).Getuntext());
    return texts;
}

std::vector<std::string> RoomsTest::numbers(cad::ObjectId line) {
    cad::StringArray handles;
    CXData::GetXData(line, kRoomNumbersTag, handles);
    const std::vector<geom::Point3d> stops = vertices(line);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const cad::ObjectPtr<cad::Text> number(KQT::HandleToObjectId(handles[i]), cad::OpenMode::ForRead);
        // A number whose handle no longer opens reports "(gone)" instead of failing.
        if (!number) {
            texts.push_back("(gone)");
            continue;
        }
        texts.push_back(number->textString());
        // Number i is checked against vertex i only where the line has that many vertices.
        if (i < stops.size()) {
            EXPECT_THAT(number->alignmentPoint(), testsupport::IsNear(stops[i])) << number->textString();
        }
    }
    return texts;
}

int RoomsTest::numberTexts() {
    int count = 0;
    for (const cad::ObjectId id : CKQBlk::GetAllEnt(db().modelSpaceId())) {
        const cad::ObjectPtr<cad::Text> text(id, cad::OpenMode::ForRead);
        // Texts created by roomText keep the default alignment, so they are not counted here.
        if (text && !text->isDefaultAlignment())
            ++count;
    }
    return count;
}

std::vector<geom::Point3d> RoomsTest::vertices(cad::ObjectId line) {
    cad::Point3dArray points;
    KQTPLLine::getALLPoints(line, points);
    return points;
}
