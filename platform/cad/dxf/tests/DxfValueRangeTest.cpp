// Values of entity records as DXFIN takes them: what ordinary writers produce is read, angles taken
// modulo a full turn; a value no writer can mean refuses the file with a message naming the line,
// the entity, the group and the value.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace cad;

// The DXF text of items written "code=value", one after another with spaces between.
std::string dxfText(std::string_view items) {
    std::istringstream in{std::string(items)};
    std::string text;
    for (std::string item; in >> item;) {
        const std::size_t equals = item.find('=');
        text += item.substr(0, equals) + "\n" + item.substr(equals + 1) + "\n";
    }
    return text;
}

// A file of the entity records given, with a block "TAG" for references to name and the further
// block records given.
std::string fileOf(const std::string& entities, const std::string& blocks = {}) {
    return dxfText("0=SECTION 2=BLOCKS 0=BLOCK 8=0 2=TAG 70=2 10=0 20=0 30=0 0=ENDBLK 8=0 " + blocks +
                   " 0=ENDSEC 0=SECTION 2=ENTITIES " + entities + " 0=ENDSEC 0=EOF");
}

std::string textWith(const std::string& more) {
    return "0=TEXT 8=0 10=1 20=2 30=0 40=2.5 1=label " + more;
}

// A reference to "TAG" with one attribute holding the items given, and the end of its sequence.
std::string attributeWith(const std::string& more) {
    return "0=INSERT 8=0 66=1 2=TAG 10=0 20=0 30=0 0=ATTRIB 8=0 10=0 20=1 30=0 40=2 1=205 2=ROOM 70=0 " +
           more + " 0=SEQEND 8=0";
}

// A solid hatch of one edge path holding a line edge (72 = 1).
constexpr const char* kHatchEdge = "0=HATCH 8=0 100=AcDbHatch 10=0 20=0 30=0 210=0 220=0 230=1 2=SOLID 70=1 "
                                   "71=0 91=1 92=1 93=1 72=1 10=0 20=0 11=10 21=0 97=0 75=0 76=1 98=0";

std::string lineWith(const std::string& more) {
    return "0=LINE 8=0 10=0 20=0 30=0 11=5 21=0 31=0 " + more;
}

// A reference to the block (else "TAG") shown in the columns and rows given (groups 70 and 71), 10
// apart.
std::string arrayOf(const std::string& counts, const std::string& block = "TAG") {
    return "0=INSERT 8=0 2=" + block + " 10=0 20=0 30=0 " + counts + " 44=10 45=10";
}

// A block "GRID" holding a reference to "TAG" in the columns and rows given.
std::string gridOf(const std::string& counts) {
    return "0=BLOCK 8=0 2=GRID 70=0 10=0 20=0 30=0 " + arrayOf(counts) + " 0=ENDBLK 8=0";
}

// A polyface mesh of three vertices and one face, its second vertex's and its face's items given
// (after the layer).
constexpr const char* kPolyfaceVertex = "10=10 20=0 30=0 70=192";
constexpr const char* kPolyfaceFace = "10=0 20=0 30=0 70=128 71=1 72=2 73=3";
std::string polyfaceWith(const std::string& second, const std::string& face) {
    return "0=POLYLINE 8=0 66=1 10=0 20=0 30=0 70=64 71=3 72=1 0=VERTEX 8=0 10=0 20=0 30=0 70=192 "
           "0=VERTEX 8=0 " +
           second + " 0=VERTEX 8=0 10=0 20=10 30=0 70=192 0=VERTEX 8=0 " + face + " 0=SEQEND 8=0";
}

