// The objects of another program's drawing that this platform keeps as they are (layouts, materials,
// styles, dictionary variables: placeholders of objects) keep their contents wherever the drawing
// goes: through drawing files saved and opened again and again, copies, the clipboard and undo. DXF
// written after any of these is read by the other program as DXF written right after DXFIN.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/Placeholder.h"
#include "cad/UndoLog.h"
#include "hostapp/session/HostLoop.h"
#include "testing/HostTest.h"
#include "testing/Input.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace cad;

// A drawing of the other program: one line whose extension dictionary holds a dictionary variable
// "KQ_NOTE", besides the objects every drawing of that program holds.
constexpr const char* kWriteScript = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
line = doc.modelspace().add_line((0, 0), (10, 0))
line.new_extension_dict().add_dictionary_var('KQ_NOTE', 'kept')
doc.saveas(sys.argv[1])
)";

// What the other program reads of the kept objects (per kind, the numbers of items its objects
// bring), then the notes of the lines, after its audit's findings.
const std::string kReadScript =
    testsupport::kReadAndAudit +
    R"(for kind in ('LAYOUT', 'MATERIAL', 'MLINESTYLE', 'MLEADERSTYLE', 'DICTIONARYVAR', 'ACDBDICTIONARYWDFLT'):
    print(kind, sorted({len(e.dxf.all_existing_dxf_attribs()) for e in doc.objects.query(kind)}))
print('notes', [line.get_extension_dict()['KQ_NOTE'].value for line in doc.modelspace().query('LINE')])
)";

// Saved, closed and opened again: the way a drawing is kept.
constexpr const char* kSaveAndReopen = "(saveas \"kept.dwg\")\n(close)\n(open \"kept.dwg\")\n";

// The window around the line and the copies' place.
constexpr const char* kWindow = "W\n-1,-1\n11,1\n\n";

struct Trip {
    const char* name;
    // What happens to the drawing read, as script lines, and in code after them.
    std::string script;
    std::function<void(Database&)> then;
    const char* notes;
};

// Erases the line's note and undoes the erase: the note's state goes through the undo history.
void eraseTheNoteAndUndo(Database& db) {
    const ObjectId line =
        ObjectPtr<BlockTableRecord>(db.modelSpaceId(), OpenMode::ForRead)->entityIds().front();
    ObjectId note;
    ASSERT_EQ(ObjectPtr<Dictionary>(ObjectPtr<Entity>(line, OpenMode::ForRead)->extensionDictionary(),
                                    OpenMode::ForRead)
                  ->getAt("KQ_NOTE", note),
              Status::Ok);
    UndoLog::beginCommand("ERASE");
    {
        ObjectPtr<PlaceholderObject> kept(note, OpenMode::ForWrite);
        ASSERT_TRUE(kept);
        ASSERT_EQ(kept->erase(), Status::Ok);
    }
    UndoLog::endCommand();
    std::string command;
    ASSERT_EQ(db.undoLog().undoLast(command), Status::Ok);
}

const Trip kTrips[] = {
    {"SavedAndOpenedThreeTimes", std::string(kSaveAndReopen) + kSaveAndReopen + kSaveAndReopen, nullptr,
     "['kept']"},
    {"Copied", std::string("COPY\n") + kWindow + "0,0\n0,100\n\n" + kSaveAndReopen, nullptr,
     "['kept', 'kept']"},
    {"PastedFromTheClipboard", std::string("COPYCLIP\n") + kWindow + "PASTECLIP\n0,100\n", nullptr,
     "['kept', 'kept']"},
    {"ErasedAndTheEraseUndone", "", eraseTheNoteAndUndo, "['kept']"},
};

class KeptObjectsDxfTest : public testsupport::HostTest {
protected:
    // A host of its own for each trip, its project the test's folder.
    void startHost() {
        testsupport::resetHost();
        shared::HostSettings::instance().setOutputFolder(folder.path());
    }
    // Runs the script in the host; "" when it ran to its end.
    std::string run(const std::string& script) {
        HostLoop loop;
        return testsupport::runScript(loop, script);
    }
    // What the other program reads of the current drawing written as DXF: its kept objects' lines,
    // and its notes' line.
    std::pair<std::string, std::string> readBack(const std::string& name) {
        EXPECT_EQ(run("DXFOUT\n" + name + "\n"), "");
        const testsupport::ScriptRun read = testsupport::runPython(folder, kReadScript, folder / name);
        EXPECT_EQ(read.status, 0) << read.output;
        const std::size_t notes = read.output.find("notes ");
        if (notes == std::string::npos)
            return {read.output, ""};
        return {read.output.substr(0, notes), read.output.substr(notes)};
    }

    testsupport::TempFolder folder;
};

TEST_F(KeptObjectsDxfTest, TheOtherProgramReadsThemBackAfterEveryTrip) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed: no file of another writer to read";
    const testsupport::ScriptRun written =
        testsupport::runPython(folder, kWriteScript, folder / "theirs.dxf");
    ASSERT_EQ(written.status, 0) << written.output;
    startHost();
    ASSERT_EQ(run("DXFIN\ntheirs.dxf\n"), "");
    const auto [kept, notes] = readBack("direct.dxf");
    ASSERT_EQ(notes, "notes ['kept']\n");
    ASSERT_NE(kept.find("LAYOUT ["), std::string::npos) << kept;
    for (const Trip& trip : kTrips) {
        SCOPED_TRACE(trip.name);
        startHost();
        ASSERT_EQ(run("DXFIN\ntheirs.dxf\n" + trip.script), "");
        if (trip.then)
            trip.then(*DocumentManager::instance().currentDocument()->database());
        const auto [keptAfter, notesAfter] = readBack("after.dxf");
        EXPECT_EQ(keptAfter, kept);
        EXPECT_EQ(notesAfter, std::string("notes ") + trip.notes + "\n");
    }
}

} // namespace
