// Handles in extended data (group 1005) name the object they named wherever the object holding them
// goes, as every other reference does: a deep clone names the clone of that object where it was
// cloned too, else the object itself; a wblock clone names the clone, or nothing ("0") where the
// object stayed behind in the other drawing; a drawing file saved and opened again names the same
// object. A handle naming nothing names nothing after any of them. Handles given while the entity was
// in no drawing yet go along as well.

#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Circle.h"
#include "cad/entities/Line.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace cad;
using namespace testsupport;

// Where the line holding the handles goes.
enum class Trip { DeepClone, DeepCloneWithCircle, Wblock, WblockWithCircle, SaveAndReopen };

struct XDataHandleCase {
    const char* name;
    Trip trip;
    // Whether the extended data was given before the line was appended.
    bool givenOutsideTheDrawing;
};

void PrintTo(const XDataHandleCase& c, std::ostream* out) {
    *out << c.name;
}

class XDataHandles : public ::testing::TestWithParam<XDataHandleCase> {
protected:
    // The drawing: a circle, and a line whose extended data names the circle and a handle no object
    // has.
    void SetUp() override {
        addRegApp(source, "KQLINK");
        auto* circle = new Circle;
        circle->setRadius(4);
        circleId = addEntity(source, circle);
        auto* line = new Line({0, 0, 0}, {10, 0, 0});
        if (GetParam().givenOutsideTheDrawing) {
            ASSERT_EQ(line->setXData(links().get()), Status::Ok);
        }
        lineId = addEntity(source, line);
        if (!GetParam().givenOutsideTheDrawing) {
            ASSERT_EQ(ObjectPtr<Line>(lineId, OpenMode::ForWrite)->setXData(links().get()), Status::Ok);
        }
    }

    ResBufPtr links() const {
        return ResBufPtr(buildRbChain({{1001, std::string("KQLINK")},
                                       {1000, std::string("to the circle")},
                                       {1005, circleId.handle().text()},
                                       {1005, std::string("FFFFF")}}));
    }

    // The two handles of the object's extended data.
    static std::vector<std::string> handlesOf(ObjectId id) {
        ObjectPtr<DbObject> object(id, OpenMode::ForRead);
        EXPECT_TRUE(object);
        std::vector<std::string> handles;
        ResBufPtr xdata(object ? object->xData("KQLINK") : nullptr);
        for (const ResBuf* rb = xdata.get(); rb; rb = rb->rbnext)
            if (rb->restype == 1005)
                handles.emplace_back(rb->resval.rstring);
        return handles;
    }

    Database source;
    ObjectId circleId;
    ObjectId lineId;
};

TEST_P(XDataHandles, NameTheObjectTheyNamedWhereverTheyGo) {
    const Trip trip = GetParam().trip;
    const bool withCircle = trip == Trip::DeepCloneWithCircle || trip == Trip::WblockWithCircle;
    std::vector<ObjectId> cloned{lineId};
    if (withCircle)
        cloned.push_back(circleId);
    Database other;
    Database reopened(false);
    IdMapping map;
    ObjectId line, circle;
    if (trip == Trip::SaveAndReopen) {
        const TempFolder folder;
        ASSERT_EQ(source.saveAs(folder / "links.dwg"), Status::Ok);
        ASSERT_EQ(reopened.readDwgFile(folder / "links.dwg"), Status::Ok);
        line = reopened.handleToId(lineId.handle());
        circle = reopened.handleToId(circleId.handle());
    } else {
        const bool deep = trip == Trip::DeepClone || trip == Trip::DeepCloneWithCircle;
        ASSERT_EQ(deep ? Database::deepCloneObjects(cloned, source.modelSpaceId(), map)
                       : Database::wblockCloneObjects(cloned, other.modelSpaceId(), map),
                  Status::Ok);
        IdPair pair;
        ASSERT_TRUE(map.compute(lineId, pair));
        line = pair.value;
        circle = map.compute(circleId, pair) ? pair.value : trip == Trip::Wblock ? ObjectId() : circleId;
    }
    ASSERT_NE(line, lineId);
    const std::string named = circle.isNull() ? "0" : circle.handle().text();
    EXPECT_EQ(handlesOf(line), (std::vector<std::string>{named, "0"}));
    EXPECT_EQ(handlesOf(lineId), (std::vector<std::string>{circleId.handle().text(), "FFFFF"}))
        << "the line itself names what it was given";
}

INSTANTIATE_TEST_SUITE_P(
    Trips, XDataHandles,
    ::testing::Values(XDataHandleCase{"DeepClone", Trip::DeepClone, false},
                      XDataHandleCase{"DeepCloneWithCircle", Trip::DeepCloneWithCircle, false},
                      XDataHandleCase{"Wblock", Trip::Wblock, false},
                      XDataHandleCase{"WblockWithCircle", Trip::WblockWithCircle, false},
                      XDataHandleCase{"SaveAndReopen", Trip::SaveAndReopen, false},
                      XDataHandleCase{"GivenOutsideDeepCloneWithCircle", Trip::DeepCloneWithCircle, true},
                      XDataHandleCase{"GivenOutsideWblockWithCircle", Trip::WblockWithCircle, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
