/*
 * Checks reading and writing of INI-style settings files by section and key. Lookups ignore case
 * and trim blanks and quotes. Writes change only the lines they must and keep each file's line
 * endings and encoding. Deletes leave a missing file missing, and refused writes leave a file
 * untouched. Later tests cover GBK and UTF-16 files, files the user cannot read, and when a change
 * made outside the process becomes visible to reads, alone or inside a StampBatch.
 */
#include "os/PrivateProfile.h"
#include "os/Files.h"
#include "os/Gbk.h"
#include "os/tests/OrdinaryUser.h"
#include "testing/TempFolder.h"
#include "testing/Utf16Bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using testsupport::TempFolder;

// One file before, one operation, the result and the file's bytes after.
struct ProfileCase {
    const char* name;
    const char* before; // null: no file
    // Returns what is compared with result, so a read's value and a write's success both fit one
    // table.
    std::function<std::string(const std::string& file)> operation;
    const char* result;
    const char* after; // null: no file
};

std::string read(const std::string& file, const char* section, const char* key) {
    // A missing file, section or key all read as <default>, which no case stores, so an absent
    // value and an empty one stay distinct.
    return os::readProfileString(file, section, key).value_or("<default>");
}

std::string flag(bool ok) {
    return ok ? "ok" : "failed";
}

// The sample carries each rule a lookup applies: padded and quoted values, an empty value, a line
// without =, a blank line, and trailing text after a section header. Every line ends in CRLF,
// which writes must keep.
const char kSample[] = "; settings\r\n"
                       "[Main]\r\n"
                       "  Name  =  \"quoted value\"  \r\n"
                       "Other='x'\r\n"
                       "Empty=\r\n"
                       "Plain = a b \r\n"
                       "NoEquals\r\n"
                       "\r\n"
                       "[Second] trailing text\r\n"
                       "k=2\r\n";

