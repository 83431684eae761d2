// Memory running short wherever it strikes: each command and directive of the table is run with the
// n-th allocation of its run failing, n stepping through every allocation the run makes until it
// completes with none failed. Each time the session goes on, and the line either does its whole
// work or fails saying so with every drawing as it was, the clipboard as it was, and no file of the
// output folder or of the temporary folder changed, added or left behind. The test runs with a
// temporary folder of its own, so that what a run allocates depends on nothing outside the test.

#include "EditTestSupport.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "hostapp/commands/Clipboard.h"
#include "hostapp/editor/DoubleClickEdit.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Files.h"
#include "shared/CommandLine.h"
#include "shared/HostSettings.h"
#include "shared/InputQueue.h"
#include "testing/Drawing.h"
#include "testing/FailingAllocation.h"
#include "testing/Input.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace cad;
using testsupport::FailingAllocation;

// A line, a reference with an attribute, an older file's text in three columns and another program's
// hatch kept as it was read.
void buildDrawing(Database& db) {
    testsupport::addEntity(db, testsupport::line(0, 0, 10, 0));
    auto* definition = new AttributeDefinition;
    definition->setTag("NO");
    definition->setTextString("1");
    definition->setHeight(1);
    const ObjectId tag = testsupport::addBlock(db, "TAG", {testsupport::circle(0, 0, 1), definition});
    const ObjectId referenceId = testsupport::addEntity(db, new BlockReference({20, 0, 0}, tag));
    {
        ObjectPtr<BlockReference> reference(referenceId, OpenMode::ForWrite);
        auto* attribute = new AttributeReference;
        attribute->setTag("NO");
        attribute->setTextString("A-01");
        attribute->setPosition({20, 1, 0});
        attribute->setHeight(1);
        ObjectId attributeId;
        ASSERT_EQ(reference->appendAttribute(attribute, attributeId), Status::Ok);
        attribute->close();
    }
    ObjectIdArray texts;
    for (double x : {0.0, 12.0, 24.0}) {
        auto* text = new MText;
        text->setLocation({x, 20, 0});
        text->setContents("弱电 column");
        texts.push_back(testsupport::addEntity(db, text));
    }
    testsupport::linkAsColumns(texts.front(), {texts[1], texts[2]});
    testsupport::addEntity(db, testsupport::keptPlaceholder("AcDbHatch", "HATCH", {{30, 0, 0}, {35, 5, 0}}));
}

// A double-click edit of a line that moves its end to the point picked.
class StretchingEdit : public DoubleClickEdit {
public:
    void startEdit(Entity* entity, geom::Point3d pick) override {
        if (entity->upgradeOpen() == Status::Ok)
            static_cast<Line*>(entity)->setEndPoint(pick);
        entity->close();
    }
    void finishEdit() override {}
};

struct AllocationCase {
    const char* name;
    // Run first, with no allocation failing.
    const char* setUp;
    const char* script;
    // Gives the drawings back as they were once the script has completed.
    const char* takeBack;
};

void PrintTo(const AllocationCase& c, std::ostream* out) {
    *out << c.name;
}

