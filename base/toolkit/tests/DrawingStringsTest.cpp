/*
 * Checks functions that keep texts and whole files in records of a drawing's strings dictionary,
 * looked up by key: modewritestr and modereadstr for texts, modewriteemptystr for a text meant to
 * be empty, and modeinfile and modeoutfile to embed a file and write it back out. The fixture adds
 * a temporary folder to a working drawing and can list a record's groups as code and length pairs,
 * so tests check how content is split as well as what reads back. The last test saves the drawing
 * and has a fresh process read it back through a disabled test.
 */
#include "toolkit/DrawingStrings.h"

#include "testing/Drawing.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "hostapp/session/DocumentManager.h"
#include "testing/FileSizeLimit.h"
#include "testing/FreshProcess.h"
#include "testing/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace {

using cad::ObjectId;
using cad::ObjectPtr;
using cad::OpenMode;

// Carries the temporary folder's path to the child process that runFreshProcess starts;
// DISABLED_ReadBack reads it there.
constexpr const char* kFolderVariable = "TRELMO_DRAWING_STRINGS_FOLDER";

// Every byte value, more than once, ending in a partial group.
std::string everyByteValue() {
    std::string bytes;
    for (int i = 0; i < 256 * 2 + 50; ++i)
        bytes.push_back(static_cast<char>(i % 256));
    return bytes;
}

// Mixes ASCII, multi-byte UTF-8 and the signs # & -, so the scrambling is tried on several kinds
// of byte.
const std::string kStoredText = "KQCOUNDATA 计数表 #&-&# 1.5";

class DrawingStrings : public testsupport::WorkingDrawing {
protected:
    std::string pathOf(const std::string& name) const { return folder / name; }

    // The strings dictionary of the drawing; null when there is none.
    ObjectId stringsDictionary() {
        ObjectPtr<cad::Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForRead);
        ObjectId id;
        named->getAt("JTLRYZWJVWSK", id);
        return id;
    }
    // Checks that the dictionary opened before asking it, so a drawing without one gives false.
    bool hasRecord(const std::string& key) {
        ObjectPtr<cad::Dictionary> dictionary(stringsDictionary(), OpenMode::ForRead);
        return dictionary && dictionary->has(key);
    }
    // The record's groups as (code, length of text or chunk).
    std::vector<std::pair<int, int>> groupsOf(const std::string& key) {
        ObjectPtr<cad::Dictionary> dictionary(stringsDictionary(), OpenMode::ForRead);
        ObjectId id;
        dictionary->getAt(key, id);
        cad::ResBufPtr chain(ObjectPtr<cad::Xrecord>(id, OpenMode::ForRead)->rbChain());
        std::vector<std::pair<int, int>> groups;
        for (const cad::ResBuf* rb = chain.get(); rb; rb = rb->rbnext)
            groups.emplace_back(rb->restype, rb->restype == cad::dxf::kXdBinaryChunk
                                                 ? rb->resval.rbinary.clen
                                                 : static_cast<int>(std::string(rb->resval.rstring).size()));
        return groups;
    }

    testsupport::TempFolder folder;
};