// Writes keep the file's own line ending: CRLF in the sample, and LF in files written with LF or
// created fresh. A new key goes after the section's last non-blank line. A file without a final
// line break gets one before a new section is added. Deleting a section removes every section of
// that name in any case, together with the blank lines inside it.
const ProfileCase kCases[] = {
    {"case-insensitive names, trimmed blanks, stripped double quotes", kSample,
     [](const std::string& f) { return read(f, "MAIN", "name"); }, "quoted value", kSample},
    {"stripped single quotes", kSample, [](const std::string& f) { return read(f, "main", "OTHER"); }, "x",
     kSample},
    {"blanks inside a value stay", kSample, [](const std::string& f) { return read(f, "Main", "Plain"); },
     "a b", kSample},
    {"an empty value is a value", kSample, [](const std::string& f) { return read(f, "Main", "Empty"); }, "",
     kSample},
    {"a line without = is no key", kSample, [](const std::string& f) { return read(f, "Main", "NoEquals"); },
     "<default>", kSample},
    {"a comment is no key", kSample, [](const std::string& f) { return read(f, "Main", "; settings"); },
     "<default>", kSample},
    {"text after a section header is ignored", kSample,
     [](const std::string& f) { return read(f, "second", "K"); }, "2", kSample},
    {"missing file", nullptr, [](const std::string& f) { return read(f, "Main", "Name"); }, "<default>",
     nullptr},
    {"missing section", kSample, [](const std::string& f) { return read(f, "Third", "k"); }, "<default>",
     kSample},
    {"integer", "[a]\nn= -42x\nblank=\n",
     [](const std::string& f) {
         // Blanks before the digits are skipped and text after them is ignored, giving -42. An
         // empty value and a missing key both fall back to the default 7, and section A finds [a].
         std::string values;
         for (const char* key : {"N", "blank", "none"})
             values += std::to_string(os::readProfileInt(f, "A", key, 7)) + ";";
         return values;
     },
     "-42;7;7;", "[a]\nn= -42x\nblank=\n"},
    {"rewrite a key in place, keeping its spelling and the line ending", kSample,
     [](const std::string& f) { return flag(os::writeProfileString(f, "MAIN", "other", "y")); }, "ok",
     "; settings\r\n[Main]\r\n  Name  =  \"quoted value\"  \r\nOther=y\r\nEmpty=\r\nPlain = a b \r\n"
     "NoEquals\r\n\r\n[Second] trailing text\r\nk=2\r\n"},
    {"new key after the section's last line, before its blank lines", kSample,
     [](const std::string& f) { return flag(os::writeProfileString(f, "main", "New", "1")); }, "ok",
     "; settings\r\n[Main]\r\n  Name  =  \"quoted value\"  \r\nOther='x'\r\nEmpty=\r\nPlain = a b \r\n"
     "NoEquals\r\nNew=1\r\n\r\n[Second] trailing text\r\nk=2\r\n"},
    {"new section at the end of a file without a final line break", "[a]\nx=1",
     [](const std::string& f) { return flag(os::writeProfileString(f, "b", "y", "2")); }, "ok",
     "[a]\nx=1\n[b]\ny=2\n"},
    {"missing file is created", nullptr,
     [](const std::string& f) { return flag(os::writeProfileString(f, "窗口位置", "dlgX", "100")); }, "ok",
     "[窗口位置]\ndlgX=100\n"},
    {"delete a key", kSample,
     [](const std::string& f) {
         const std::string deleted = flag(os::deleteProfileKey(f, "main", "NAME"));
         return deleted + "," + read(f, "Main", "Name");
     },
     "ok,<default>",
     "; settings\r\n[Main]\r\nOther='x'\r\nEmpty=\r\nPlain = a b \r\nNoEquals\r\n\r\n"
     "[Second] trailing text\r\nk=2\r\n"},
    {"delete a section, every occurrence", "[a]\nx=1\n[B]\ny=2\n\n[b]\nz=3\n",
     [](const std::string& f) { return flag(os::deleteProfileSection(f, "b")); }, "ok", "[a]\nx=1\n"},
    {"deleting from a missing file creates nothing", nullptr,
     [](const std::string& f) {
         const std::string section = flag(os::deleteProfileSection(f, "a"));
         return section + "," + flag(os::deleteProfileKey(f, "a", "k"));
     },
     "ok,ok", nullptr},
    {"a value with a line break is refused", "[a]\n",
     [](const std::string& f) { return flag(os::writeProfileString(f, "a", "k", "1\n[b]")); }, "failed",
     "[a]\n"},
    {"a key with = is refused", "[a]\n",
     [](const std::string& f) { return flag(os::writeProfileString(f, "a", "k=v", "1")); }, "failed",
     "[a]\n"},
};

TEST(PrivateProfileTest, FollowsTheHostRules) {
    for (const ProfileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.before)
            folder.write("s.ini", c.before);
        // An existing file is named in another case, as the system's paths often are.
        EXPECT_EQ(c.operation(c.before ? folder.path() + "/S.INI" : folder / "s.ini"), c.result);
        // A null after requires that the file does not exist, so the deleting cases must not
        // create one. The refused writes keep [a] byte for byte: a value holding a line break
        // would otherwise add a [b] section, and a key holding = would not read back as the same
        // key.
        if (c.after)
            EXPECT_EQ(folder.read("s.ini"), c.after);
        else
            EXPECT_FALSE(os::pathExists(folder / "s.ini"));
    }
}

TEST(PrivateProfileTest, ListsSectionsAndKeysInFileOrder) {
    TempFolder folder;
    const std::string file = folder.write("s.ini", kSample);
    // Sections and keys come back spelled as in the file and in file order. Lines without = are
    // left out, and an unknown section or a missing file gives an empty list.
    EXPECT_EQ(os::profileSections(file), (std::vector<std::string>{"Main", "Second"}));
    EXPECT_EQ(os::profileKeys(file, "MAIN"), (std::vector<std::string>{"Name", "Other", "Empty", "Plain"}));
    EXPECT_TRUE(os::profileKeys(file, "none").empty());
    EXPECT_TRUE(os::profileSections(folder / "missing.ini").empty());
}

