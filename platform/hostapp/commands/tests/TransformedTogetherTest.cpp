// Which entities a command transforms together, as an entity being transformed sees them: the
// selection of MOVE, ROTATE and SCALE, the sources MIRROR mirrors or the clones it mirrors, the
// clones COPY moves, the entities PASTECLIP moves into place, the entities whose grips a grip
// stretch moves; none outside a command.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/commands/TransformedTogether.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

// A polyline that notes, whenever it is transformed or its grips move, which entities of model
// space are transformed together with it: one digit per entity in drawing order.
class TogetherProbe : public cad::Polyline {
    CAD_RX_DECLARE(TogetherProbe)
public:
    static std::vector<std::string>& notes() {
        static std::vector<std::string> kept;
        return kept;
    }
    // The drawing whose model space is noted (a transformed copy is in none yet).
    static cad::Database*& drawing() {
        static cad::Database* db = nullptr;
        return db;
    }
    cad::Status transformBy(const geom::Matrix3d& xform) override {
        note();
        return Polyline::transformBy(xform);
    }
    cad::Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override {
        note();
        return Polyline::moveGripPointsAt(indices, offset);
    }

private:
    void note() const {
        cad::ObjectPtr<cad::BlockTableRecord> space(drawing()->modelSpaceId(), cad::OpenMode::ForRead);
        std::string together;
        for (cad::ObjectId id : space->entityIds())
            together += cad::TransformedTogether::contains(id) ? "1" : "0";
        notes().push_back(together);
    }
};
CAD_RX_DEFINE(TogetherProbe, cad::Polyline, "TOGETHERPROBE")

namespace {

using namespace cad;

class TransformedTogetherTest : public testsupport::EditCommandTest {
protected:
    static void SetUpTestSuite() {
        EditCommandTest::SetUpTestSuite();
        ASSERT_EQ(TogetherProbe::rxInit(), Status::Ok);
    }
    static void TearDownTestSuite() {
        TogetherProbe::rxUninit();
        EditCommandTest::TearDownTestSuite();
    }
    // The probe from (0,0) to (10,0), a line from its start up to (0,10), a circle apart.
    void SetUp() override {
        EditCommandTest::SetUp();
        auto* probe = new TogetherProbe;
        probe->addVertexAt(0, {0, 0});
        probe->addVertexAt(1, {10, 0});
        probeId = testsupport::addEntity(*db, probe);
        testsupport::addEntity(*db, testsupport::line(0, 0, 0, 10));
        testsupport::addEntity(*db, testsupport::circle(50, 50, 2));
        TogetherProbe::notes().clear();
        TogetherProbe::drawing() = db;
    }
    ObjectId probeId;
};

TEST_F(TransformedTogetherTest, EachCommandNamesTheEntitiesItTransformsWhileItTransformsThem) {
    const std::string both = "(select 5,0)\n(select 0,5)\n";
    const struct {
        const char* name;
        std::string script;
        std::vector<std::string> notes;
    } cases[] = {
        {"MOVE", both + "MOVE\n0,0\n1,1\n", {"110"}},
        {"ROTATE", both + "ROTATE\n0,0\n90\n", {"110"}},
        {"SCALE", both + "SCALE\n0,0\n2\n", {"110"}},
        {"MOVE of the probe alone", "(select 5,0)\nMOVE\n0,0\n1,1\n", {"100"}},
        {"MIRROR keeping the sources mirrors the clones", both + "MIRROR\n0,0\n0,1\n\n", {"00011"}},
        {"MIRROR erasing the sources mirrors them", both + "MIRROR\n0,0\n0,1\nY\n", {"110"}},
        {"COPY moves the clones", both + "COPY\n0,0\n1,1\n\n", {"00011"}},
        {"PASTECLIP moves what it pasted", both + "COPYCLIP\nPASTECLIP\n5,5\n", {"00011"}},
        {"a grip stretch with the line's grip hot", both + "(grip #HANDLE 0 1,1)\n", {"110"}},
        {"a grip of the probe alone", "(grip #HANDLE 0 1,1)\n", {"100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::resetHost();
        SetUp();
        std::string script = c.script;
        const std::size_t at = script.find("HANDLE");
        if (at != std::string::npos)
            script.replace(at, 6, ObjectPtr<Entity>(probeId, OpenMode::ForRead)->handle().text());
        ASSERT_EQ(run(script), "");
        EXPECT_EQ(TogetherProbe::notes(), c.notes);
    }
    // Outside a command nothing is transformed together.
    TogetherProbe::notes().clear();
    ObjectPtr<TogetherProbe>(probeId, OpenMode::ForWrite)
        ->transformBy(geom::Matrix3d::translation({1, 0, 0}));
    EXPECT_EQ(TogetherProbe::notes(), std::vector<std::string>{"000"});
}

} // namespace