// Each stored byte becomes two letters, so 512 bytes fill one 1024-letter group. 1024 bytes make
// 2048 letters in two full groups, 1500 make 3000 letters as 1024 + 1024 + 952, and one byte makes
// 2. Every group is code 1000, and each write to the same key replaces the previous groups.
TEST_F(DrawingStrings, StoresATextScrambledInGroupsOf1024LettersAndReadsItBack) {
    struct Case {
        std::string text;
        std::vector<std::pair<int, int>> groups;
    };
    const Case cases[] = {
        {std::string(1024, 'a'), {{1000, 1024}, {1000, 1024}}},
        {"a", {{1000, 2}}},
        {std::string(1500, 'z'), {{1000, 1024}, {1000, 1024}, {1000, 952}}},
        {kStoredText, {{1000, static_cast<int>(2 * kStoredText.size())}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(modewritestr("KQCOUNDATA", c.text));
        EXPECT_EQ(groupsOf("KQCOUNDATA"), c.groups);
        std::string read;
        ASSERT_TRUE(modereadstr("KQCOUNDATA", read));
        EXPECT_EQ(read, c.text);
    }
}

TEST_F(DrawingStrings, AnEmptyTextKeepsWhatTheRecordHeldOrLeavesANewOneEmpty) {
    // An empty text over an existing record keeps its old contents. On a new key it creates the
    // record, but reading that record returns false and leaves the output as it was.
    ASSERT_TRUE(modewritestr("pdsexcelfile", "c:/plans/diagram.xls"));
    EXPECT_TRUE(modewritestr("pdsexcelfile", ""));
    std::string read;
    ASSERT_TRUE(modereadstr("pdsexcelfile", read));
    EXPECT_EQ(read, "c:/plans/diagram.xls");

    EXPECT_TRUE(modewritestr("NEWKEY", ""));
    EXPECT_TRUE(hasRecord("NEWKEY"));
    std::string untouched = "untouched";
    EXPECT_FALSE(modereadstr("NEWKEY", untouched));
    EXPECT_EQ(untouched, "untouched");
}

TEST_F(DrawingStrings, TheEmptyTextStoredOnPurposeReplacesWhatTheRecordHeldAndReadsBack) {
    // The first run replaces a real text; the second runs on the record the first run left empty.
    for (const char* held : {"205-摄像机;枪机;台;;;;|", ""}) {
        SCOPED_TRACE(held);
        if (*held) {
            ASSERT_TRUE(modewritestr("KQCOUNDATA", held));
        }
        EXPECT_TRUE(modewriteemptystr("KQCOUNDATA"));
        // A text written empty on purpose is one code-1000 group of length 0. Unlike the plain
        // empty write, it reads back as true with an empty result.
        EXPECT_EQ(groupsOf("KQCOUNDATA"), (std::vector<std::pair<int, int>>{{1000, 0}}));
        std::string read = "untouched";
        EXPECT_TRUE(modereadstr("KQCOUNDATA", read));
        EXPECT_EQ(read, "");
    }
    EXPECT_FALSE(modewriteemptystr(""));
}

TEST_F(DrawingStrings, AnEmptyKeyGetsNoRecordAndAnUnknownKeyReadsNothing) {
    // An empty key is refused for texts and files alike and leaves no record. An unknown key reads
    // as false without touching the output, and writes no file.
    EXPECT_FALSE(modewritestr("", "text"));
    EXPECT_FALSE(modeinfile("", pathOf("none")));
    EXPECT_FALSE(hasRecord(""));
    std::string untouched = "untouched";
    EXPECT_FALSE(modereadstr("NEVER", untouched));
    EXPECT_EQ(untouched, "untouched");
    EXPECT_FALSE(modeoutfile("NEVER", pathOf("out")));
    EXPECT_FALSE(std::filesystem::exists(pathOf("out")));
}

TEST_F(DrawingStrings, EmbedsAFileInGroupsOf100BytesAndWritesItOutIdentically) {
    struct Case {
        int size;
        std::vector<std::pair<int, int>> groups;
    };
    // Files go into code-1004 chunks of at most 100 bytes. 250 bytes make 100 + 100 + 50, 200 end
    // on a full chunk with no empty one after, and 1 byte makes one chunk.
    const Case cases[] = {
        {250, {{1004, 100}, {1004, 100}, {1004, 50}}},
        {200, {{1004, 100}, {1004, 100}}},
        {1, {{1004, 1}}},
    };
    for (const Case& c : cases) {
        const std::string bytes = everyByteValue().substr(0, c.size);
        testsupport::writeBytes(pathOf("in.xls"), bytes);
        ASSERT_TRUE(modeinfile("PDSFILEXLS", pathOf("in.xls")));
        EXPECT_EQ(groupsOf("PDSFILEXLS"), c.groups);
        // out.xls first holds longer content, so an output that overlaid the old file rather than
        // replacing it would keep a tail.
        testsupport::writeBytes(pathOf("out.xls"), "longer old content that must go entirely");
        ASSERT_TRUE(modeoutfile("PDSFILEXLS", pathOf("out.xls")));
        EXPECT_TRUE(testsupport::readBytes(pathOf("out.xls")) == bytes) << c.size << " bytes";
    }
}

TEST_F(DrawingStrings, AFileThatDoesNotOpenLeavesAnEmptyRecordThatWritesNoFile) {
    // A missing input still succeeds and leaves an empty record. Writing out an empty record
    // succeeds without creating a file.
    EXPECT_TRUE(modeinfile("pdssedata", pathOf("missing.xls")));
    EXPECT_TRUE(hasRecord("pdssedata"));
    EXPECT_TRUE(modeoutfile("pdssedata", pathOf("out.xls")));
    EXPECT_FALSE(std::filesystem::exists(pathOf("out.xls")));

    testsupport::writeBytes(pathOf("in.xls"), "kept");
    ASSERT_TRUE(modeinfile("pdssedata", pathOf("in.xls")));
    // Once the record holds content, embedding a missing file again succeeds but keeps that
    // content.
    EXPECT_TRUE(modeinfile("pdssedata", pathOf("missing.xls")));
    ASSERT_TRUE(modeoutfile("pdssedata", pathOf("out.xls")));
    EXPECT_EQ(testsupport::readBytes(pathOf("out.xls")), "kept");
    // A file that cannot be written is a failure, not a success.
    EXPECT_FALSE(modeoutfile("pdssedata", folder / "no/such/folder/out.xls"));
}

TEST_F(DrawingStrings, FilePathsTakeBackslashesAndAnyLetterCase) {
    // The files are created as Data, Cabling.xls and Out.xls, and the cases reach them through
    // backslashes and other letter cases.
    ASSERT_TRUE(std::filesystem::create_directory(pathOf("Data")));
    testsupport::writeBytes(pathOf("Data/Cabling.xls"), everyByteValue());
    testsupport::writeBytes(pathOf("Data/Out.xls"), "old");
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {folder.path() + "\\Data\\Cabling.xls", folder.path() + "\\Data\\Out.xls"},
        {pathOf("DATA/cabling.XLS"), pathOf("data/OUT.xls")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        ASSERT_TRUE(modeinfile("pdssedata", c.in));
        // The 562 bytes make six chunks.
        EXPECT_EQ(groupsOf("pdssedata").size(), 6u);
        testsupport::writeBytes(pathOf("Data/Out.xls"), "old");
        ASSERT_TRUE(modeoutfile("pdssedata", c.out));
        EXPECT_TRUE(testsupport::readBytes(pathOf("Data/Out.xls")) == everyByteValue());
        // Only Cabling.xls and Out.xls may exist, so no file was made under another spelling.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pathOf("Data")),
                                std::filesystem::directory_iterator()),
                  2)
            << "a file beside the one meant was written";
    }
}