// A polygon mesh of four vertices, its counts (groups 71 and 72) and its second vertex's items given.
constexpr const char* kPolygonVertex = "10=10 20=0 30=0 70=64";
std::string polygonMeshWith(const std::string& counts, const std::string& second) {
    return "0=POLYLINE 8=0 66=1 10=0 20=0 30=0 70=16 " + counts + " 0=VERTEX 8=0 10=0 20=0 30=0 70=64 " +
           "0=VERTEX 8=0 " + second +
           " 0=VERTEX 8=0 10=0 20=10 30=0 70=64 0=VERTEX 8=0 10=10 20=10 30=0 70=64 0=SEQEND 8=0";
}

// The oblique angle, in degrees, of the first text of the model space or, where there is none, of
// the first reference's first attribute.
double obliqueRead(Database& db) {
    ObjectPtr<BlockTableRecord> space(db.modelSpaceId(), OpenMode::ForRead);
    const ObjectId first = space->entityIds().front();
    if (ObjectPtr<Text> text(first, OpenMode::ForRead); text)
        return geom::toDegrees(text->oblique());
    ObjectPtr<BlockReference> reference(first, OpenMode::ForRead);
    ObjectPtr<AttributeReference> attribute(reference->attributeIds().front(), OpenMode::ForRead);
    return geom::toDegrees(attribute->oblique());
}

struct ObliqueCase {
    const char* written;
    double read;
};

TEST(DxfValueRange, ObliqueAnglesAreTakenModuloAFullTurn) {
    const ObliqueCase cases[] = {{"0", 0},     {"-5", -5},   {"5", 5},    {"355", -5},
                                 {"360", 0},   {"360.0", 0}, {"-360", 0}, {"445", 85},
                                 {"-85", -85}, {"275", -85}, {"720", 0},  {"1085", 5}};
    for (const auto& makeRecord : {&textWith, &attributeWith})
        for (const ObliqueCase& oblique : cases) {
            SCOPED_TRACE(std::string("oblique ") + oblique.written);
            std::unique_ptr<Database> db;
            std::string message;
            ASSERT_EQ(readDxfText(fileOf(makeRecord(std::string("51=") + oblique.written)), db, message),
                      Status::Ok)
                << message;
            EXPECT_NEAR(obliqueRead(*db), oblique.read, 1e-9);
        }
}

struct RefusedCase {
    const char* name;
    std::string record;
    // What the message names: the entity, the group and the value.
    const char* entity;
    const char* group;
    const char* value;
};

// The file is refused with a message naming the case's entity, group and value, and the line of
// that group.
void expectRefused(const std::string& text, const RefusedCase& refused) {
    std::unique_ptr<Database> db;
    std::string message;
    EXPECT_EQ(readDxfText(text, db, message), Status::FilerError);
    EXPECT_FALSE(db);
    for (const char* part : {refused.entity, refused.group, refused.value})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
    // The line named holds the group's code, the value on the line after it.
    const std::size_t at = message.find("line ");
    ASSERT_NE(at, std::string::npos) << message;
    const int line = std::stoi(message.substr(at + 5));
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_GE(line, 1);
    ASSERT_LT(static_cast<std::size_t>(line), lines.size());
    EXPECT_EQ("group " + lines[line - 1], refused.group) << message;
}

