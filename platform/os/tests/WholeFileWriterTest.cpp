// A file written piece by piece through a C stream reaches the disk whole on commit, or not at all.

#include "os/WholeFileWriter.h"

#include "testing/FileSizeLimit.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using os::WholeFileWriter;
using testsupport::TempFolder;

// The text written in pieces, every byte value among them.
std::string pieces() {
    std::string bytes;
    // 768 bytes hold each byte value three times, zero bytes included.
    for (int i = 0; i < 3 * 256; ++i)
        bytes.push_back(static_cast<char>(i % 256));
    return bytes;
}

void writeInPieces(WholeFileWriter& writer) {
    const std::string bytes = pieces();
    // The bytes go out in 100-byte pieces: seven full ones and a last piece of 68.
    for (std::size_t at = 0; at < bytes.size(); at += 100)
        std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(100, bytes.size() - at), writer.stream());
}

TEST(WholeFileWriter, CommitWritesTheFileAtThePathAsResolved) {
    TempFolder folder;
    ASSERT_TRUE(os::createFolder(folder / "Sub"));
    folder.write("Sub/Table.bin", "old");
    // The second and third paths differ from "Sub/Table.bin" only in case, separators or a doubled
    // slash. They must overwrite it rather than make a new file.
    const std::string paths[] = {folder / "Sub/New.bin", folder / "sub\\TABLE.BIN",
                                 folder / "SUB//table.bin"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        WholeFileWriter writer(path);
        ASSERT_NE(writer.stream(), nullptr);
        writeInPieces(writer);
        EXPECT_TRUE(writer.commit());
        EXPECT_FALSE(writer.commit()) << "a second commit has no stream";
    }
    EXPECT_TRUE(folder.read("Sub/Table.bin") == pieces());
    EXPECT_TRUE(folder.read("Sub/New.bin") == pieces());
    // Exactly two files in "Sub" shows the variant paths resolved to the existing file.
    EXPECT_EQ(os::listFolder(folder / "Sub").size(), 2u);
}

TEST(WholeFileWriter, NothingIsWrittenWithoutACommitOrWhenTheWriteFails) {
    TempFolder folder;
    const std::string old = "the file as it was before";
    folder.write("out.bin", old);
    {
        WholeFileWriter writer(folder / "out.bin");
        writeInPieces(writer);
    }
    EXPECT_EQ(folder.read("out.bin"), old);
    // Every limit is below 768 bytes, so each commit runs out of room partway through.
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(old.size()), rlim_t(pieces().size() - 1)}) {
        SCOPED_TRACE(limit);
        WholeFileWriter writer(folder / "out.bin");
        writeInPieces(writer);
        // The limit starts only after the pieces are written, so it takes effect during the
        // commit.
        testsupport::FileSizeLimit full(limit);
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_EQ(folder.read("out.bin"), old);
    // Each failed commit must remove its scratch file, leaving only out.bin.
    EXPECT_EQ(os::listFolder(folder.path()).size(), 1u) << "a scratch file was left behind";

    // The parent folders do not exist, so the commit fails.
    WholeFileWriter nowhere(folder / "no/such/folder/out.bin");
    writeInPieces(nowhere);
    EXPECT_FALSE(nowhere.commit());
    // The path names a folder, so there is no file to replace and the commit fails.
    WholeFileWriter intoAFolder(folder.path());
    EXPECT_FALSE(intoAFolder.commit());
}

} // namespace
