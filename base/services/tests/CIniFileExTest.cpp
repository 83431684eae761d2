/*
 * Tests the INI helper. It lists a file's sections, a section's keys and values, reads typed
 * values with defaults, writes and deletes them, and handles files in GBK and in UTF-16 with a
 * byte-order mark. It also saves and restores a window's place under "窗口位置" and its size under
 * "窗口尺寸". Each test writes its own file into a TempFolder and reads it back through the helper or
 * os::readProfileString.
 */
#include "services/CIniFileEx.h"

#include "os/PrivateProfile.h"
#include "testing/TempFolder.h"
#include "testing/Utf16Bytes.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TempFolder;
using Strings = cad::StringArray;

// Sections are appended, so "old" stays. Spaces around a header are trimmed. The empty "[]" and
// the unclosed "[C" are skipped. A missing file returns 0 and leaves the list as it was.
TEST(CIniFileExTest, GetAllSegListsHeadersOnly) {
    TempFolder folder;
    const std::string file = folder.write("a.ini", "[A]\n  [B]  \n[]\nx=1\n[C\n");
    Strings sections{"old"};
    EXPECT_EQ(CIniFileEx::GetAllSeg(sections, file), 1);
    EXPECT_EQ(sections, (Strings{"old", "A", "B"}));
    EXPECT_EQ(CIniFileEx::GetAllSeg(sections, folder / "missing.ini"), 0);
    EXPECT_EQ(sections.size(), 3u);
}

