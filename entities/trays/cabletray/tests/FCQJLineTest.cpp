// The cable tray's data: defaults, the drawing-file record of every format, the save-data items,
// the resynchronisation of the segment records with the vertices, colour and explode.

#include "TrayFixture.h"

#include "entities/trays/cabletray/FCQJLine.h"

#include "toolkit/KQTSaveData.h"

#include "testing/TempFolder.h"

#include "cad/BlockTable.h"
#include "cad/Filer.h"
#include "cad/HandleIds.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "os/NumberText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using cad::ObjectPtr;
using cad::OpenMode;
using testsupport::TrayDrawing;

// Adds nothing to TrayDrawing; the tests use its db, settingsFile, makeTray, add, vertices and
// unusualTray.
class FCQJLineTest : public TrayDrawing {};

// Two decimals, e.g. 1.5 gives "1.50".
std::string n2(double value) {
    return os::formatFixed(value, 2);
}

// Shows one record in a fixed order; of the three offsets only headOffset.x, tailOffset.y and
// midOffset.x appear, and the length is left out, so the cases put their offsets in those
// components.
std::string describe(const FCQJLineCfg& r) {
    return "[" + n2(r.start.x) + "," + n2(r.start.y) + "-" + n2(r.end.x) + "," + n2(r.end.y) + " w" +
           n2(r.QJWEIGHT) + " h" + n2(r.QJHEIGHT) + " " + r.GCBL + " s" + std::to_string(r.showText) + " b" +
           n2(r.bulge) + " o" + n2(r.headOffset.x) + "," + n2(r.tailOffset.y) + "," + n2(r.midOffset.x) + "]";
}

// Every field of the tray but the records' lengths.
std::string describe(const FCQJLine& t) {
    // Vertices first, then each record, then the settings; the spare fields are included so a lost
    // one shows as a difference.
    std::string text = TrayDrawing::vertices(t);
    for (const FCQJLineCfg& r : t.segments)
        text += describe(r);
    return text + " " + std::to_string(t.ISSHOW) + std::to_string(t.spareFlag) + " " +
           std::to_string(t.SHOWMODE) + " " + n2(t.TEXTH) + " " + n2(t.spareReal1) + " " + n2(t.spareReal2) +
           " " + t.FORMAT + " " + t.TEXTSTYLE + " " + std::to_string(t.spareShort) + " " + n2(t.LINEWEIGHT) +
           " " + t.spareText1 + " " + std::to_string(t.TEXTCO) + " " + std::to_string(t.LINECO) + " " +
           t.LINETYPE + " " + n2(t.LINEBL) + " " + t.spareText2 + " " + std::to_string(t.ISSHOWJT) + " " +
           std::to_string(t.JTCO) + " " + std::to_string(t.QJMODE) + " " + std::to_string(t.ISSANEK) + " " +
           std::to_string(t.isautotext);
}

TEST_F(FCQJLineTest, TheDefaultConstructorTakesTheTableDefaultsWithoutReadingSettings) {
    // The settings differ from the defaults the checks expect (TEXTH 100, Continuous), so a
    // default constructor that read them would show 250 or DASHED.
    testsupport::writeBytes(settingsFile(), "[QJLINE]\nTEXTH=250\nQJWEIGHT=500\nLINETYPE=DASHED\n");
    FCQJLine fresh;
    EXPECT_EQ(describe(fresh), describe(FCQJLine()));
    EXPECT_EQ(fresh.TEXTH, 100);
    EXPECT_EQ(fresh.LINETYPE, "Continuous");
    EXPECT_TRUE(fresh.segments.empty());
    // Built from points, a tray and its records take the settings.
    std::unique_ptr<FCQJLine> made(makeTray({{0, 0}, {1000, 0}}));
    EXPECT_EQ(made->TEXTH, 250);
    EXPECT_EQ(made->LINETYPE, "DASHED");
    ASSERT_EQ(made->segments.size(), 1u);
    EXPECT_EQ(made->segments[0].QJWEIGHT, 500);
    // The record's length is the stretch's 1000, set when the tray is built from points.
    EXPECT_EQ(made->segments[0].length, 1000);
}