TEST(DxfValueRange, AValueNoWriterCanMeanIsRefusedNamingEntityGroupAndValue) {
    const RefusedCase cases[] = {
        {"a slant of 90 degrees", textWith("51=90"), "TEXT", "group 51", "value 90"},
        {"a slant of 270 degrees", textWith("51=-270"), "TEXT", "group 51", "value -270"},
        {"an attribute's slant of 95 degrees", attributeWith("51=95"), "ATTRIB", "group 51", "value 95"},
        {"a width factor of 0", textWith("41=0"), "TEXT", "group 41", "value 0"},
        {"a negative text height", "0=TEXT 8=0 10=1 20=2 30=0 40=-1 1=label", "TEXT", "group 40", "value -1"},
        {"a horizontal alignment of 9", textWith("72=9"), "TEXT", "group 72", "value 9"},
        {"a vertical alignment of 4", textWith("73=4"), "TEXT", "group 73", "value 4"},
        {"a generation flag of 8", textWith("71=8"), "TEXT", "group 71", "value 8"},
        {"an attribute's generation flag of 1", attributeWith("71=1"), "ATTRIB", "group 71", "value 1"},
        {"a normal of no length", lineWith("210=0 220=0 230=0"), "LINE", "group 210", "value 0,0,0"},
        {"a colour of 300", lineWith("62=300"), "LINE", "group 62", "value 300"},
        {"a line weight of 500", lineWith("370=500"), "LINE", "group 370", "value 500"},
        {"a line type scale of 0", lineWith("48=0"), "LINE", "group 48", "value 0"},
        {"a visibility of 2", lineWith("60=2"), "LINE", "group 60", "value 2"},
        {"a negative radius", "0=CIRCLE 8=0 10=0 20=0 30=0 40=-2", "CIRCLE", "group 40", "value -2"},
        {"a reference scaled by 0", "0=INSERT 8=0 2=TAG 10=0 20=0 30=0 41=1 42=0", "INSERT", "group 42",
         "value 0"},
        {"a polyline vertex of negative width", "0=LWPOLYLINE 8=0 90=2 70=0 10=0 20=0 10=5 20=0 40=-1.5",
         "LWPOLYLINE", "group 40", "value -1.5"},
        {"an old-style polyline vertex of negative width",
         "0=POLYLINE 8=0 66=1 10=0 20=0 30=0 70=0 0=VERTEX 8=0 10=0 20=0 30=0 0=VERTEX 8=0 10=5 20=0 30=0 "
         "41=-3 0=SEQEND 8=0",
         "POLYLINE", "group 41", "value -3"},
        {"a line spacing of 9 times", "0=MTEXT 8=0 10=0 20=0 30=0 40=2.5 71=1 1=note 44=9", "MTEXT",
         "group 44", "value 9"},
        {"a height that is no number", "0=TEXT 8=0 10=1 20=2 30=0 40=nan 1=label", "TEXT", "group 40",
         "value \"nan\""},
        {"an infinite line type scale", lineWith("48=inf"), "LINE", "group 48", "value \"inf\""},
        {"a radius past the largest real", "0=CIRCLE 8=0 10=0 20=0 30=0 40=1e309", "CIRCLE", "group 40",
         "value \"1e309\""},
        {"a true colour past 32 bits", lineWith("420=4294967296"), "LINE", "group 420",
         "value \"4294967296\""},
        {"a kept kind's point that is no number", "0=ELLIPSE 8=0 10=0 20=-inf 30=0 11=5 21=0 31=0 40=0.5",
         "ELLIPSE", "group 20", "value \"-inf\""},
        {"a hatch edge of no edge type",
         std::string(kHatchEdge).replace(std::string(kHatchEdge).find("72=1"), 4, "72=5"), "HATCH",
         "group 72", "value 5"},
        // Two 16-bit counts that would make an array of millions of cells from a few lines.
        {"an array of 3000 by 3000 cells", arrayOf("70=3000 71=3000"), "INSERT", "group 71", "value 3000"},
        {"an array of 32767 by 32767 cells", arrayOf("70=32767 71=32767"), "INSERT", "group 71",
         "value 32767"},
        {"an array one row past the most cells", arrayOf("70=1000 71=101"), "INSERT", "group 71",
         "value 101"},
        {"a polyface mesh's VERTEX neither a vertex nor a face",
         polyfaceWith(kPolyfaceVertex, "10=0 20=0 30=0 70=32 71=1 72=2 73=3"), "POLYLINE", "group 70",
         "value \"32\""},
        {"a polyface mesh's vertex without its point", polyfaceWith("70=192", kPolyfaceFace), "POLYLINE",
         "group 0", "value \"VERTEX\""},
        {"a polyface mesh's face naming a vertex it lacks",
         polyfaceWith(kPolyfaceVertex, "10=0 20=0 30=0 70=128 71=1 72=-4 73=3"), "POLYLINE", "group 72",
         "value \"-4\""},
        {"a polygon mesh its vertices do not fill", polygonMeshWith("71=2 72=3", kPolygonVertex), "POLYLINE",
         "group 72", "value \"3\""},
        {"a polygon mesh's vertex without its point", polygonMeshWith("71=2 72=2", "70=64"), "POLYLINE",
         "group 0", "value \"VERTEX\""},
        {"a 3-D polyline's vertex without its point",
         "0=POLYLINE 8=0 66=1 10=0 20=0 30=0 70=8 0=VERTEX 8=0 10=0 20=0 30=0 70=32 0=VERTEX 8=0 70=32 "
         "0=SEQEND 8=0",
         "POLYLINE", "group 0", "value \"VERTEX\""},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        expectRefused(fileOf(refused.record), refused);
    }
}

