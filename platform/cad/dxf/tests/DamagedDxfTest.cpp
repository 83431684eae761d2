// DXF text as other writers leave it: a damaged file is refused with a message naming what is
// wrong, and no drawing is made; the texts of files older than UTF-8 come back in UTF-8.
#include "cad/BlockTable.h"
#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/data/DataTable.h"
#include "cad/data/Group.h"
#include "cad/data/GroupDictionary.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/Line.h"
#include "cad/entities/Text.h"
#include "testing/Drawing.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace cad;

// A line and a text, grouped; the line has an extension dictionary; a data table of one cell.
std::string smallDrawingText() {
    Database db;
    const ObjectId line = testsupport::addEntity(db, new Line({0, 0, 0}, {10, 0, 0}));
    const ObjectId text = testsupport::addEntity(db, new Text({1, 2, 0}, "label", 2.5));
    // The extension dictionary puts a "{ACAD_XDICTIONARY" group with a 360 handle into the text,
    // which the case "an extension dictionary naming nothing" overwrites.
    ObjectPtr<Line>(line, OpenMode::ForWrite)->createExtensionDictionary();
    ObjectPtr<Dictionary> groups(groupDictionaryId(db), OpenMode::ForWrite);
    auto* group = new Group;
    ObjectId id;
    // The group sits under ACAD_GROUP in the group dictionary, so the text has the dictionary's
    // 350 entry and the group's 340 members that several damage cases overwrite.
    addGroup(*groups, "ROOMS", group, id);
    group->append(line);
    group->append(text);
    group->close();
    groups.close();
    ObjectPtr<Dictionary> named(db.namedObjectsDictionaryId(), OpenMode::ForWrite);
    auto* table = new DataTable;
    // The data table yields the AcDbDataTable record whose " 91" and "281" items two damage cases
    // overwrite.
    named->setAt("TABLE", table, id);
    table->appendColumn(DataCellType::Integer, "count");
    table->appendRow({DataCell(4)}, true);
    table->close();
    named.close();
    return dxfText(db);
}

// The value of the first item of that code at or after `after`.
std::string valueOf(const std::string& text, const std::string& after, const std::string& code) {
    // The code must be given as the file writes it, padding included (for example "  5"); if
    // `after` is absent, the outer find returns npos, the search from npos fails too, and the
    // result is empty.
    const std::size_t item = text.find("\n" + code + "\n", text.find(after));
    if (item == std::string::npos)
        return {};
    // `item` points at the newline before the code, so the value starts past that newline, the
    // code and the newline after it: in "\n  5\nAB\n", 0 + 3 + 2 = 5, where "AB" begins.
    const std::size_t start = item + code.size() + 2;
    // With no newline after the value, the length is huge and substr takes the rest of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// Replaces the value of the first item of that code at or after `after`.
std::string valueReplaced(const std::string& text, const std::string& after, const std::string& code,
                          const std::string& value) {
    const std::size_t item = text.find("\n" + code + "\n", text.find(after));
    if (item == std::string::npos)
        return {};
    const std::size_t start = item + code.size() + 2;
    // The replacement is made on a copy, so `text` is left as it was.
    return std::string(text).replace(start, text.find('\n', start) - start, value);
}

// Replaces the first occurrence of `from` at or after `after`.
std::string replaced(std::string text, const std::string& after, const std::string& from,
                     const std::string& to) {
    const std::size_t at = text.find(from, text.find(after));
    // An empty result marks a damage that found nothing to change; the test loop accepts that only
    // for the "empty" case.
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}

// `damage` is a plain function pointer, which works because every lambda below captures nothing.
// An empty `messagePart` matches any message, since find("") returns 0.
struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string&);
    const char* messagePart;
};