TEST_F(FCQJLineTest, TheDrawingRecordKeepsEveryField) {
    std::unique_ptr<FCQJLine> tray = TrayDrawing::unusualTray();
    // The copy is compared with the original in every described field; record lengths, which
    // describe leaves out, are checked on their own below.
    std::unique_ptr<cad::Entity> copy(tray->cloneEntity());
    const FCQJLine* read = FCQJLine::cast(copy.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(describe(*read), describe(*tray));
    // Record 1 runs (3000,0)-(3000,2000) with bulge 0.5, so its length must match ARCdis for those
    // ends and that bulge.
    EXPECT_NEAR(read->segments[1].length, FCQJLine::ARCdis({3000, 0, 0}, {3000, 2000, 0}, 0.5), 1e-9);
}

// Writes the polyline's fields and the tray's record head, then what the case writes.
std::vector<std::uint8_t> oldRecord(cad::Database& db, const FCQJLine& base,
                                    const std::function<void(cad::DwgFiler&)>& rest) {
    // HandleIds binds the filer to db; the test reads the bytes back with a MemoryFiler over the
    // same db.
    cad::HandleIds ids(db);
    cad::MemoryFiler out(cad::FilerType::File, ids);
    base.cad::Polyline::dwgOutFields(out);
    out.writeUInt32(1);
    out.writeUInt16(1);
    out.writePoint3d({5, 5, 5}); // a legacy point, dropped
    rest(out);
    return out.bytes();
}

// The count goes first; fourteen items are always written and the 15th to 21st only up to the
// count, so 20 writes through LINEBL and leaves out isautotext. Each later item differs from what
// a default tray holds, so a read item can be told from a kept one.
void writeSettings(cad::DwgFiler& out, int items) {
    out.writeUInt16(static_cast<std::uint16_t>(items));
    out.writeBoolean(false); // ISSHOW
    out.writeBoolean(false);
    out.writeInt16(2);    // SHOWMODE
    out.writeDouble(150); // TEXTH
    out.writeDouble(1.5);
    out.writeDouble(2);
    out.writeInt16(0);
    out.writeDouble(60);  // LINEWEIGHT
    out.writeInt16(3);    // TEXTCO
    out.writeInt16(4);    // LINECO
    out.writeString("S"); // TEXTSTYLE
    out.writeString("F"); // FORMAT
    out.writeString("");
    out.writeString("");
    if (items > 14)
        out.writeBoolean(false); // ISSHOWJT
    if (items > 15)
        out.writeInt16(6); // JTCO
    if (items > 16)
        out.writeInt16(1); // QJMODE
    if (items > 17)
        out.writeBoolean(true); // ISSANEK
    if (items > 18)
        out.writeString("DOT"); // LINETYPE
    if (items > 19)
        out.writeDouble(3); // LINEBL
    if (items > 20)
        out.writeBoolean(false); // isautotext
}

// Five fields per record: start, end, width, a height of 100 and the text "1:9", with both ends on
// the x axis.
void writeOldSegment(cad::DwgFiler& out, double x0, double x1, double width) {
    out.writePoint3d({x0, 0, 0});
    out.writePoint3d({x1, 0, 0});
    out.writeDouble(width);
    out.writeDouble(100);
    out.writeString("1:9");
}

TEST_F(FCQJLineTest, OlderRecordsAreReadItemByItem) {
    std::unique_ptr<FCQJLine> base(makeTray({{0, 0}, {1000, 0}, {2000, 0}}));
    struct Case {
        const char* name;
        std::function<void(cad::DwgFiler&)> write;
        const char* records;
        const char* settings; // ISSHOW SHOWMODE TEXTH ... as below
    };
    const std::string head = "(0.00,0.00)(1000.00,0.00)(2000.00,0.00)";
    const Case cases[] = {
        {"format 2: two records of five fields, 14 settings items",
         [](cad::DwgFiler& out) {
             out.writeUInt16(2);
             writeOldSegment(out, 0, 1000, 250);
             writeOldSegment(out, 1000, 2000, 350);
             writeSettings(out, 14);
         },
         "[0.00,0.00-1000.00,0.00 w250.00 h100.00 1:9 s1 b0.00 o0.00,0.00,0.00]"
         "[1000.00,0.00-2000.00,0.00 w350.00 h100.00 1:9 s1 b0.00 o0.00,0.00,0.00]",
         "0 2 150.00 60.00 S F 3 4 | later fields as they were"},
        {"format 1001: offsets, no bulge; 21 items",
         [](cad::DwgFiler& out) {
             out.writeUInt16(1001);
             out.writeUInt16(1);
             writeOldSegment(out, 0, 1000, 250);
             // In format 1001 the offsets follow as mid, head, tail: {1,0,0}, {2,0,0} and {0,3,0}
             // read back as midOffset.x 1, headOffset.x 2 and tailOffset.y 3, shown as
             // o2.00,3.00,1.00; the false before them reads back as s0.
             out.writeBool(false);
             out.writeVector3d({1, 0, 0});
             out.writeVector3d({2, 0, 0});
             out.writeVector3d({0, 3, 0});
             writeSettings(out, 21);
         },
         "[0.00,0.00-1000.00,0.00 w250.00 h100.00 1:9 s0 b0.00 o2.00,3.00,1.00]", "all 21"},
        {"format 1002: the bulge too",
         [](cad::DwgFiler& out) {
             out.writeUInt16(1002);
             out.writeUInt16(1);
             writeOldSegment(out, 0, 1000, 250);
             out.writeBool(true);
             out.writeVector3d({});
             out.writeVector3d({});
             out.writeVector3d({});
             // In format 1002 the bulge follows the three offsets.
             out.writeDouble(0.25);
             writeSettings(out, 20);
         },
         "[0.00,0.00-1000.00,0.00 w250.00 h100.00 1:9 s1 b0.25 o0.00,0.00,0.00]", "20: isautotext as it was"},
    };
    for (const Case& c : cases) {
        cad::HandleIds ids(db);
        cad::MemoryFiler in(cad::FilerType::File, ids, oldRecord(db, *base, c.write));
        FCQJLine tray; // the table defaults: what fields an old record lacks keep
        ASSERT_EQ(tray.dwgInFields(in), cad::Status::Ok) << c.name;
        // atEnd shows the reader took exactly the bytes written, stopping at the settings count
        // rather than reading past it.
        EXPECT_TRUE(in.atEnd()) << c.name;
        std::string records;
        for (const FCQJLineCfg& r : tray.segments)
            records += describe(r);
        EXPECT_EQ(records, c.records) << c.name;
        EXPECT_FALSE(tray.ISSHOW) << c.name;
        EXPECT_EQ(tray.SHOWMODE, 2) << c.name;
        EXPECT_EQ(tray.TEXTH, 150) << c.name;
        EXPECT_EQ(tray.LINEWEIGHT, 60) << c.name;
        EXPECT_EQ(tray.TEXTSTYLE, "S") << c.name;
        EXPECT_EQ(tray.FORMAT, "F") << c.name;
        const std::string later = std::to_string(tray.ISSHOWJT) + std::to_string(tray.JTCO) +
                                  std::to_string(tray.QJMODE) + std::to_string(tray.ISSANEK) + tray.LINETYPE +
                                  n2(tray.LINEBL) + std::to_string(tray.isautotext);
        // 21 items give every written value; 20 give the same but isautotext keeps its default 1;
        // 14 leave all seven later fields at the defaults 1, 1, 0, 0, Continuous, 1.00, 1.
        const std::string expected = std::string(c.settings) == "all 21"         ? "0611DOT3.000"
                                     : std::string(c.settings).starts_with("20") ? "0611DOT3.001"
                                                                                 : "1100Continuous1.001";
        EXPECT_EQ(later, expected) << c.name;
    }
}

TEST_F(FCQJLineTest, SaveDataRebuildsTheTrayAtAnyOrigin) {
    std::unique_ptr<FCQJLine> tray = TrayDrawing::unusualTray();
    KQTSaveData data;
    tray->getsavestr(data);
    {
        FCQJLine same;
        // Each read starts from a rewound position; the second read below rewinds again after this
        // one.
        data.m_pos = 0;
        ASSERT_TRUE(same.setsavestr(data, {0, 0, 0}));
        EXPECT_EQ(describe(same), describe(*tray));
        double bulge = 0;
        same.getBulgeAt(1, bulge);
        EXPECT_EQ(bulge, 0.5);
    }
    FCQJLine moved;
    data.m_pos = 0;
    // The origin is added to every stored point: (3000,2000) comes back as (3100,2050), and record
    // 1's ends move the same way.
    ASSERT_TRUE(moved.setsavestr(data, {100, 50, 0}));
    EXPECT_EQ(vertices(moved), "(100.00,50.00)(3100.00,50.00)(3100.00,2050.00)");
    EXPECT_EQ(describe(moved.segments[1]),
              "[3100.00,50.00-3100.00,2050.00 w400.00 h150.00 3:7 s0 b0.50 o10.00,20.00,30.00]");
}

// Marks read from a drawing whose counts do not fit what follows are refused whole.
TEST_F(FCQJLineTest, SaveDataWithCountsThatDoNotFitIsRefused) {
    struct Case {
        const char* name;
        std::function<void(KQTSaveData&)> fill;
    };
    const Case cases[] = {
        {"a negative vertex count", [](KQTSaveData& d) { d.put(-1); }},
        {"more vertices than items",
         [](KQTSaveData& d) {
             d.put(5);
             d.put(geom::Point3d{});
         }},
        {"more records than items",
         [](KQTSaveData& d) {
             d.put(1);
             d.put(geom::Point3d{});
             d.put(1002);
             d.put(40);
         }},
        {"a negative record count",
         [](KQTSaveData& d) {
             d.put(1);
             d.put(geom::Point3d{});
             d.put(1002);
             d.put(-3);
         }},
    };
    // Each case stops short of what its counts promise; the empty tray after the refusal shows
    // that nothing from the partial data was kept, not even the one point some cases supply.
    for (const Case& c : cases) {
        KQTSaveData data;
        c.fill(data);
        FCQJLine tray;
        EXPECT_FALSE(tray.setsavestr(data, {0, 0, 0})) << c.name;
        EXPECT_EQ(tray.numVerts(), 0u) << c.name;
        EXPECT_TRUE(tray.segments.empty()) << c.name;
    }
}

TEST_F(FCQJLineTest, ResynchronisationKeepsOneRecordPerStretch) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}));
    tray->segments[2].QJWEIGHT = 500;
    tray->segments[2].headOffset = {7, 0, 0};
    // Two vertices added by other means.
    tray->addVertexAt(4, {3000, 1000});
    tray->addVertexAt(5, {4000, 1000});
    tray->setPointAt(0, {-500, 0});
    // Six vertices make five stretches for three records: the two new records copy record 2 (width
    // 500, head offset 7), and record 0 takes the moved start, its length 1000 + 500 = 1500.
    tray->changdatafromline();
    ASSERT_EQ(tray->segments.size(), 5u);
    EXPECT_EQ(describe(tray->segments[0]),
              "[-500.00,0.00-1000.00,0.00 w300.00 h200.00 0:1 s1 b0.00 o0.00,0.00,0.00]");
    EXPECT_EQ(tray->segments[0].length, 1500);
    EXPECT_EQ(describe(tray->segments[3]),
              "[3000.00,0.00-3000.00,1000.00 w500.00 h200.00 0:1 s1 b0.00 o7.00,0.00,0.00]");
    EXPECT_EQ(describe(tray->segments[4]),
              "[3000.00,1000.00-4000.00,1000.00 w500.00 h200.00 0:1 s1 b0.00 o7.00,0.00,0.00]");
}