TEST(PrivateProfileTest, ReadsAGbkFileAndWritesItBackInGbk) {
    TempFolder folder;
    // "[窗口位置]\r\n中文=窗口\r\n" in GBK.
    const std::string file = folder.write("gbk.ini", "[\xB4\xB0\xBF\xDA\xCE\xBB\xD6\xC3]\r\n"
                                                     "\xD6\xD0\xCE\xC4=\xB4\xB0\xBF\xDA\r\n");
    // Lookups take UTF-8 names even though the file holds GBK bytes. The new line is encoded in
    // GBK and ends with the file's CRLF.
    EXPECT_EQ(os::readProfileString(file, "窗口位置", "中文"), "窗口");
    ASSERT_TRUE(os::writeProfileString(file, "窗口位置", "dlgX", "100"));
    EXPECT_EQ(folder.read("gbk.ini"), "[\xB4\xB0\xBF\xDA\xCE\xBB\xD6\xC3]\r\n"
                                      "\xD6\xD0\xCE\xC4=\xB4\xB0\xBF\xDA\r\ndlgX=100\r\n");
}

enum class Form { Utf8, Utf8Bom, Gbk, Utf16Le, Utf16Be };

// The UTF-8 text in the form, byte-order mark included.
std::string inForm(std::string_view text, Form form) {
    switch (form) {
    case Form::Utf8:
        return std::string(text);
    case Form::Utf8Bom:
        return "\xEF\xBB\xBF" + std::string(text);
    case Form::Gbk:
        return os::utf8ToGbk(text);
    case Form::Utf16Le:
        return "\xFF\xFE" + testsupport::utf16Bytes(text, true);
    case Form::Utf16Be:
        return "\xFE\xFF" + testsupport::utf16Bytes(text, false);
    }
    return {};
}

// Every encoding a user's editor saves in is read, and every write keeps it: the lines it does not
// change keep their bytes, the lines it writes take the file's encoding.
TEST(PrivateProfileTest, WritesAFileBackInTheEncodingItCameIn) {
    // The comment line holds an = but is not a key, so it must survive every write byte for byte.
    const char* before = "[窗口位置]\r\n; 注释 = 说明\r\n中文=窗口\r\n\r\n[其他]\r\nk=值\r\n";
    const char* after = "[窗口位置]\r\n; 注释 = 说明\r\n中文=新值\r\n\r\n[其他]\r\n名称=图层\r\n";
    const std::pair<const char*, Form> forms[] = {
        {"UTF-8", Form::Utf8},        {"UTF-8 with a byte-order mark", Form::Utf8Bom},
        {"GBK", Form::Gbk},           {"UTF-16 LE", Form::Utf16Le},
        {"UTF-16 BE", Form::Utf16Be},
    };
    for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name);
        TempFolder folder;
        const std::string file = folder.write("s.ini", inForm(before, form));
        EXPECT_EQ(os::readProfileString(file, "窗口位置", "中文"), "窗口");
        EXPECT_EQ(os::profileSections(file), (std::vector<std::string>{"窗口位置", "其他"}));
        EXPECT_TRUE(os::writeProfileString(file, "窗口位置", "中文", "新值"));
        EXPECT_TRUE(os::writeProfileString(file, "其他", "名称", "图层"));
        // The upper-case K still deletes k, leaving the new key as the section's only line.
        EXPECT_TRUE(os::deleteProfileKey(file, "其他", "K"));
        // The expected bytes are the same text put through the same form, so each encoding, its
        // byte-order mark and its CRLF endings must come back as they went in.
        EXPECT_EQ(folder.read("s.ini"), inForm(after, form));
        EXPECT_EQ(os::readProfileString(file, "其他", "名称"), "图层");
    }
}

// A UTF-8 file with a byte that is not UTF-8 stays UTF-8: the odd line keeps its bytes, the others
// their text.
TEST(PrivateProfileTest, AStrayByteDoesNotChangeTheWholeFile) {
    TempFolder folder;
    const std::string before = "; 配置 \xFF\n[图层]\n照明=E-照明\n插座=E-插座\n";
    const std::string file = folder.write("s.ini", before);
    EXPECT_EQ(os::readProfileString(file, "图层", "照明"), "E-照明");
    ASSERT_TRUE(os::writeProfileString(file, "图层", "桥架", "E-桥架"));
    // The untouched lines keep their bytes, the one with the stray byte included. The new key is
    // appended as UTF-8 with the file's LF ending.
    EXPECT_EQ(folder.read("s.ini"), before + "桥架=E-桥架\n");
}