TEST(DamagedDxf, IsRefusedWithAMessageAndNoDrawing) {
    const std::string text = smallDrawingText();
    std::unique_ptr<Database> db;
    std::string message;
    // Reading the undamaged text first shows that each refusal below comes from its damage alone;
    // it also leaves `db` holding a drawing, so each later check of `db` shows that a failed read
    // resets it.
    ASSERT_EQ(readDxfText(text, db, message), Status::Ok) << message;
    ASSERT_TRUE(db);

    const DamageCase cases[] = {
        {"cut in the entities", [](const std::string& t) { return t.substr(0, t.find("AcDbText")); },
         "ends after a group code"},
        {"cut inside an item", [](const std::string& t) { return t.substr(0, t.rfind("EOF") - 2); }, ""},
        {"no end marker", [](const std::string& t) { return t.substr(0, t.rfind("EOF") - 4); }, "EOF"},
        {"a group code that is not a number",
         [](const std::string& t) { return replaced(t, "AcDbLine", "\n 10\n", "\n1x\n"); }, "group code"},
        {"a group code beyond every type",
         [](const std::string& t) { return replaced(t, "AcDbLine", "\n 10\n", "\n99999\n"); }, "group code"},
        {"a real that is not a number",
         [](const std::string& t) { return replaced(t, "AcDbText", "\n 40\n2.5\n", "\n 40\nabc\n"); }, "40"},
        {"an integer out of range",
         [](const std::string& t) { return replaced(t, "AcDbText", "\nlabel\n", "\nlabel\n 72\n99999\n"); },
         "72"},
        {"a section without a name",
         [](const std::string& t) { return replaced(t, "", "  2\nTABLES\n", ""); }, "section name"},
        {"empty", [](const std::string&) { return std::string(); }, "EOF"},
        {"the binary form",
         [](const std::string&) {
             // The literal holds 21 characters; the NUL byte is appended apart, as a NUL inside
             // the literal would end it when read as a C string.
             return std::string("AutoCAD Binary DXF\r\n\x1a", 21) + std::string(1, '\0');
         },
         "a binary DXF file, which cannot be read: save it as an ASCII DXF file"},
        {"a group member naming nothing",
         [](const std::string& t) { return valueReplaced(t, "AcDbGroup", "340", "FFFF"); }, "GROUP"},
        {"a group member naming no entity",
         [](const std::string& t) {
             // The member gets the handle of the group's first 330 item, so it names an object
             // that exists but is no entity.
             return valueReplaced(t, "AcDbGroup", "340", valueOf(t, "\nGROUP\n", "330"));
         },
         "GROUP"},
        {"a dictionary entry naming nothing",
         [](const std::string& t) { return valueReplaced(t, "ACAD_GROUP", "350", "FFFF"); }, "DICTIONARY"},
        {"an extension dictionary naming nothing",
         [](const std::string& t) { return valueReplaced(t, "{ACAD_XDICTIONARY", "360", "FFFF"); }, "LINE"},
        {"a data table of more rows than it holds",
         [](const std::string& t) { return valueReplaced(t, "AcDbDataTable", " 91", "2000000000"); },
         "DATATABLE"},
        {"a data table cell of an unknown type",
         [](const std::string& t) { return valueReplaced(t, "AcDbDataTable", "281", "9"); }, "DATATABLE"},
        {"a handle given twice",
         [](const std::string& t) {
             // The group takes the line's handle, so two objects share one handle.
             return valueReplaced(t, "\nGROUP\n", "  5", valueOf(t, "\nLINE\n", "  5"));
         },
         "two objects"},
    };
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.name);
        const std::string damaged = damage.damage(text);
        // Every damage must change the text, or the refusal below would prove nothing.
        ASSERT_NE(damaged, text);
        // A damage that found nothing to change gives no text: only the empty case means that.
        ASSERT_EQ(damaged.empty(), std::string(damage.name) == "empty");
        // `db` still holds the first drawing here, so EXPECT_FALSE(db) checks that a refused read
        // clears it.
        EXPECT_EQ(readDxfText(damaged, db, message), Status::FilerError);
        EXPECT_FALSE(db);
        EXPECT_NE(message.find(damage.messagePart), std::string::npos) << message;
    }
}

TEST(DamagedDxf, ALineOfControlCharactersOrGreatLengthIsQuotedShortAndEscaped) {
    // A binary file's bytes where a group code or a value should stand: the message stays one short
    // line of printable characters and says how much of the line it shows.
    const std::string binary = "\x1b[31m\x01" + std::string(3000, 'x');
    // The same bytes go once where a group code stands and once where a real value stands.
    const std::string texts[] = {
        replaced(smallDrawingText(), "AcDbLine", "\n 10\n", "\n" + binary + "\n"),
        replaced(smallDrawingText(), "AcDbText", "\n 40\n2.5\n", "\n 40\n" + binary + "\n"),
    };
    for (const std::string& text : texts) {
        std::unique_ptr<Database> db;
        std::string message;
        EXPECT_EQ(readDxfText(text, db, message), Status::FilerError);
        // Control characters are shown as \x escapes with upper-case hex, and only the start of
        // the line is quoted.
        EXPECT_NE(message.find("\"\\x1B[31m\\x01xxx"), std::string::npos) << message;
        // The line's length is 3006: the 6 bytes ESC, '[', '3', '1', 'm' and \x01, then 3000 'x'.
        EXPECT_NE(message.find("of 3006 bytes)"), std::string::npos) << message;
        EXPECT_LT(message.size(), 200u) << message;
        // Bytes of 0x80 and above pass this check; only ASCII control characters and DEL fail it.
        for (const char c : message)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << message;
    }
}

TEST(DamagedDxf, TextsInTheCodePageOrEscapedComeBackInUtf8) {
    // "\U+4E2D" is the escape of 中, "\xCE\xC4" the GBK bytes of 文.
    const std::string text =
        replaced(smallDrawingText(), "AcDbText", "\nlabel\n", "\n\\U+4E2D\xCE\xC4 ^ x\n");
    std::unique_ptr<Database> db;
    std::string message;
    ASSERT_EQ(readDxfText(text, db, message), Status::Ok) << message;
    ObjectPtr<BlockTableRecord> space(db->modelSpaceId(), OpenMode::ForRead);
    // The text was added after the line, so it is the last entity of model space.
    ObjectPtr<Text> label(space->entityIds().back(), OpenMode::ForRead);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textString(), "中文 ^x");
}

TEST(DamagedDxf, AMissingFileOrAFolderIsRefusedAndAFolderIsNotWrittenOver) {
    const testsupport::TempFolder folder;
    std::unique_ptr<Database> db;
    std::string message;
    EXPECT_EQ(readDxfFile(folder / "missing.dxf", db, message), Status::FileNotFound);
    EXPECT_NE(message.find("missing.dxf\": the file is not there"), std::string::npos) << message;
    // A folder's path exists but cannot be read as a file, so it gets FileAccessError and not
    // FileNotFound.
    EXPECT_EQ(readDxfFile(folder.path(), db, message), Status::FileAccessError);
    EXPECT_NE(message.find("the file cannot be read (a folder"), std::string::npos) << message;
    EXPECT_FALSE(db);
    // Writing even an empty drawing to the folder's path must fail, and the message must name that
    // path.
    Database drawing;
    EXPECT_EQ(writeDxfFile(drawing, folder.path(), message), Status::FileAccessError);
    EXPECT_NE(message.find(folder.path()), std::string::npos) << message;
}

} // namespace
