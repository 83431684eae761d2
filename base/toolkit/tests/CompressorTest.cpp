/*
 * Checks two file-to-file coders, CLZSS and CLZW, by writing input bytes into the test's temporary
 * folder, running a coder between fixed file names there and reading the result back. Output the
 * coders print is captured into m_progress, so some tests compare the progress text while the rest
 * keep it out of the log. The tests cover round trips over shared samples, the layout of encoded
 * bytes, damaged, cut and hand-built streams, differently spelled paths, writes stopped by a file
 * size limit, and CLZW copies outliving their source. Hand-built LZW streams come from
 * packNineBitCodes.
 */
#include "toolkit/CLZSS.h"
#include "toolkit/CLZW.h"

#include "testing/FileSizeLimit.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;

// Each byte is the low eight bits of one 32-bit draw. mt19937 is a fixed standard algorithm, so
// the same seed gives the same bytes on every run and a failing sample can be reproduced.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 engine(seed);
    std::string bytes(count, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(engine() & 0xFF);
    return bytes;
}

// Appends whole copies of one line until the size reaches count, so the result can run past count
// by up to one line less a byte. The line repeats exactly and mixes ASCII with multi-byte UTF-8,
// which gives both coders long matches.
std::string repeatedText(size_t count) {
    std::string text;
    while (text.size() < count)
        text += "KQCOUNDATA 电缆桥架 broadcast line 12.500000#P#3.000000#P#0.000000#P#\n";
    return text;
}

// Packs 9-bit codes most significant bit first, as the LZW expander reads them at its first width.
std::string packNineBitCodes(std::initializer_list<unsigned> codes) {
    std::string bytes;
    // bits is a queue of pending bits with the newest at the low end, and count is how many of its
    // low bits are not yet written. Written bits are never cleared; they shift out of the 64-bit
    // value, and only the low count bits (at most 16) are ever read. For the single code 97 ('a'),
    // the first byte is 97 >> 1 = 0x30, and the one leftover bit, 1, is padded to 0x80.
    unsigned long long bits = 0;
    int count = 0;
    for (const unsigned code : codes) {
        bits = (bits << 9) | code;
        for (count += 9; count >= 8; count -= 8)
            bytes += static_cast<char>((bits >> (count - 8)) & 0xFF);
    }
    // The last partial byte is filled with zero bits on the right.
    if (count > 0)
        bytes += static_cast<char>((bits << (8 - count)) & 0xFF);
    return bytes;
}

struct Sample {
    const char* name;
    std::string bytes;
};