TEST(PrivateProfileTest, AFileThatCannotBeReadIsNotWritten) {
    TempFolder folder;
    const std::string file = folder.write("s.ini", "[a]\nkept=1\n");
    // The folder itself lets the user create files, so only the unreadable file stands in the way
    // of the writes.
    testsupport::giveToOrdinaryUser(folder.path(), 0777);
    // The user may write the file but not read it.
    testsupport::giveToOrdinaryUser(file, 0200);
    EXPECT_EQ(testsupport::runAsOrdinaryUser([&file] {
                  const bool written = os::writeProfileString(file, "a", "new", "2");
                  const bool keyDeleted = os::deleteProfileKey(file, "a", "kept");
                  const bool sectionDeleted = os::deleteProfileSection(file, "a");
                  // One bit per operation: a result of 0 means all three failed.
                  return (written ? 1 : 0) | (keyDeleted ? 2 : 0) | (sectionDeleted ? 4 : 0);
              }),
              0);
    ::chmod(file.c_str(), 0600); // for the check, when the test itself runs as the user
    EXPECT_EQ(folder.read("s.ini"), "[a]\nkept=1\n");
    EXPECT_EQ(os::listFolder(folder.path()).size(), 1u);
}

} // namespace

namespace {

// Setting the time an hour back makes any later write change the modification time, so a read that
// checks the stamp can notice the change.
void ageFile(const std::string& path) {
    std::filesystem::last_write_time(path,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

} // namespace

// Settings are read key by key many times over; whatever changed the file since the last read, the
// next read sees the change.
TEST(PrivateProfileTest, EveryReadSeesTheFileAsItIsNow) {
    TempFolder folder;
    const std::string file = folder.write("settings.ini", "[A]\nkey=1\n");
    ageFile(file);
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "1");
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "1");

    ASSERT_TRUE(os::writeProfileString(file, "A", "key", "2"));
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "2") << "written through the profile functions";

    ageFile(file);
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "2");
    testsupport::writeBytes(file, "[A]\nkey=33\n");
    ageFile(file);
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "33") << "rewritten by another program";

    testsupport::writeBytes(file, "[A]\nkey=44\n");
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "44");
    // No aging here: the two writes may share one modification time and have the same size, so the
    // read must see the new content without relying on the stamp alone.
    testsupport::writeBytes(file, "[A]\nkey=55\n");
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "55") << "rewritten in place, same size, same tick";

    std::filesystem::remove(file);
    EXPECT_EQ(os::readProfileString(file, "A", "key"), std::nullopt);
}

// Within one batch (what one command runs) the file's stamp is looked at once: another program's
// change shows from the next batch on, while what this process writes shows at once.
TEST(PrivateProfileTest, ABatchLooksAtTheFileOnce) {
    // Another program's write: not through this process's file functions.
    const auto writtenElsewhere = [](const std::string& path, const char* text) {
        // This write goes through ofstream rather than through this process's file functions.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    TempFolder folder;
    const std::string file = folder.write("settings.ini", "[A]\nkey=1\n");
    ageFile(file);
    {
        const os::StampBatch batch;
        EXPECT_EQ(os::readProfileString(file, "A", "key"), "1");
        writtenElsewhere(file, "[A]\nkey=22\n");
        ageFile(file);
        // The stamp taken at the batch's first read stands until the batch ends, although the file
        // was rewritten and aged.
        EXPECT_EQ(os::readProfileString(file, "A", "key"), "1") << "another program's change waits";
        {
            const os::StampBatch inner;
            EXPECT_EQ(os::readProfileString(file, "A", "key"), "1") << "an inner batch is the same one";
        }
        ASSERT_TRUE(os::writeProfileString(file, "A", "other", "3"));
        // A write inside the batch reads the file as it is now, so it keeps key=22 from the other
        // program, and later reads see that content at once.
        EXPECT_EQ(os::readProfileString(file, "A", "key"), "22") << "a write keeps what it did not see";
        EXPECT_EQ(os::readProfileString(file, "A", "other"), "3");
        writtenElsewhere(file, "[A]\nkey=44\n");
        ageFile(file);
    }
    // Leaving the outer batch, not the inner one, makes the next read look at the stamp again.
    EXPECT_EQ(os::readProfileString(file, "A", "key"), "44") << "seen once the batch ends";
}
