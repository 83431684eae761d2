// Files another program writes (ezdxf, in three versions and code pages) come in through DXFIN with
// what every kind holds, and go out through DXFOUT so that the other program reads them back the
// same and its audit finds nothing to fix: angles in degrees, layers the table lacks, references
// and polylines with extended data and the records that follow them, a 3-D polyline with every z,
// a dimension's block, texts in the file's code page.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace cad;

// Every kind the test looks at, made by the other program; the text goes out in the file's code
// page (characters it lacks as \U+ escapes).
constexpr const char* kWriteScript = R"(import sys, ezdxf
path, version, codepage = sys.argv[1].split('|')
doc = ezdxf.new(version)
if codepage:
    doc.header['$DWGCODEPAGE'] = codepage
doc.appids.new('APP_KQDATA')
msp = doc.modelspace()
msp.add_arc((0, 0), 5, 0, 90)
msp.add_text('é ü 机房', dxfattribs={'rotation': 30, 'height': 2.5}).set_placement((10, 0))
block = doc.blocks.new('TAG')
block.add_line((0, 0), (5, 0))
block.add_attdef('ROOM', (0, 1), dxfattribs={'height': 2})
ref = msp.add_blockref('TAG', (20, 0), dxfattribs={'rotation': 45})
ref.add_attrib('ROOM', '205', (20, 1))
ref.set_xdata('APP_KQDATA', [(1000, 'equipment')])
polyline = msp.add_polyline2d([(0, 10), (10, 10), (10, 20)])
polyline.set_xdata('APP_KQDATA', [(1000, 'tray')])
msp.add_polyline3d([(0, 0, 1), (10, 0, 2), (10, 10, 3)], close=True)
msp.add_aligned_dim(p1=(0, 30), p2=(10, 30), distance=2).render()
msp.add_line((0, 40), (10, 40), dxfattribs={'layer': 'NOT_IN_TABLE'})
doc.layout('Layout1').add_viewport(center=(100, 100), size=(50, 50), view_center_point=(0, 0), view_height=20)
doc.saveas(path)
)";

// What the other program reads back from our file, a line per kind, and its audit's findings.
const std::string kReadScript = testsupport::kReadAndAudit + R"(msp = doc.modelspace()
one = lambda kind: msp.query(kind)[0]
arc, text, ref, polyline = one('ARC'), one('TEXT'), one('INSERT'), one('POLYLINE')
print('ARC', arc.dxf.start_angle, arc.dxf.end_angle)
print('TEXT', text.dxf.rotation, text.dxf.text)
print('INSERT', ref.dxf.rotation, [a.dxf.text for a in ref.attribs], ref.get_xdata('APP_KQDATA')[0].value)
print('POLYLINE', len(polyline.vertices), polyline.get_xdata('APP_KQDATA')[0].value)
polyline3d = msp.query('POLYLINE')[1]
print('POLYLINE', polyline3d.is_3d_polyline, polyline3d.is_closed, [tuple(v.dxf.location) for v in polyline3d.vertices])
print('DIMENSION', one('DIMENSION').dxf.geometry in doc.blocks)
print('LINE', one('LINE').dxf.layer)
print('VIEWPORT', [e.dxf.layer for e in doc.layout('Layout1').query('VIEWPORT')])
)";

// The values of every item of that code in the entity's list (extended data included), reals to six
// digits, joined by "; ".
std::string itemsOf(const Entity& entity, short code) {
    ResBufPtr list(entity.entityList(true));
    std::string text;
    for (const ResBuf* rb = list.get(); rb; rb = rb->rbnext) {
        if (rb->restype != code)
            continue;
        char value[64] = "";
        switch (rbStorageOf(code)) {
        case RbStorage::Real:
            std::snprintf(value, sizeof value, "%.6g", rb->resval.rreal);
            break;
        case RbStorage::Point:
            std::snprintf(value, sizeof value, "%g,%g,%g", rb->resval.rpoint[0], rb->resval.rpoint[1],
                          rb->resval.rpoint[2]);
            break;
        case RbStorage::Short:
            std::snprintf(value, sizeof value, "%d", rb->resval.rint);
            break;
        default:
            break;
        }
        text += text.empty() ? "" : "; ";
        text += rbStorageOf(code) == RbStorage::Text && rb->resval.rstring ? rb->resval.rstring : value;
    }
    return text;
}