// DXF carries the polyline only: a tray read back has the table defaults and gets its records at
// its first resynchronisation; one extra group after its own is skipped, none is not required.
TEST_F(FCQJLineTest, ATrayReadFromDxfKeepsTheDefaultsAndGetsItsRecordsLater) {
    // QJWEIGHT 500 is taken up only when the records are rebuilt below, while TEXTH 250 does not
    // reach the read tray, which keeps 100.
    testsupport::writeBytes(settingsFile(), "[QJLINE]\nTEXTH=250\nQJWEIGHT=500\n");
    FCQJLine* first = TrayDrawing::unusualTray().release();
    add(first);
    add(makeTray({{0, 5000}, {1000, 5000}}));
    std::string text = cad::dxfText(db);
    // An extra group at the end of the first tray's record.
    const std::size_t second = text.find("FCQJLINE", text.find("FCQJLINE", text.find("ENTITIES")) + 1);
    ASSERT_NE(second, std::string::npos);
    // The last group-0 line before that name starts the second tray's record; inserting right
    // after the newline ahead of it makes group 1071, value 5, the first tray's last group.
    const std::size_t recordEnd = text.rfind("\n  0\n", second);
    text.insert(recordEnd + 1, "1071\n5\n");
    std::unique_ptr<cad::Database> read;
    std::string message;
    ASSERT_EQ(cad::readDxfText(text, read, message), cad::Status::Ok) << message;
    cad::ObjectIdArray ids;
    {
        cad::ObjectPtr<cad::BlockTableRecord> model(read->modelSpaceId(), OpenMode::ForRead);
        for (cad::ObjectId id : model->entityIds())
            ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 2u);
    ObjectPtr<FCQJLine> tray(ids[0], OpenMode::ForRead);
    ASSERT_TRUE(tray);
    EXPECT_EQ(vertices(*tray), "(0.00,0.00)(3000.00,0.00)(3000.00,2000.00)");
    EXPECT_EQ(tray->TEXTH, 100);
    EXPECT_EQ(tray->LINETYPE, "Continuous");
    EXPECT_TRUE(tray->segments.empty());
    // Resynchronising builds one record per stretch, with the width from the settings file.
    tray->changdatafromline();
    ASSERT_EQ(tray->segments.size(), 2u);
    EXPECT_EQ(tray->segments[1].QJWEIGHT, 500);
    // The second tray, which has no extra group, is read whole, so skipping the first tray's extra
    // group did not consume the next entity.
    ObjectPtr<FCQJLine> other(ids[1], OpenMode::ForRead);
    ASSERT_TRUE(other);
    EXPECT_EQ(vertices(*other), "(0.00,5000.00)(1000.00,5000.00)");
}

TEST_F(FCQJLineTest, ColourIsTheTraysOwnAndExplodeLeavesTheTray) {
    std::unique_ptr<FCQJLine> tray(makeTray({{0, 0}, {1000, 0}}));
    const int own = tray->Entity::colorIndex();
    // setColorIndex and colorIndex work on a colour of the tray's own: the base entity colour read
    // through Entity stays as it was.
    EXPECT_EQ(tray->setColorIndex(3), cad::Status::Ok);
    EXPECT_EQ(tray->colorIndex(), 3);
    EXPECT_EQ(tray->Entity::colorIndex(), own);
    std::vector<cad::Entity*> pieces;
    // Explode is refused and hands back no pieces, so the tray stays one entity.
    EXPECT_EQ(tray->explode(pieces), cad::Status::NotApplicable);
    EXPECT_TRUE(pieces.empty());
}

} // namespace