const AllocationCase kCases[] = {
    {"DXFIN", "", "DXFIN\nplan\n", "(close)\n"},
    {"DXFOUT", "", "DXFOUT\nout\n", ""},
    {"SAVEAS", "(saveas \"mine.dwg\")\n", "SAVEAS\ncopy.dwg\n", "(saveas \"mine.dwg\")\n"},
    {"QSAVE", "(saveas \"mine.dwg\")\nMOVE\n5,0\n\n0,0\n1,1\n", "QSAVE\n", ""},
    {"new", "", "(new)\n", "(close)\n"},
    {"open", "", "(open \"plan.dwg\")\n", "(close)\n"},
    {"activate", "(saveas \"mine.dwg\")\n(open \"plan.dwg\")\n", "(activate \"mine.dwg\")\n",
     "(activate \"plan.dwg\")\n"},
    {"saveas", "(saveas \"mine.dwg\")\n", "(saveas \"copy.dwg\")\n", "(saveas \"mine.dwg\")\n"},
    {"close", "(open \"plan.dwg\")\n", "(close)\n", "(open \"plan.dwg\")\n"},
    {"dump", "", "(dump)\n", ""},
    {"select", "", "(select 5,0)\n", ""},
    {"grip", "", "(grip #LINE 1 5,5)\n", "U\n"},
    {"dblclick", "", "(dblclick 9,0)\n", "U\n"},
    {"MOVE", "", "MOVE\nW\n-5,-5\n40,30\n\n0,0\n5,5\n", "U\n"},
    {"COPY", "", "COPY\nW\n-5,-5\n40,30\n\n0,0\n0,40\n\n", "U\n"},
    {"MIRROR", "", "MIRROR\nW\n-5,-5\n40,30\n\n0,-10\n10,-10\nN\n", "U\n"},
    {"EXPLODE", "", "EXPLODE\n20,1\n\n", "U\n"},
    {"ERASE", "", "ERASE\nW\n-5,-5\n40,30\n\n", "U\n"},
    {"COPYCLIP", "", "COPYCLIP\nW\n-5,-5\n40,30\n\n", ""},
    {"CUTCLIP", "COPYCLIP\n5,0\n\n", "CUTCLIP\nW\n-5,-5\n40,30\n\n", "U\n"},
    {"PASTECLIP", "COPYCLIP\nW\n-5,-5\n40,30\n\n", "PASTECLIP\n0,40\n", "U\n"},
    {"PLOT", "",
     "PLOT\nY\nModel\nPDF\n\n\nLandscape\nN\nWindow\n-5,-5\n40,30\nFit\nCenter\nN\nN\nN\nY\nsheet\nN\nY\n",
     ""},
    {"U", "MOVE\n5,0\n\n0,0\n1,1\n", "U\n", "MOVE\n5,0\n\n0,0\n1,1\n"},
    {"autosave", "(autosave)\nMOVE\n5,0\n\n0,0\n1,1\n", "(autosave)\n", ""},
};

// What a user can see of the session: every open drawing (its name and every object, handles and
// all), which one is current, the clipboard's file, and the files of the output folder and of the
// temporary folder by their paths, with their bytes.
struct Seen {
    std::vector<std::string> drawings;
    std::string clipboard;
    std::map<std::string, std::string> files;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* out) {
    for (const std::string& drawing : seen.drawings)
        *out << drawing << "\n";
    *out << "clipboard: " << seen.clipboard << "\n";
    for (const auto& [path, bytes] : seen.files)
        *out << path << " (" << bytes.size() << " bytes)\n";
}

// A path with each run of digits as "#": what a completed run must match whatever number its new
// files took (the clipboard's are numbered).
std::string withoutNumbers(const std::string& path) {
    std::string shape;
    for (char c : path) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            shape += c;
        else if (shape.empty() || shape.back() != '#')
            shape += '#';
    }
    return shape;
}

// How the drawings and files read, as `full` objects with their handles or as shapes alone (what a
// completed run must match whatever handles it took, and whatever number a new drawing's name or a
// new file's name took).
Seen seenNow(const std::vector<std::string>& folders, bool full) {
    Seen seen;
    DocumentManager& documents = DocumentManager::instance();
    for (Document* document : documents.documents()) {
        std::string drawing = (full || !document->isUntitled() ? document->fileName() : "untitled") +
                              (document == documents.currentDocument() ? " *" : "");
        for (const std::string& line : full ? testsupport::fullDump(*document->database())
                                            : testsupport::shapesOf(*document->database()))
            drawing += "\n" + line;
        seen.drawings.push_back(drawing);
    }
    seen.clipboard = full ? clipboardFile() : withoutNumbers(clipboardFile());
    for (const std::string& folder : folders)
        for (const os::FolderEntry& entry : os::listFolder(folder)) {
            const std::string path = folder + "/" + entry.name;
            if (full)
                seen.files[path] = testsupport::readBytes(path);
            else
                seen.files[withoutNumbers(path)];
        }
    return seen;
}

// The allocations of a run are stepped through one by one up to this many, with a stride beyond it.
constexpr long kMostRuns = 600;
// A failing run that reached this many times the allocations of the first completed run, and some,
// shows that the runs would not come to an end.
constexpr long kMostAllocationsPerCompleted = 2;
constexpr long kAllocationsBeyond = 100;