TEST(CIniFileExTest, GetSegKeyReadsTheLinesOfTheSection) {
    struct Case {
        const char* text;
        const char* section;
        Strings keys;
    };
    // A key is the text before '=', with a trailing space kept ("k2 "). Blank lines, lines with no
    // '=' and lines with an empty key are skipped. The section name is matched case-sensitively. A
    // last line without a newline is still read.
    const Case cases[] = {
        {"[A]\r\nk1=1\r\n\r\nk2 = 2\r\n=3\r\nnote\r\n[B]\r\nk3=3\r\n", "A", {"k1", "k2 "}},
        {"[A] ; comment\nk=1\n", "A", {"k"}},
        {"[a]\nk=1\n", "A", {}},
        {"[A]\nk1=1\nk2=2", "A", {"k1", "k2"}},
        // Each occurrence of the section counts, except one whose header ends the previous one.
        {"[A]\nx=1\n[B]\ny=2\n[A]\nz=3\n", "A", {"x", "z"}},
        {"[A]\nx=1\n[A]\nz=3\n", "A", {"x"}},
        {"[窗口位置]\n对话框X=1\n", "窗口位置", {"对话框X"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Strings keys;
        EXPECT_EQ(CIniFileEx::GetSegKey(keys, folder.write("a.ini", c.text), c.section), 1) << c.text;
        EXPECT_EQ(keys, c.keys) << c.text;
    }
    TempFolder folder;
    Strings keys;
    EXPECT_EQ(CIniFileEx::GetSegKey(keys, folder / "missing.ini", "A"), 0);
}

TEST(CIniFileExTest, GetSegValueReadsValuesForEveryKey) {
    TempFolder folder;
    const std::string file = folder.write("a.ini", "[A]\nk1=one\nk2 = \"two\"\n");
    Strings keys{"pre"};
    Strings values;
    // Keys are appended after "pre", and one value is read for every key in the list. "pre" has
    // none, so its value is "". The quotes around "two" are removed.
    EXPECT_EQ(CIniFileEx::GetSegValue(keys, values, file, "A"), 1);
    EXPECT_EQ(keys, (Strings{"pre", "k1", "k2 "}));
    EXPECT_EQ(values, (Strings{"", "one", "two"}));

    Strings noKeys{"x"};
    Strings noValues;
    // A missing file still returns 1, with an empty value for each key.
    EXPECT_EQ(CIniFileEx::GetSegValue(noKeys, noValues, folder / "missing.ini", "A"), 1);
    EXPECT_EQ(noValues, (Strings{""}));
}

TEST(CIniFileExTest, ReadsAndWritesValues) {
    TempFolder folder;
    const std::string file = folder / "KORVA.ini";
    // With no file, each type's default comes back.
    EXPECT_DOUBLE_EQ(CIniFileEx::ReadKey("s", "real", 2.5, file), 2.5);
    EXPECT_EQ(CIniFileEx::ReadKey("s", "text", std::string("默认"), file), "默认");
    EXPECT_EQ(CIniFileEx::ReadKey("s", "int", 7, file), 7);
    EXPECT_EQ(CIniFileEx::ReadKey("s", "long", 8L, file), 8L);

    EXPECT_NE(CIniFileEx::WriteKey("s", "real", 2.5, file), 0);
    EXPECT_NE(CIniFileEx::WriteKey("s", "int", -3, file), 0);
    EXPECT_NE(CIniFileEx::WriteKey("s", "long", 40000L, file), 0);
    EXPECT_NE(CIniFileEx::WriteKey("s", "text", std::string("二层"), file), 0);
    // A real is written with six decimals; ints, longs and text are written as they are, in call
    // order, under [s].
    EXPECT_EQ(folder.read("KORVA.ini"), "[s]\nreal=2.500000\nint=-3\nlong=40000\ntext=二层\n");

    // The file's name in another case is the same file.
    EXPECT_DOUBLE_EQ(CIniFileEx::ReadKey("S", "REAL", 0.0, folder / "korva.INI"), 2.5);
    EXPECT_EQ(CIniFileEx::ReadKey("s", "int", 0, file), -3);
    EXPECT_EQ(CIniFileEx::ReadKey("s", "long", 0L, file), 40000L);
    EXPECT_EQ(CIniFileEx::ReadKey("s", "text", std::string(), file), "二层");
    // Text that is no number reads as 0.0, not as the default.
    EXPECT_DOUBLE_EQ(CIniFileEx::ReadKey("s", "text", 1.0, file), 0.0);
}

TEST(CIniFileExTest, LongValuesAreCutToTheBuffer) {
    TempFolder folder;
    const std::string file = folder / "a.ini";
    std::string longText;
    // 13000 characters of three UTF-8 bytes each, plus "a". After the 25999-byte cut, 12999
    // two-byte GBK characters remain, which read back as 12999 * 3 = 38997 UTF-8 bytes.
    for (int i = 0; i < 13000; ++i)
        longText += "层";
    ASSERT_NE(CIniFileEx::WriteKey("s", "k", longText + "a", file), 0);
    // 25999 GBK bytes hold 12999 whole Chinese characters.
    EXPECT_EQ(CIniFileEx::ReadKey("s", "k", std::string(), file).size(), 12999u * 3);
    // A default longer than the buffer is cut to 25999 bytes as well.
    EXPECT_EQ(CIniFileEx::ReadKey("s", "missing", std::string(26000, 'd'), file).size(), 25999u);
    // A default whose "%f" text does not fit the real buffer comes back as it was.
    EXPECT_DOUBLE_EQ(CIniFileEx::ReadKey("s", "missing", 1e300, file), 1e300);
}

TEST(CIniFileExTest, DeleteSectionsAndKeys) {
    TempFolder folder;
    const std::string file = folder.write("a.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n");
    // Only key x goes. Deleting section B removes its key z with it.
    EXPECT_NE(CIniFileEx::DeleteKey(file, "A", "x"), 0);
    EXPECT_EQ(CIniFileEx::ReadKey("A", "x", std::string("none"), file), "none");
    EXPECT_EQ(CIniFileEx::ReadKey("A", "y", std::string(), file), "2");
    EXPECT_NE(CIniFileEx::DeleteSeg(file, "B"), 0);
    Strings sections;
    CIniFileEx::GetAllSeg(sections, file);
    EXPECT_EQ(sections, (Strings{"A"}));
}

TEST(CIniFileExTest, ReadsAGbkFile) {
    TempFolder folder;
    // "[窗口位置]\r\n中文=窗口\r\n" in GBK.
    const std::string file = folder.write("gbk.ini", "[\xB4\xB0\xBF\xDA\xCE\xBB\xD6\xC3]\r\n"
                                                     "\xD6\xD0\xCE\xC4=\xB4\xB0\xBF\xDA\r\n");
    // Section, key and value are returned in UTF-8 although the file holds GBK bytes.
    EXPECT_EQ(CIniFileEx::ReadKey("窗口位置", "中文", std::string(), file), "窗口");
    Strings sections;
    EXPECT_EQ(CIniFileEx::GetAllSeg(sections, file), 1);
    EXPECT_EQ(sections, (Strings{"窗口位置"}));
    Strings keys;
    EXPECT_EQ(CIniFileEx::GetSegKey(keys, file, "窗口位置"), 1);
    EXPECT_EQ(keys, (Strings{"中文"}));
}

// What a Windows editor's "Unicode" save writes: UTF-16 little-endian with a byte-order mark.
std::string utf16LeWithMark(std::string_view text) {
    return "\xFF\xFE" + testsupport::utf16Bytes(text, true);
}

TEST(CIniFileExTest, ReadsAndWritesAUtf16File) {
    TempFolder folder;
    const std::string file =
        folder.write("u.ini", utf16LeWithMark("[窗口位置]\r\n中文X=120\r\n[图层]\r\n照明=E-照明\r\n"));
    EXPECT_EQ(CIniFileEx::ReadKey("窗口位置", "中文X", 0, file), 120);
    EXPECT_EQ(CIniFileEx::ReadKey("图层", "照明", std::string(), file), "E-照明");
    Strings sections;
    EXPECT_EQ(CIniFileEx::GetAllSeg(sections, file), 1);
    EXPECT_EQ(sections, (Strings{"窗口位置", "图层"}));
    Strings keys;
    EXPECT_EQ(CIniFileEx::GetSegKey(keys, file, "图层"), 1);
    EXPECT_EQ(keys, (Strings{"照明"}));

    // The new key goes right after the last key of its section. The file stays UTF-16 with its
    // mark and CRLF line ends.
    EXPECT_EQ(CIniFileEx::WriteKey("窗口位置", "中文Y", 80, file), 1);
    EXPECT_EQ(folder.read("u.ini"),
              utf16LeWithMark("[窗口位置]\r\n中文X=120\r\n中文Y=80\r\n[图层]\r\n照明=E-照明\r\n"));
}

class WindowPosTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string file = folder / "KORVA.ini";
    ui::Window dialog;
    // A child of the dialog with id 1001, used when the saved name is empty.
    ui::Window control{&dialog, 1001};

    std::optional<std::string> read(const char* section, const std::string& key) const {
        return os::readProfileString(file, section, key);
    }
};

TEST_F(WindowPosTest, SavesPositionAndSize) {
    dialog.setWindowPos(200, 120, 400, 300, 0);
    // Flag 1 saves both position and size.
    EXPECT_NE(CIniFileEx::SaveWindowPos(&dialog, file, "Dlg", 1), 0);
    EXPECT_EQ(read("窗口位置", "DlgX"), "200");
    EXPECT_EQ(read("窗口位置", "DlgY"), "120");
    EXPECT_EQ(read("窗口尺寸", "DlgWid"), "400");
    EXPECT_EQ(read("窗口尺寸", "DlgHei"), "300");
}

TEST_F(WindowPosTest, EmptyNameUsesTheWindowsId) {
    dialog.setWindowPos(10, 10, 400, 300, 0);
    control.setWindowPos(5, 6, 80, 20, 0);
    // The key prefix is the id 1001. The position saved is on the screen: dialog (10, 10) plus
    // offset (5, 6) gives (15, 16).
    EXPECT_NE(CIniFileEx::SaveWindowPos(&control, file, "", 1), 0);
    EXPECT_EQ(read("窗口位置", "1001X"), "15");
    EXPECT_EQ(read("窗口位置", "1001Y"), "16");
    EXPECT_EQ(read("窗口尺寸", "1001Wid"), "80");
    EXPECT_EQ(read("窗口尺寸", "1001Hei"), "20");
}

TEST_F(WindowPosTest, FlagTwoSavesNoSizeButLoadsOne) {
    dialog.setWindowPos(200, 120, 400, 300, 0);
    // Flag 2 saves the position only, yet loading with flag 2 applies the saved 640 by 480 at
    // (200, 120), so the right and bottom edges are 840 and 600.
    EXPECT_NE(CIniFileEx::SaveWindowPos(&dialog, file, "Dlg", 2), 0);
    EXPECT_FALSE(read("窗口尺寸", "DlgWid"));

    CIniFileEx::WriteKey("窗口尺寸", "DlgWid", 640, file);
    CIniFileEx::WriteKey("窗口尺寸", "DlgHei", 480, file);
    dialog.setWindowPos(0, 0, 10, 10, 0);
    EXPECT_NE(CIniFileEx::LoadWindowPos(&dialog, file, "Dlg", 2), 0);
    EXPECT_EQ(dialog.windowRect(), (ui::Rect{200, 120, 840, 600}));
    EXPECT_NE(CIniFileEx::LoadWindowPos(&dialog, file, "Dlg", 0), 0);
    EXPECT_EQ(dialog.windowRect().width(), 640); // without the flag the size is kept
}

TEST_F(WindowPosTest, OffScreenWindowIsSavedAtTheDefaultPlace) {
    // A window starting left of the screen is saved at the default place (100, 50), with its own
    // size kept.
    dialog.setWindowPos(-8, 30, 1936, 1056, 0);
    CIniFileEx::SaveWindowPos(&dialog, file, "Main", 1);
    EXPECT_EQ(read("窗口位置", "MainX"), "100");
    EXPECT_EQ(read("窗口位置", "MainY"), "50");
    EXPECT_EQ(read("窗口尺寸", "MainWid"), "1936");
}

TEST_F(WindowPosTest, MinimisedWindowSavesNothing) {
    dialog.setWindowPos(200, 120, 400, 300, 0);
    dialog.setMinimized(true);
    // A minimised window reports 1 and no file is created.
    EXPECT_EQ(CIniFileEx::SaveWindowPos(&dialog, file, "Dlg", 1), 1);
    EXPECT_FALSE(os::pathExists(file));
}

TEST_F(WindowPosTest, LoadKeepsTheWindowOnTheDesktop) {
    CIniFileEx::WriteKey("窗口位置", "DlgX", 5000, file);
    CIniFileEx::WriteKey("窗口位置", "DlgY", 2000, file);
    dialog.setWindowPos(0, 0, 300, 200, 0);
    // A saved place of (5000, 2000) is off the desktop, so the window goes to (100, 50) and keeps
    // its 300 by 200 size.
    EXPECT_NE(CIniFileEx::LoadWindowPos(&dialog, file, "Dlg", 1), 0);
    EXPECT_EQ(dialog.windowRect(), (ui::Rect{100, 50, 400, 250}));

    // Nothing saved: the default place.
    dialog.setWindowPos(7, 7, 300, 200, 0);
    CIniFileEx::LoadWindowPos(&dialog, file, "Other", 1);
    EXPECT_EQ(dialog.windowRect(), (ui::Rect{100, 50, 400, 250}));
}

} // namespace