// The items of the first entity of that kind (a DXF name, or a class name where kinds share one)
// in the model or paper space.
std::string itemsOfKind(Database& db, const std::string& kind, short code) {
    for (const ObjectId space : {db.modelSpaceId(), db.paperSpaceId()}) {
        ObjectPtr<BlockTableRecord> block(space, OpenMode::ForRead);
        for (const ObjectId id : block->entityIds())
            if (ObjectPtr<Entity> entity(id, OpenMode::ForRead);
                entity && (entity->dxfName() == kind || entity->isA()->name() == kind))
                return itemsOf(*entity, code);
    }
    return "no " + kind;
}

struct FileCase {
    const char* version;
    const char* codePage;
};

struct KindCase {
    const char* kind;
    short code;
    const char* expected;
};

const FileCase kFiles[] = {{"R2000", "ANSI_936"}, {"R2010", ""}, {"R2000", "ANSI_1252"}};

// Entity lists keep angles in radians.
const KindCase kKinds[] = {
    {"ARC", 50, "0"},
    {"ARC", 51, "1.5708"},
    {"TEXT", 50, "0.523599"},
    {"TEXT", 1, "é ü 机房"},
    {"INSERT", 50, "0.785398"},
    {"INSERT", 66, "1"},
    {"INSERT", 1000, "equipment"},
    // The reference's attribute is its own, no entity of the space.
    {"ATTRIB", 2, "no ATTRIB"},
    {"POLYLINE", 10, "0,10,0; 10,10,0; 10,20,0"},
    {"POLYLINE", 1000, "tray"},
    {"Polyline3d", 10, "0,0,1; 10,0,2; 10,10,3"},
    {"Polyline3d", 70, "9"},
    {"DIMENSION", 2, "*D1"},
    {"LINE", 8, "NOT_IN_TABLE"},
    {"VIEWPORT", 8, "VIEWPORTS"},
};

TEST(OtherWritersDxf, EveryKindComesInAndGoesBackOutAsTheOtherProgramWroteIt) {
    if (!testsupport::hasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed: no file of another writer to read";
    const testsupport::TempFolder folder;
    for (const FileCase& file : kFiles) {
        SCOPED_TRACE(std::string(file.version) + " " + file.codePage);
        const std::string path = folder / "theirs.dxf";
        const testsupport::ScriptRun written =
            testsupport::runPython(folder, kWriteScript, path + "|" + file.version + "|" + file.codePage);
        ASSERT_EQ(written.status, 0) << written.output;
        std::unique_ptr<Database> db;
        std::string message;
        ASSERT_EQ(readDxfFile(path, db, message), Status::Ok) << message;
        for (const KindCase& kind : kKinds)
            EXPECT_EQ(itemsOfKind(*db, kind.kind, kind.code), kind.expected)
                << kind.kind << " group " << kind.code;

        const std::string ours = folder / "ours.dxf";
        ASSERT_EQ(writeDxfFile(*db, ours, message), Status::Ok) << message;
        const testsupport::ScriptRun read = testsupport::runPython(folder, kReadScript, ours);
        EXPECT_EQ(read.status, 0) << read.output;
        EXPECT_EQ(read.output, "ARC 0.0 90.0\n"
                               "TEXT 30.0 é ü 机房\n"
                               "INSERT 45.0 ['205'] equipment\n"
                               "POLYLINE 3 tray\n"
                               "POLYLINE True True [(0.0, 0.0, 1.0), (10.0, 0.0, 2.0), (10.0, 10.0, 3.0)]\n"
                               "DIMENSION True\n"
                               "LINE NOT_IN_TABLE\n"
                               "VIEWPORT ['VIEWPORTS']\n");
    }
}

} // namespace