// A block of that name holding the lines and the plain references to the blocks named given.
std::string blockOf(const std::string& name, int lines,
                    const std::vector<std::pair<std::string, int>>& references) {
    std::string block = "0=BLOCK 8=0 2=" + name + " 70=0 10=0 20=0 30=0 ";
    for (int i = 0; i < lines; ++i)
        block += lineWith("") + " ";
    for (const auto& [shown, count] : references)
        for (int i = 0; i < count; ++i)
            block += arrayOf("", shown) + " ";
    return block + "0=ENDBLK 8=0";
}

// The blocks SYMBOL of 999 lines, FLOOR of 999 lines and 99 SYMBOLs (99,999 entities) and SITE of
// 49 FLOORs, 99 SYMBOLs and the lines given (999 for 4,999,999 entities).
std::string siteOf(int lines) {
    return blockOf("SYMBOL", 999, {}) + " " + blockOf("FLOOR", 999, {{"SYMBOL", 99}}) + " " +
           blockOf("SITE", lines, {{"FLOOR", 49}, {"SYMBOL", 99}});
}

struct BoundCase {
    const char* name;
    // The model space's entities and the blocks.
    std::string entities;
    std::string blocks;
    // What the refusal names (the group and the value), or nothing for a file that is read.
    const char* group;
    const char* value;
};

// An array holds at most 100,000 cells, and an entity shows at most ShownEntities::kMost entities
// (each cell of a reference itself and all its block's entities show): past either, the file is
// refused naming the count or block name that takes the innermost entity past; at either, it is
// read.
TEST(DxfValueRange, WhatAnEntityShowsIsBounded) {
    const BoundCase cases[] = {
        {"an array of 100,001 cells", arrayOf("70=9091 71=11"), "", "group 71", "value 11"},
        {"an array of 100,000 cells", arrayOf("70=1000 71=100"), "", nullptr, nullptr},
        {"an array of 100,001 cells in a block", arrayOf("", "GRID"), gridOf("70=9091 71=11"), "group 71",
         "value 11"},
        {"an array of 100,000 cells in a block", arrayOf("", "GRID"), gridOf("70=1000 71=100"), nullptr,
         nullptr},
        {"plain references showing one more than the most", arrayOf("", "SITE"), siteOf(1000), "group 2",
         "value \"SITE\""},
        {"plain references showing the most", arrayOf("", "SITE"), siteOf(999), nullptr, nullptr},
        {"an array of cells showing a line more than the most", arrayOf("70=100 71=50", "SYMBOL"),
         blockOf("SYMBOL", 1000, {}), "group 71", "value \"50\""},
        {"an array of cells showing the most", arrayOf("70=100 71=50", "SYMBOL"), blockOf("SYMBOL", 999, {}),
         nullptr, nullptr},
        {"300 by 300 of 300 by 300", arrayOf("70=300 71=300", "GRID"), gridOf("70=300 71=300"), "group 70",
         "value \"300\""},
    };
    for (const BoundCase& bound : cases) {
        SCOPED_TRACE(bound.name);
        const std::string text = fileOf(bound.entities, bound.blocks);
        if (bound.group) {
            expectRefused(text, {bound.name, {}, "INSERT", bound.group, bound.value});
            continue;
        }
        std::unique_ptr<Database> db;
        std::string message;
        EXPECT_EQ(readDxfText(text, db, message), Status::Ok) << message;
    }
}