// One list serves both coders: empty and single-byte inputs, short and long runs of one byte,
// repetitive text and random bytes. 300 is well past the 18-byte longest LZSS match checked below.
std::vector<Sample> roundTripSamples() {
    return {
        {"empty", ""},
        {"one byte", "x"},
        {"twenty spaces", std::string(20, ' ')},
        {"300 identical bytes", std::string(300, 'q')},
        {"text", repeatedText(50'000)},
        {"random", randomBytes(100'000, 7)},
    };
}

// Every helper reuses the fixed names plain, packed and unpacked in the test's own temporary
// folder. Each call therefore overwrites the files of the call before, and tests read their
// results from those names.
class CompressorTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_dir.file(name); }

    // Progress goes to standard output; it is kept out of the test log.
    std::string lzssEncode(const std::string& bytes) {
        testsupport::writeBytes(path("plain"), bytes);
        // Capture starts before the coder runs and is collected right after it. Every
        // CaptureStdout here is paired with one GetCapturedStdout, so the next capture can begin.
        testing::internal::CaptureStdout();
        CLZSS().Encode(path("plain").c_str(), path("packed").c_str());
        m_progress = testing::internal::GetCapturedStdout();
        return testsupport::readBytes(path("packed"));
    }

    std::string lzssDecode(const std::string& packed) {
        testsupport::writeBytes(path("packed"), packed);
        CLZSS().Decode(path("packed").c_str(), path("unpacked").c_str());
        return testsupport::readBytes(path("unpacked"));
    }

    // Both LZW helpers take the coder by reference, so one CLZW can be reused across calls. They
    // return the coder's success flag, and the result bytes are read from the fixed file names
    // afterwards.
    bool lzwCompress(CLZW& lzw, const std::string& bytes) {
        testsupport::writeBytes(path("plain"), bytes);
        testing::internal::CaptureStdout();
        const bool ok = lzw.compress(path("plain").c_str(), path("packed").c_str());
        m_progress = testing::internal::GetCapturedStdout();
        return ok;
    }

    bool lzwExpand(CLZW& lzw, const std::string& packed) {
        testsupport::writeBytes(path("packed"), packed);
        testing::internal::CaptureStdout();
        const bool ok = lzw.expand(path("packed").c_str(), path("unpacked").c_str());
        m_progress = testing::internal::GetCapturedStdout();
        return ok;
    }

    testsupport::TempFolder m_dir;
    // Holds the output captured by the last helper that captures; each such call replaces it.
    std::string m_progress;
};

TEST_F(CompressorTest, LzssWritesOneByteAsALiteralGroup) {
    // One flag byte with bit 0 set marks the next item as a literal, and the byte itself follows:
    // 1 byte in, 2 out.
    EXPECT_EQ(lzssEncode("x"), std::string("\x01x", 2));
    // The byte count is right-aligned in 12 columns and ended by a carriage return. The totals
    // follow, then the ratio 2 / 1 with three decimals.
    EXPECT_EQ(m_progress, "           1\rIn : 1 bytes\nOut: 2 bytes\nOut/In: 2.000\n");
}

TEST_F(CompressorTest, LzssMatchesSpacesAgainstTheSpaceFilledRing) {
    // Even the first bytes can be matched, because the ring the encoder searches starts out full
    // of spaces.
    const std::string packed = lzssEncode(std::string(20, ' '));
    ASSERT_GE(packed.size(), 3u);
    // packed[0] is the flag byte, and bit 0 clear means the first item is a two-byte reference in
    // packed[1] and packed[2]. The low nibble of packed[2] holds the length less 3, so 15 means 18
    // bytes, leaving 2 of the 20 spaces for later items.
    EXPECT_EQ(packed[0] & 1, 0) << "first item is a match";
    EXPECT_EQ((packed[2] & 0x0F) + 3, 18) << "of the longest length";
    EXPECT_EQ(lzssDecode(packed), std::string(20, ' '));
}

TEST_F(CompressorTest, LzssExpandsToTheInputByteForByte) {
    for (const auto& sample : roundTripSamples())
        EXPECT_EQ(lzssDecode(lzssEncode(sample.bytes)), sample.bytes) << sample.name;
}

TEST_F(CompressorTest, LzssDecodesDamagedInputWithoutOverrunning) {
    // Random bytes give literal runs and the repeated text gives matches, so the cut lands in a
    // stream that holds both.
    const std::string original = randomBytes(20'000, 3) + repeatedText(20'000);
    const std::string packed = lzssEncode(original);
    // Decoding half the stream must give exactly a prefix of the original, however many bytes it
    // manages.
    const std::string fromHalf = lzssDecode(packed.substr(0, packed.size() / 2));
    EXPECT_EQ(fromHalf, original.substr(0, fromHalf.size())) << "a cut file gives a prefix";
    // Random and all-zero streams are not real encodings, yet decoding must still return output
    // without overrunning. With all-zero flag bytes, every item is read as a reference.
    EXPECT_FALSE(lzssDecode(randomBytes(5'000, 11)).empty());
    EXPECT_FALSE(lzssDecode(std::string(5'000, '\0')).empty());
}

TEST_F(CompressorTest, LzssDoesNothingWhenAFileDoesNotOpen) {
    // Null and unopenable paths must make both calls return without writing out. The last two
    // calls pass simply by returning.
    const char* none = nullptr;
    CLZSS lzss;
    lzss.Encode(none, path("out").c_str());
    lzss.Decode(path("missing").c_str(), path("out").c_str());
    EXPECT_FALSE(fs::exists(path("out")));
    testsupport::writeBytes(path("in"), "data");
    lzss.Encode(path("in").c_str(), none);
    lzss.Encode(path("in").c_str(), path("no-such-folder/out").c_str());
}

TEST_F(CompressorTest, LzwExpandsToTheInputByteForByte) {
    CLZW lzw;
    auto samples = roundTripSamples();
    // Long runs make strings far longer than a few thousand bytes.
    samples.push_back({"8 MB of one byte", std::string(8'200'000, '\0')});
    for (const auto& sample : samples) {
        // ASSERT ends the loop at the first failing sample, since the later steps would read stale
        // files.
        ASSERT_TRUE(lzwCompress(lzw, sample.bytes)) << sample.name;
        ASSERT_TRUE(lzwExpand(lzw, testsupport::readBytes(path("packed")))) << sample.name;
        EXPECT_EQ(testsupport::readBytes(path("unpacked")), sample.bytes) << sample.name;
    }
}

TEST_F(CompressorTest, LzwWidensToFourteenBitsAndResetsOnRandomData) {
    CLZW lzw;
    const std::string original = randomBytes(200'000, 5);
    ASSERT_TRUE(lzwCompress(lzw, original));
    std::string marks = m_progress;
    // After the dots are removed, the progress must read Compressing, a newline, five + marks for
    // widening from 9 to 10, 11, 12, 13 and 14 bits, and then C. 12 + 5 + 1 gives the 18
    // characters compared. Random bytes repeat little, so the dictionary fills and a reset
    // follows.
    std::erase(marks, '.');
    EXPECT_EQ(marks.substr(0, 18), "Compressing\n+++++C") << "widens 9 to 14 bits, then resets";

    ASSERT_TRUE(lzwExpand(lzw, testsupport::readBytes(path("packed"))));
    EXPECT_NE(m_progress.find('C'), std::string::npos) << "the stream holds a reset code";
    EXPECT_EQ(testsupport::readBytes(path("unpacked")), original);
}

// Each refused call returns false and creates nothing. out is checked before the last call, whose
// output folder does not exist.
TEST_F(CompressorTest, LzwRefusesNullPathsAndMissingFiles) {
    const char* none = nullptr;
    testsupport::writeBytes(path("in"), "data");
    CLZW lzw;
    EXPECT_FALSE(lzw.compress(none, path("out").c_str()));
    EXPECT_FALSE(lzw.compress(path("in").c_str(), none));
    EXPECT_FALSE(lzw.expand(none, path("out").c_str()));
    EXPECT_FALSE(lzw.expand(path("in").c_str(), none));
    EXPECT_FALSE(lzw.compress(path("missing").c_str(), path("out").c_str()));
    EXPECT_FALSE(lzw.expand(path("missing").c_str(), path("out").c_str()));
    EXPECT_FALSE(fs::exists(path("out")));
    EXPECT_FALSE(lzw.compress(path("in").c_str(), path("no-such-folder/out").c_str()));
}

TEST_F(CompressorTest, PathsTakeBackslashesAndAnyLetterCase) {
    // The folder is made as Data and the input as Plain.txt. Every later path spells them with
    // other letter cases, backslashes or a doubled slash, and both coders must resolve these to
    // the same files.
    ASSERT_TRUE(fs::create_directory(path("Data")));
    const std::string bytes = repeatedText(5'000);
    testsupport::writeBytes(path("Data/Plain.txt"), bytes);
    const std::string folder = m_dir.path();
    const std::string plain = folder + "\\data\\PLAIN.TXT";
    const std::string packed = folder + "\\Data\\Packed";
    const std::string unpacked = folder + "/DATA//unpacked";
    testing::internal::CaptureStdout();
    CLZSS().Encode(plain.c_str(), packed.c_str());
    // Packed is written under one spelling and read back under another.
    CLZSS().Decode(path("DATA/PACKED").c_str(), unpacked.c_str());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testsupport::readBytes(path("Data/unpacked")), bytes);

    CLZW lzw;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(lzw.compress(plain.c_str(), packed.c_str()));
    EXPECT_TRUE(lzw.expand(path("DATA/PACKED").c_str(), unpacked.c_str()));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(testsupport::readBytes(path("Data/unpacked")), bytes);
    // Data must hold only Plain.txt, Packed and unpacked. A file made under a literal or
    // differently cased name would raise the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("Data")), fs::directory_iterator()), 3)
        << "a file beside the ones meant was written";
}

TEST_F(CompressorTest, AWriteThatFailsOrAnUnreadableInputLeavesTheOldFileWhole) {
    // Each coder runs with out already holding old. The test passes only if out is left exactly as
    // it was after a write cut short by a file size limit, or after an input that opens but cannot
    // be read.
    const std::string bytes = randomBytes(3'000, 5);
    testsupport::writeBytes(path("plain"), bytes);
    const std::string old = "an older file under the output's name";
    CLZW lzw;
    // Each coder, as a call that writes `out` from `in`.
    const std::function<void(const std::string&, const std::string&)> coders[] = {
        [](const std::string& in, const std::string& out) { CLZSS().Encode(in.c_str(), out.c_str()); },
        [&lzw](const std::string& in, const std::string& out) {
            // LZW must also report each of these failures as false. CLZSS gives no result here and
            // is judged only by out.
            EXPECT_FALSE(lzw.compress(in.c_str(), out.c_str()));
        },
    };
    for (const auto& code : coders) {
        // Limits of 0, 1, the old file's size and half the input cut the write at different
        // points.
        for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(old.size()), rlim_t(bytes.size() / 2)}) {
            SCOPED_TRACE(limit);
            testsupport::writeBytes(path("out"), old);
            {
                // The limit lasts only to the closing brace, so the next iteration's writeBytes of
                // old is not cut short as well.
                testsupport::FileSizeLimit full(limit);
                testing::internal::CaptureStdout();
                code(path("plain"), path("out"));
                testing::internal::GetCapturedStdout();
            }
            EXPECT_EQ(testsupport::readBytes(path("out")), old);
        }
        // A folder opens but cannot be read.
        testing::internal::CaptureStdout();
        code(m_dir.path(), path("out"));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testsupport::readBytes(path("out")), old);
    }
    // Both expanders then get the folder as input while packed holds old, and old must survive the
    // same way.
    testsupport::writeBytes(path("packed"), old);
    EXPECT_FALSE(lzw.expand(m_dir.path().c_str(), path("packed").c_str()));
    CLZSS().Decode(m_dir.path().c_str(), path("packed").c_str());
    EXPECT_EQ(testsupport::readBytes(path("packed")), old);
    // Only plain, out and packed may remain. Any scratch file a coder made for its output must be
    // gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.path()), fs::directory_iterator()), 3)
        << "a scratch file was left behind";
}

// expandedUntilTheFault holds the bytes the expander must have written to unpacked before it
// stopped.
struct MalformedCase {
    const char* name;
    std::string packed;
    std::string expandedUntilTheFault;
};

TEST_F(CompressorTest, LzwStopsAtTheFirstBadCode) {
    // Codes 0 to 255 are bytes, 256 is the reset and 257 the end, as the case names and the
    // well-formed streams below show; the trailing zeros only pad. After 'a' the next code to be
    // defined is 258, so 300 lies beyond it and only a is written. A stream of 0xFF bytes starts
    // with code 511.
    const MalformedCase cases[] = {
        {"code above the next code", packNineBitCodes({'a', 300, 257, 0, 0, 0}), "a"},
        {"reset before any byte", packNineBitCodes({256, 'a', 257, 0, 0, 0}), ""},
        {"dictionary code before any byte", packNineBitCodes({258, 257, 0, 0, 0}), ""},
        {"no end code", packNineBitCodes({'a', 'b'}), "ab"},
        {"garbage", std::string(1'000, '\xFF'), ""},
    };
    CLZW lzw;
    for (const auto& c : cases) {
        // Every case must fail, and the output keeps whatever was expanded before the bad code.
        EXPECT_FALSE(lzwExpand(lzw, c.packed)) << c.name;
        EXPECT_EQ(testsupport::readBytes(path("unpacked")), c.expandedUntilTheFault) << c.name;
    }
    EXPECT_FALSE(lzwExpand(lzw, randomBytes(10'000, 13)));
}

TEST_F(CompressorTest, LzwReadsHandWrittenStreams) {
    CLZW lzw;
    EXPECT_TRUE(lzwExpand(lzw, packNineBitCodes({'a', 'b', 257, 0, 0, 0})));
    EXPECT_EQ(testsupport::readBytes(path("unpacked")), "ab");
    // A code used in the step that defines it: the previous string and its own first byte.
    EXPECT_TRUE(lzwExpand(lzw, packNineBitCodes({'a', 258, 257, 0, 0, 0})));
    // Here 258 is the first free code, so it stands for a followed by a. Writing a and then aa
    // gives aaa.
    EXPECT_EQ(testsupport::readBytes(path("unpacked")), "aaa");
}

TEST_F(CompressorTest, LzwRejectsACutFile) {
    CLZW lzw;
    const std::string original = repeatedText(30'000);
    ASSERT_TRUE(lzwCompress(lzw, original));
    const std::string packed = testsupport::readBytes(path("packed"));
    // Half a real stream has no end code, so expand fails. What it wrote must still be a prefix of
    // the original.
    EXPECT_FALSE(lzwExpand(lzw, packed.substr(0, packed.size() / 2)));
    const std::string partial = testsupport::readBytes(path("unpacked"));
    EXPECT_EQ(partial, original.substr(0, partial.size()));
}

TEST_F(CompressorTest, LzwCopyOwnsItsTables) {
    // The copy and the assignment are made after compress has filled the tables, and then the
    // original is destroyed. Both must go on expanding and compressing correctly on their own.
    auto original = std::make_unique<CLZW>();
    const std::string bytes = repeatedText(10'000);
    ASSERT_TRUE(lzwCompress(*original, bytes));
    CLZW copy(*original);
    CLZW assigned;
    assigned = *original;
    original.reset();
    ASSERT_TRUE(lzwExpand(copy, testsupport::readBytes(path("packed"))));
    EXPECT_EQ(testsupport::readBytes(path("unpacked")), bytes);
    ASSERT_TRUE(lzwCompress(assigned, bytes));
    ASSERT_TRUE(lzwExpand(assigned, testsupport::readBytes(path("packed"))));
    EXPECT_EQ(testsupport::readBytes(path("unpacked")), bytes);
}

} // namespace
