// A broken connection line through the host's editing, clipboard and filing: wherever a command
// takes the line, or a copy of it, its drawn pieces go with it, so each keeps its gaps where they
// were on the line.

#include "entities/lines/connections/KQGPLine.h"
#include "entities/lines/connections/KQGPLineData.h"

#include "ScratchInstallation.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/HostLoop.h"
#include "hostapp/session/ModuleLoader.h"
#include "os/NumberText.h"
#include "testing/HostTest.h"
#include "testing/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;
using Strings = std::vector<std::string>;

class BrokenLineEditTest : public testsupport::HostTest, protected testsupport::ScratchInstallation {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The module as a user has it: its classes and its reactors, which swap the lines out of a
        // saved drawing and build them again in an opened one.
        ASSERT_EQ(cad::ModuleLoader::instance().load("Pardel.arx"), cad::Status::Ok)
            << cad::ModuleLoader::instance().lastError();
        cad::DocumentManager::instance().newDocument();
        // A flat line crossed in its middle by a steep one, broken with gaps of 2 x 250.
        KQGPLineData().draw({{0, 0, 0}, {1000, 0, 0}});
        KQGPLineData().draw({{500, -500, 0}, {500, 500, 0}});
        testsupport::feed("250\n");
        KQGPLineData().breakline();
    }

    // How each connection line of the current drawing draws itself, sorted: per line its drawn
    // pieces as distances along it from its first vertex ("0-250 750-1000"), "off" for a piece
    // that does not lie on it.
    static Strings drawnAlongTheLines() {
        cad::Database* db = cad::DocumentManager::instance().workingDatabase();
        Strings out;
        for (ObjectId id :
             ObjectPtr<cad::BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds()) {
            ObjectPtr<KQGPLine> line(id, OpenMode::ForRead);
            if (!line)
                continue;
            cad::GraphicsRecorder recorder;
            recorder.geometry().draw(*line);
            std::string pieces;
            for (const shared::GraphicPrimitive& drawn : recorder.graphics()) {
                pieces += pieces.empty() ? "" : " ";
                for (std::size_t i = 0; i < drawn.points.size(); ++i) {
                    geom::Point3d onLine;
                    double along = 0;
                    const bool on = line->getClosestPointTo(drawn.points[i], onLine) == cad::Status::Ok &&
                                    onLine.isEqualTo(drawn.points[i], geom::Tolerance{1e-6, 1e-6}) &&
                                    line->getDistAtPoint(onLine, along) == cad::Status::Ok;
                    pieces += (i > 0 ? "-" : "") + (on ? os::formatFixed(along, 0) : std::string("off"));
                }
            }
            out.push_back(pieces);
        }
        std::ranges::sort(out);
        return out;
    }

    cad::HostLoop loop;
};

TEST_F(BrokenLineEditTest, ThePiecesFollowTheLineThroughEveryTransformAndCopy) {
    const std::string both = "W\n-600,-600\n1100,600\n\n";
    const Strings one{"0-1000", "0-250 750-1000"};
    const Strings two{"0-1000", "0-1000", "0-250 750-1000", "0-250 750-1000"};
    const std::string saved = root.file("roads.dwg");
    struct Case {
        const char* name;
        std::string script;
        Strings drawn;
    };
    const Case cases[] = {
        {"COPY", "COPY\n" + both + "0,0\n3000,1000\n\n", two},
        {"MOVE", "MOVE\n" + both + "0,0\n3000,1000\n", one},
        {"ROTATE", "ROTATE\n" + both + "200,100\n30\n", one},
        {"MIRROR", "MIRROR\n" + both + "0,1000\n1000,2000\n\n", two},
        {"SCALE", "SCALE\n" + both + "0,0\n2\n", Strings{"0-2000", "0-500 1500-2000"}},
        {"COPYCLIP and PASTECLIP away from the base point", "COPYCLIP\n" + both + "PASTECLIP\n5000,5000\n",
         two},
        {"saved after a MOVE and opened again",
         "MOVE\n" + both + "0,0\n3000,1000\n(saveas \"" + saved + "\")\n(close)\n(open \"" + saved + "\")\n",
         one},
    };
    ASSERT_EQ(drawnAlongTheLines(), one);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_EQ(testsupport::runScript(loop, c.script), "");
        EXPECT_EQ(drawnAlongTheLines(), c.drawn);
    }
}

} // namespace