TEST(DxfValueRange, WhatOrdinaryWritersProduceIsRead) {
    const std::string cases[] = {
        // A mirrored reference turned back, a circle shrunk to its centre, a text of no height.
        "0=INSERT 8=0 2=TAG 10=0 20=0 30=0 41=-1 50=-90",
        "0=CIRCLE 8=0 10=0 20=0 30=0 40=0",
        "0=TEXT 8=0 10=1 20=2 30=0 40=0 1=label 50=-30 51=-360",
        // A normal that is not of unit length.
        lineWith("210=0 220=0 230=2"),
        // A spline's count of fit points past 16 bits, as ezdxf writes it for 100,000 of them.
        "0=SPLINE 8=0 100=AcDbSpline 70=8 71=3 72=0 73=0 74=100000 11=0 21=0 31=0 11=5 21=5 31=0 11=9 21=2 "
        "31=0",
        kHatchEdge,
        // An array of as many cells as one holds, and the meshes of the refused cases made whole.
        arrayOf("70=1000 71=100"),
        polyfaceWith(kPolyfaceVertex, kPolyfaceFace),
        polygonMeshWith("71=2 72=2", kPolygonVertex),
    };
    for (const std::string& record : cases) {
        SCOPED_TRACE(record);
        std::unique_ptr<Database> db;
        std::string message;
        EXPECT_EQ(readDxfText(fileOf(record), db, message), Status::Ok) << message;
    }
}

// A count read past 16 bits goes out as the number of items it counts.
TEST(DxfValueRange, ACountPast16BitsGoesOutAsTheNumberOfItemsItCounts) {
    std::unique_ptr<Database> db;
    std::string message;
    ASSERT_EQ(readDxfText(fileOf("0=SPLINE 8=0 100=AcDbSpline 70=8 71=3 72=0 73=0 74=100000 11=0 21=0 31=0 "
                                 "11=5 21=5 31=0 11=9 21=2 31=0"),
                          db, message),
              Status::Ok)
        << message;
    const std::string written = cad::dxfText(*db);
    EXPECT_NE(written.find(" 74\n3\n"), std::string::npos);
    EXPECT_EQ(written.find("100000"), std::string::npos);
}

// The other program writes a slant of 360 degrees for the attribute of a reference scaled
// (1.5, 0.8) and turned half a turn: the drawing is read, the slant none.
TEST(DxfValueRange, AnAttributeOfAScaledAndTurnedReferenceIsRead) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed: no file of another writer to read";
    const testsupport::TempFolder folder;
    const std::string path = folder / "theirs.dxf";
    const testsupport::ScriptRun written = testsupport::runPython(folder, R"(import sys, ezdxf
doc = ezdxf.new('R2010')
doc.blocks.new('TAG').add_attdef('ROOM', (0, 1), dxfattribs={'height': 2})
ref = doc.modelspace().add_blockref('TAG', (20, 0), dxfattribs={'xscale': 1.5, 'yscale': 0.8, 'rotation': 180})
ref.add_auto_attribs({'ROOM': '205'})
print('oblique', ref.attribs[0].dxf.oblique)
doc.saveas(sys.argv[1])
)",
                                                                  path);
    ASSERT_EQ(written.status, 0) << written.output;
    EXPECT_EQ(written.output, "oblique 360.0\n");
    std::unique_ptr<Database> db;
    std::string message;
    ASSERT_EQ(readDxfFile(path, db, message), Status::Ok) << message;
    EXPECT_NEAR(obliqueRead(*db), 0, 1e-9);
}

} // namespace