class EveryAllocationTest : public testsupport::EditCommandTest,
                            public ::testing::WithParamInterface<AllocationCase> {
protected:
    void SetUp() override {
        EditCommandTest::SetUp();
        shared::HostSettings::instance().setOutputFolder(folder.path());
        buildDrawing(*db);
        ASSERT_EQ(run("DXFOUT\nplan\n"), "");
        ASSERT_EQ(db->saveAs(folder / "plan.dwg", true), Status::Ok);
        Line::desc()->addX(DoubleClickEdit::desc(), &m_edit);
    }
    void TearDown() override {
        Line::desc()->delX(DoubleClickEdit::desc());
        EditCommandTest::TearDown();
    }
    // The script with the line's handle in place of "#LINE".
    std::string scriptOf(std::string script) const {
        const auto at = script.find("#LINE");
        if (at == std::string::npos)
            return script;
        const ObjectId line =
            ObjectPtr<BlockTableRecord>(db->modelSpaceId(), OpenMode::ForRead)->entityIds().front();
        return script.replace(at, 5, "#" + line.handle().text());
    }
    // Runs the script with the n-th allocation failing (none for 0); whether it failed.
    bool runFailing(long n, const std::string& script, std::string& failure, long* counted = nullptr) {
        testsupport::feed(script);
        std::optional<HostFailure> stopped;
        bool failed = false;
        {
            const FailingAllocation allocation(n);
            stopped = loop.run();
            failed = allocation.failed();
            if (counted)
                *counted = allocation.counted();
        }
        failure = stopped ? std::to_string(stopped->line) + ": " + stopped->message : "";
        // The answers after the line that failed are not typed.
        shared::InputQueue::instance().clear();
        shared::CommandLine::instance().clear();
        return failed;
    }

    // The folders whose files a run must leave as they were.
    std::vector<std::string> watched() const { return {folder.path(), temporary.path()}; }

    testsupport::TempFolder folder;
    testsupport::TempFolder temporary;
    const testsupport::ScopedEnvironment m_ownTemporary{"TMPDIR", temporary.path().c_str()};
    StretchingEdit m_edit;
};

TEST_P(EveryAllocationTest, EachAllocationFailingFailsTheLineAndLeavesEverythingAsItWas) {
    const AllocationCase& c = GetParam();
    const std::string stopped = "could not be completed: there is not enough memory for it; the drawing is "
                                "left as it was";
    ASSERT_EQ(run(c.setUp), "");
    const std::string script = scriptOf(c.script);
    const Seen before = seenNow(watched(), true);
    std::string failure;
    long allocations = 0;
    ASSERT_FALSE(runFailing(0, script, failure, &allocations));
    ASSERT_EQ(failure, "");
    const Seen done = seenNow(watched(), false);
    ASSERT_EQ(run(c.takeBack), "");
    const long stride = std::max(1L, allocations / kMostRuns);
    for (long n = 1;; n += stride) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(allocations));
        ASSERT_LE(n, kMostAllocationsPerCompleted * allocations + kAllocationsBeyond)
            << "allocation " << n << " was reached, yet the run that completed first made " << allocations
            << ": the runs do not come to an end";
        // The output files a completed run wrote go or are written back, so that each run starts from
        // the same folder. What it left on the clipboard and in the temporary folder stays: the next
        // run starts from there, as a user's next copy would.
        for (const auto& [path, bytes] : seenNow({folder.path()}, true).files) {
            if (!before.files.contains(path)) {
                os::removeEntry(path);
            } else if (before.files.at(path) != bytes) {
                ASSERT_TRUE(os::replaceFile(path, before.files.at(path)));
            }
        }
        const Seen start = seenNow(watched(), true);
        const bool failed = runFailing(n, script, failure);
        if (failure.empty()) {
            // A run that met the failure and went on must have done its whole work.
            ASSERT_EQ(seenNow(watched(), false), done) << failure;
            ASSERT_EQ(run(c.takeBack), "");
            if (!failed)
                break;
            continue;
        }
        ASSERT_TRUE(failed) << failure;
        EXPECT_NE(failure.find(stopped), std::string::npos) << failure;
        ASSERT_EQ(seenNow(watched(), true), start) << failure;
    }
}

std::string caseName(const ::testing::TestParamInfo<AllocationCase>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachLine, EveryAllocationTest, ::testing::ValuesIn(kCases), caseName);

} // namespace