TEST_F(DrawingStrings, AFileWriteThatFailsLeavesTheOldFileWhole) {
    testsupport::writeBytes(pathOf("in.xls"), everyByteValue());
    ASSERT_TRUE(modeinfile("pdssedata", pathOf("in.xls")));
    const std::string old = "the workbook the user saved before";
    testsupport::writeBytes(pathOf("out.xls"), old);
    // Limits of 0, 1, the old file's size and one byte short of the 562 to be written each stop
    // the write. Every one must report false and leave the old workbook whole.
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(old.size()), rlim_t(everyByteValue().size() - 1)}) {
        SCOPED_TRACE(limit);
        {
            // The limit ends at the closing brace, before the old file is read back and before the
            // final unlimited write.
            testsupport::FileSizeLimit full(limit);
            EXPECT_FALSE(modeoutfile("pdssedata", pathOf("out.xls"))) << "the failure is reported";
        }
        EXPECT_EQ(testsupport::readBytes(pathOf("out.xls")), old);
    }
    ASSERT_TRUE(modeoutfile("pdssedata", pathOf("out.xls")));
    EXPECT_TRUE(testsupport::readBytes(pathOf("out.xls")) == everyByteValue());
}

TEST_F(DrawingStrings, TextsAndFilesComeBackByteForByteInANewProcess) {
    // The embedded file's source is deleted before saving, so what the child process writes out
    // can only come from the drawing.
    ASSERT_TRUE(modewritestr("KQCOUNDATA", kStoredText));
    testsupport::writeBytes(pathOf("embedded.bin"), everyByteValue());
    ASSERT_TRUE(modeinfile("PDSFILEXLS", pathOf("embedded.bin")));
    std::filesystem::remove(pathOf("embedded.bin"));
    ASSERT_EQ(db.saveAs(pathOf("drawing.dwg")), cad::Status::Ok);
    // The child runs DISABLED_ReadBack, with the folder passed in kFolderVariable. This test
    // passes only if that run succeeds.
    EXPECT_TRUE(
        testsupport::runInFreshProcess("DrawingStrings.DISABLED_ReadBack", kFolderVariable, folder.path()));
}

// gtest skips DISABLED_ tests in a normal run, so this one runs only when a fresh process is
// started for it by name.
TEST_F(DrawingStrings, DISABLED_ReadBack) {
    const char* from = std::getenv(kFolderVariable);
    ASSERT_NE(from, nullptr);
    cad::Database read(false);
    ASSERT_EQ(read.readDwgFile(std::string(from) + "/drawing.dwg"), cad::Status::Ok);
    // The text and file functions act on the working database. The read drawing is therefore made
    // working, and it is unset again before read goes out of scope.
    cad::DocumentManager::instance().setWorkingDatabase(&read);
    std::string text;
    EXPECT_TRUE(modereadstr("KQCOUNDATA", text));
    EXPECT_EQ(text, kStoredText);
    const std::string out = std::string(from) + "/written.bin";
    EXPECT_TRUE(modeoutfile("PDSFILEXLS", out));
    EXPECT_TRUE(testsupport::readBytes(out) == everyByteValue()) << "the file written out differs";
    cad::DocumentManager::instance().setWorkingDatabase(nullptr);
    testsupport::confirmChecked(from);
}

} // namespace
