// Line types loaded from the built-in "acad.lin" and from files of the caller's own, malformed
// lines included.

#include "testing/TempFolder.h"

#include "cad/Database.h"
#include "cad/LinetypeFile.h"
#include "cad/LinetypeTable.h"
#include "cad/ObjectPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace cad;

// Defaulted equality compares comments and dashes together, so a single EXPECT_EQ checks both
// against the loaded record.
struct Loaded {
    std::string comments;
    std::vector<double> dashes;
    bool operator==(const Loaded&) const = default;
};

// The line type of that name in the drawing; nothing when it lacks it.
std::optional<Loaded> linetypeOf(Database& db, const std::string& name) {
    // The line-type table is opened only for reading. getAt failing is taken to mean the name is
    // absent.
    ObjectPtr<LinetypeTable> table(db.linetypeTableId(), OpenMode::ForRead);
    ObjectId id;
    if (table->getAt(name, id) != Status::Ok)
        return std::nullopt;
    ObjectPtr<LinetypeTableRecord> record(id, OpenMode::ForRead);
    return Loaded{record->comments(), record->dashes()};
}

std::string writeFile(const testsupport::TempFolder& folder, const std::string& name,
                      const std::string& text) {
    const std::string path = folder / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before its path is returned. Binary mode keeps "\r\n" exactly as given, which the
    // malformed-lines test relies on.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(LinetypeFile, BuiltInFileGivesTheStandardLineTypes) {
    Database db;
    // Only the named type is loaded. DASHED2, which the same file holds, stays out of the drawing.
    EXPECT_EQ(loadLinetypeFile("DASHED", "acad.lin", db), Status::Ok);
    EXPECT_EQ(linetypeOf(db, "DASHED"), (Loaded{"Dashed: even dashes", {0.4, -0.2}}));
    EXPECT_FALSE(linetypeOf(db, "DASHED2"));
    // Names are matched without regard to case and keep the file's spelling.
    EXPECT_EQ(loadLinetypeFile("center", "ACAD.LIN", db), Status::Ok);
    ObjectPtr<LinetypeTable> table(db.linetypeTableId(), OpenMode::ForRead);
    ObjectId id;
    ASSERT_EQ(table->getAt("CENTER", id), Status::Ok);
    // The record is stored as "CENTER", the file's spelling, although "center" was asked for.
    EXPECT_EQ(symbolRecordName(id), "CENTER");
}

TEST(LinetypeFile, WildcardsLoadEveryMatchAndPresentOnesAreDuplicates) {
    Database db;
    EXPECT_EQ(loadLinetypeFile("HIDDEN*", "acad.lin", db), Status::Ok);
    for (const char* name : {"HIDDEN", "HIDDEN2", "HIDDENX2"})
        EXPECT_TRUE(linetypeOf(db, name)) << name;
    EXPECT_FALSE(linetypeOf(db, "PHANTOM"));
    // "HIDDEN*" already loaded HIDDEN, so loading it alone again reports DuplicateRecordName.
    EXPECT_EQ(loadLinetypeFile("HIDDEN", "acad.lin", db), Status::DuplicateRecordName);
    // This returns Ok although HIDDEN and its kin are already present; the rest of the file is
    // loaded. The repeat below, with every type already present, reports DuplicateRecordName.
    EXPECT_EQ(loadLinetypeFile("*", "acad.lin", db), Status::Ok);
    for (const char* name : {"BORDER", "BORDER2", "BORDERX2", "CENTERX2", "DASHDOT", "DIVIDE2", "DOTX2",
                             "PHANTOM", "PHANTOM2", "PHANTOMX2"})
        EXPECT_TRUE(linetypeOf(db, name)) << name;
    EXPECT_EQ(loadLinetypeFile("*", "acad.lin", db), Status::DuplicateRecordName);
    EXPECT_EQ(loadLinetypeFile("NOSUCH", "acad.lin", db), Status::KeyNotFound);
    // Continuous is in every drawing, not in the file.
    EXPECT_EQ(loadLinetypeFile("Continuous", "acad.lin", db), Status::KeyNotFound);
}

TEST(LinetypeFile, MalformedLinesAreSkipped) {
    const testsupport::TempFolder folder;
    // GOOD uses CRLF line ends, spaces around numbers and a zero-length dash; all are accepted.
    // LAST has no comment after its name and no final newline, and still loads with an empty
    // comment. NOALIGNMENT's pattern lacks the leading A, and the later "A,1,-1" line does not
    // rescue it.
    const std::string path = writeFile(folder, "mine.lin",
                                       ";; a file of our own\r\n"
                                       "*GOOD,Good one\r\n"
                                       "A, .5 ,-.25,0,-.25\r\n"
                                       "*BADNUMBER,Letters in the pattern\n"
                                       "A,.5,-x\n"
                                       "*OVERFLOW,Too big to hold\n"
                                       "A,1e999,-1\n"
                                       "*COMPLEX,A shape in the pattern\n"
                                       "A,.5,[BOX,ltypeshp.shx],-.2\n"
                                       "*NOPATTERN,Its pattern never comes\n"
                                       "*NOALIGNMENT,Pattern without the A\n"
                                       ".5,-.25\n"
                                       "A,1,-1\n"
                                       "garbage line\n"
                                       "*BAD<NAME,Not a valid name\n"
                                       "A,1,-1\n"
                                       "*EMPTYFIELD,A field with nothing\n"
                                       "A,1,,-1\n"
                                       "*LAST\n"
                                       "A,2,-1");
    Database db;
    // The load as a whole returns Ok even though six entries were skipped.
    EXPECT_EQ(loadLinetypeFile("*", path, db), Status::Ok);
    EXPECT_EQ(linetypeOf(db, "GOOD"), (Loaded{"Good one", {0.5, -0.25, 0, -0.25}}));
    EXPECT_EQ(linetypeOf(db, "LAST"), (Loaded{"", {2, -1}}));
    for (const char* name : {"BADNUMBER", "OVERFLOW", "COMPLEX", "NOPATTERN", "NOALIGNMENT", "EMPTYFIELD"})
        EXPECT_FALSE(linetypeOf(db, name)) << name;
}

TEST(LinetypeFile, MissingOrUnreadableFilesAreReported) {
    Database db;
    const testsupport::TempFolder folder;
    EXPECT_EQ(loadLinetypeFile("*", folder / "none.lin", db), Status::FileNotFound);
    // A path that points into a folder is used as given. A missing acad.lin there is FileNotFound
    // rather than a fallback to the built-in file.
    EXPECT_EQ(loadLinetypeFile("*", folder / "acad.lin", db), Status::FileNotFound);
    // A folder given in place of a file gives FileAccessError instead of FileNotFound.
    EXPECT_EQ(loadLinetypeFile("*", folder.path(), db), Status::FileAccessError);
    EXPECT_FALSE(linetypeOf(db, "DASHED"));
}

// A file named acad.lin in the current folder stands in for the built-in one.
TEST(LinetypeFile, AFileOnDiskOverridesTheBuiltInOne) {
    const testsupport::TempFolder folder;
    const std::string path = writeFile(folder, "acad.lin", "*DASHED,Our own dashes\nA,1,-1\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(path).parent_path());
    Database db;
    const Status status = loadLinetypeFile("DASHED", "acad.lin", db);
    // The current folder is restored right after the load, before any check runs and before the
    // temporary folder is removed at the end of scope.
    std::filesystem::current_path(before);
    EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(linetypeOf(db, "DASHED"), (Loaded{"Our own dashes", {1, -1}}));
}

} // namespace
