// The helpers the entity families share: number texts, splitting, the turn at a path's vertex, the
// module's folders and project folder, the settings file and appending to model space.

#include "entities/FCHelpers.h"

#include "ScratchInstallation.h"

#include "toolkit/KQT.h"

#include "testing/Drawing.h"
#include "testing/ScopedGlobalLocale.h"
#include "testing/TempFolder.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "geom/Point3d.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Resources.h"
#include "shared/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>

namespace {

using cad::Status;
using geom::Point3d;
using testsupport::TempFolder;

// Text from outside can never be a format: only string literals make one.
static_assert(!std::is_constructible_v<FCFormat, const char*>);
// Both checks run at compile time, so a constructor that made either conversion possible would
// stop the build.
static_assert(!std::is_constructible_v<FCFormat, std::string>);

// Each instance runs the body under one locale from kNumberTextLocales (see INSTANTIATE below), so
// a locale's decimal comma would show up as a mismatch.
class NumberTexts : public testsupport::InEachNumberLocale {};

TEST_P(NumberTexts, AreWrittenTheSameInEveryLocale) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Six decimals still give a number, while seven or minus one give the empty text. The -2.5
    // case shows that the half goes away from zero for negatives too.
    const Case cases[] = {
        {1.005, 2, "1.00"}, // really 1.00499999...
        {0.125, 2, "0.13"}, // an exact half goes away from zero
        {-2.5, 0, "-3"},    {1.5, 6, "1.500000"}, {1.5, 7, ""}, {1.5, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DoubleToStr(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
    EXPECT_EQ(IntToStr(-42), "-42");
    // The format takes printf-style arguments; with none, it is returned unchanged.
    EXPECT_EQ(FormatString("%s=%.2f (%d)", "W", 1.5, 3), "W=1.50 (3)");
    EXPECT_EQ(FormatString("plain"), "plain");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberTexts, ::testing::ValuesIn(testsupport::kNumberTextLocales));

// Pieces are appended after the "kept" entry already in the list. Empty pieces in the middle stay,
// while a trailing one goes: "a,,b," gives kept, a, "", b. An empty text or a lone separator gives
// one empty piece, and an empty separator leaves the text whole.
TEST(SplitText, KeepsEveryPieceAndAppendsToTheList) {
    struct Case {
        std::string text;
        std::string separator;
        cad::StringArray pieces;
    };
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}}, {"a,,b,", ",", {"a", "", "b"}},           {"", ",", {""}},
        {",", ",", {""}},         {"宽度##高度##", "##", {"宽度", "高度"}}, {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases) {
        cad::StringArray pieces{"kept"};
        SplitText(c.text, c.separator, pieces);
        cad::StringArray expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(pieces, expected) << '"' << c.text << '"';
    }
    // The toolkit's own split keeps its rule: the empty text has no piece.
    cad::StringArray pieces;
    // Unlike SplitText, this gives no piece at all for the empty text.
    KQT::Str2Arr("", ",", pieces);
    EXPECT_TRUE(pieces.empty());
}

TEST(TurnSide, TellsStraightRunsFromTurns) {
    struct Case {
        const char* name;
        Point3d p0, p1, p2;
        double tolerance;
        int side;
    };
    // A result of 2 marks a run straight through p1 within the tolerance. The left turn going
    // north gives 1, and the right turn and the doubling back give 0.
    const Case cases[] = {
        {"straight through p1", {0, 0, 0}, {1, 1, 0}, {3, 3, 0}, 1e-9, 2},
        {"nearly straight, within the tolerance", {0, 0, 0}, {1, 0, 0}, {2, 0.001, 0}, 0.01, 2},
        {"nearly straight, beyond the tolerance", {0, 0, 0}, {1, 0, 0}, {2, 0.001, 0}, 1e-6, 0},
        {"turning left going north", {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, 1e-9, 1},
        {"turning right going north", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, 1e-9, 0},
        {"doubling back", {0, 0, 0}, {1, 0, 0}, {0.5, 0, 0}, 1e-9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnSide(c.p0, c.p1, c.p2, c.tolerance), c.side) << c.name;
}

// A scratch installation: the application folder with the module folder "arx" below it, where both
// Pardel and the settings store are pointed.
class InScratchInstallation : public ::testing::Test, protected testsupport::ScratchInstallation {};

// Both folders end in a separator; the application folder is app() itself, and the module folder
// is its "arx" subfolder.
TEST_F(InScratchInstallation, FoldersEndInSeparatorsAndTheApplicationFolderHoldsTheModuleFolder) {
    EXPECT_EQ(FCPathArx(), app() + "arx//");
    EXPECT_EQ(FCPathApp(), app());
}

// This test runs without a scratch installation, so it checks the real folder holding Pardel.arx.
TEST(ModuleFolder, IsTheFolderOfTheModuleFile) {
    const std::string folder = FCPathArx();
    ASSERT_TRUE(folder.ends_with("//")) << folder;
    EXPECT_TRUE(std::filesystem::exists(folder + "Pardel.arx")) << folder;
}

TEST_F(InScratchInstallation, ProjectFolderStaysInsideTheApplicationFolder) {
    struct Case {
        const char* name;
        bool writePointer;
        std::string pointer;
        std::string folder; // below the application folder
        bool refused;
    };
    // Only the pointer's first line counts, backslashes become slashes, and a trailing slash is
    // added: "Projects\\Demo\r\nignored" gives "Projects/Demo/". A missing pointer or an empty
    // first line gives the application folder. Climbing out, absolute paths and drives give it as
    // well, and they also write a message naming "Project.rar".
    const Case cases[] = {
        {"no pointer", false, "", "", false},
        {"empty first line", true, "\r\nProjects", "", false},
        {"a folder with backslashes", true, "Projects\\Demo\r\nignored\r\n", "Projects/Demo/", false},
        {"climbing out", true, "..\\Elsewhere\r\n", "", true},
        {"climbing out from inside", true, "Projects/../../Elsewhere", "", true},
        {"absolute", true, "/tmp/Elsewhere", "", true},
        {"a drive", true, "D:\\Projects", "", true},
    };
    for (const Case& c : cases) {
        // The previous case's pointer is removed so each case sees only its own.
        std::filesystem::remove(root.file("Project.rar"));
        if (c.writePointer)
            testsupport::writeBytes(root.file("Project.rar"), c.pointer);
        EXPECT_EQ(FCPathPrj(), app() + c.folder) << c.name;
        const std::string message = shared::CommandLine::instance().transcript();
        EXPECT_EQ(message.find("\"Project.rar\"") != std::string::npos, c.refused)
            << c.name << ": " << message;
        // The transcript is cleared so the next case's message check sees only its own output.
        shared::CommandLine::instance().clear();
    }
}

TEST_F(InScratchInstallation, SettingsGoToTheProjectSettingsFileWithDefaultsWrittenBack) {
    std::filesystem::create_directories(root.file("Projects/Demo"));
    testsupport::writeBytes(root.file("Project.rar"), "Projects\\Demo\r\n");
    const std::string file = root.file("Projects/Demo/KORVA.ini");

    // A missing key returns the default and writes it into KORVA.ini. The second read with 500
    // therefore gets the stored 300.
    EXPECT_EQ(ReadSetting("300", "W", "QJLINE"), "300");
    EXPECT_NE(testsupport::readBytes(file).find("W=300"), std::string::npos) << testsupport::readBytes(file);
    EXPECT_EQ(ReadSetting("500", "W", "QJLINE"), "300");

    WriteSetting("宽", "NAME", "QJLINE");
    WriteSettingDouble(1.5, "H", "QJLINE");
    WriteSettingInt(-7, "N", "QJLINE");
    WriteSettingBool(true, "ON", "QJLINE");
    WriteSettingBool(false, "OFF", "QJLINE");
    EXPECT_EQ(ReadSetting("", "NAME", "QJLINE"), "宽");
    // A double is stored with six decimals, and bools are stored as 1 and 0.
    EXPECT_EQ(ReadSetting("", "H", "QJLINE"), "1.500000");
    EXPECT_EQ(ReadSetting("", "N", "QJLINE"), "-7");
    EXPECT_EQ(ReadSetting("", "ON", "QJLINE"), "1");
    EXPECT_EQ(ReadSetting("", "OFF", "QJLINE"), "0");
}

class AppendToModelSpaceTest : public testsupport::WorkingDrawing {};

TEST_F(AppendToModelSpaceTest, AppendsAndClosesOrReportsWhyNot) {
    auto* line = new cad::Line({0, 0, 0}, {1, 0, 0});
    cad::ObjectId id;
    // On success the id is set and the entity is closed, which is why it can be opened for write
    // again below.
    ASSERT_EQ(AppendToModelSpace(line, id), Status::Ok);
    ASSERT_FALSE(id.isNull());
    // Closed: it opens for write again, in model space.
    cad::ObjectPtr<cad::Line> reopened(id, cad::OpenMode::ForWrite);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->ownerId(), db.modelSpaceId());
    // The entity is closed here so nothing is left open for the next step.
    reopened.close();

    // Nothing to append: no id, the host's status for it.
    id = db.modelSpaceId();
    // A null entity fails and also clears the id, which held the model space id just before.
    EXPECT_EQ(AppendToModelSpace(nullptr, id), Status::NotInDatabase);
    EXPECT_TRUE(id.isNull());
}

TEST(AppendToModelSpaceWithoutDrawing, LeavesTheEntityWithTheCaller) {
    ASSERT_EQ(cad::DocumentManager::instance().workingDatabase(), nullptr);
    cad::Line line({0, 0, 0}, {1, 0, 0});
    cad::ObjectId id;
    // With no working database nothing is appended: the id stays null and the line is not
    // resident, so the caller still owns it.
    EXPECT_EQ(AppendToModelSpace(&line, id), Status::NoDatabase);
    EXPECT_TRUE(id.isNull());
    EXPECT_FALSE(line.isDatabaseResident());
}

TEST(PopResourceHandle, RestoresThePreviousModuleAndRefusesAnUnbalancedPop) {
    const std::size_t depth = os::resourceStackDepth();
    os::pushResourceModule(os::resourceModule("Pardel.arx"));
    EXPECT_EQ(PopResourceHandle(), Status::Ok);
    EXPECT_EQ(os::resourceStackDepth(), depth);
    // The second pop is only tried when the stack started empty, because otherwise it would pop a
    // module this test did not push.
    if (depth == 0) {
        EXPECT_EQ(PopResourceHandle(), Status::NotApplicable);
    }
}

} // namespace
