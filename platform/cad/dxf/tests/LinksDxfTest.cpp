// Links another program's drawing keeps between its objects name, in the file DXFOUT writes, the
// objects they named in the file DXFIN read, right after DXFIN and after a save and reopen too:
// handles in extended data (1005: a line's link to a circle, a multi-line text's links to the texts
// that continue it in further columns, a block's link to an arc), in an xrecord's data (330, 340, 350,
// 360) and in dictionaries, and a link to the named-object dictionary, which the file gives last.
// A link naming nothing in the file read, or an object erased since, names nothing (0) in the file
// written.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace cad;

// A line whose extended data links to a circle and to a handle no object has; a dictionary holding,
// owned and not, an xrecord linking to the entities; a multi-line text of two columns; a block whose
// extended data links to the arc.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
doc.appids.new('KQ_LINK')
msp = doc.modelspace()
circle = msp.add_circle((5, 5), 2)
arc = msp.add_arc((20, 0), 3, 0, 90)
line = msp.add_line((0, 0), (10, 0))
line.set_xdata('KQ_LINK', [(1000, 'to the circle'), (1005, circle.dxf.handle), (1005, 'FFFF0')])
links = doc.rootdict.add_new_dict('KQ_LINKS')
targets = links.add_xrecord('TARGETS')
targets.extend([(330, circle.dxf.handle), (340, line.dxf.handle), (350, arc.dxf.handle),
                (360, circle.dxf.handle), (340, 'FFFF0')])
links.add_new_dict('OWNED', hard_owned=True).add_xrecord('NOTE').extend([(1, 'owned'), (340, arc.dxf.handle)])
msp.add_mtext_static_columns(['first', 'second'], width=10, gutter_width=1, height=20)
doc.blocks.new('LINKED').block_record.set_xdata('KQ_LINK', [(1005, arc.dxf.handle)])
doc.saveas(sys.argv[1])
)";

// What each link of ours names: the kind and geometry of the entity, "null" for a null handle and
// "nothing" for a handle no object has.
const std::string kJudge = testsupport::kReadAndAudit + R"(
from ezdxf.math import Vec3
def r(v):
    return tuple(round(c, 4) + 0 for c in Vec3(v))
def named(d, handle):
    if handle == '0':
        return 'null'
    e = d.entitydb.get(handle)
    if e is None:
        return 'nothing'
    kind = e.dxftype()
    if kind == 'CIRCLE':
        return (kind, r(e.dxf.center), e.dxf.radius)
    if kind == 'ARC':
        return (kind, r(e.dxf.center), e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
    if kind == 'LINE':
        return (kind, r(e.dxf.start), r(e.dxf.end))
    if kind == 'MTEXT':
        return (kind, e.text)
    return (kind,)
def links(d):
    line = d.modelspace().query('LINE')[0]
    xdata = [named(d, v) for c, v in line.get_xdata('KQ_LINK') if c == 1005]
    dictionary = d.rootdict['KQ_LINKS']
    targets = [(c, named(d, v)) for c, v in dictionary['TARGETS'].tags]
    owned = [(c, v if c == 1 else named(d, v)) for c, v in dictionary['OWNED']['NOTE'].tags]
    mtext = [e for e in d.modelspace().query('MTEXT') if e.has_columns][0]
    columns = [c.text for c in mtext.columns.linked_columns]
    block = [named(d, v) for c, v in d.block_records.get('LINKED').get_xdata('KQ_LINK')]
    return [('xdata', xdata), ('xrecord', targets), ('owned', owned), ('columns', columns), ('block', block)]
for what, named in links(doc):
    print(what, named)
)";

struct LinksCase {
    const char* name;
    // Whether the drawing read in is saved and reopened before it is written out.
    bool throughDrawingFile;
    // Whether the circle is erased before: what names it then names nothing in the file written.
    bool circleErased;
};

void PrintTo(const LinksCase& c, std::ostream* out) {
    *out << c.name;
}

class LinksDxf : public ::testing::TestWithParam<LinksCase> {
protected:
    testsupport::TempFolder folder;
};

TEST_P(LinksDxf, NameTheObjectsTheyNamedInTheFileRead) {
    std::unique_ptr<Database> read;
    testsupport::readTheirDrawing(folder, kMakeDrawing, read);
    if (!read)
        return;
    // Read in, the line's links are the handles of the circle and of nothing here.
    const std::vector<ObjectId> entities =
        ObjectPtr<BlockTableRecord>(read->modelSpaceId(), OpenMode::ForRead)->entityIds();
    ASSERT_GE(entities.size(), 3u);
    ResBufPtr xdata(ObjectPtr<Entity>(entities[2], OpenMode::ForRead)->xData("KQ_LINK"));
    std::vector<std::string> handles;
    for (const ResBuf* rb = xdata.get(); rb; rb = rb->rbnext)
        if (rb->restype == dxf::kXdHandle)
            handles.emplace_back(rb->resval.rstring);
    EXPECT_EQ(handles, (std::vector<std::string>{entities[0].handle().text(), "0"}));
    if (GetParam().circleErased) {
        ObjectPtr<Entity> circle(entities[0], OpenMode::ForWrite);
        ASSERT_EQ(circle->dxfName(), "CIRCLE");
        ASSERT_EQ(circle->erase(), Status::Ok);
    }
    Database* written = read.get();
    Database reopened(false);
    if (GetParam().throughDrawingFile) {
        testsupport::saveAndReopen(*read, folder, reopened);
        if (HasFatalFailure())
            return;
        written = &reopened;
    }
    std::string message;
    ASSERT_EQ(writeDxfFile(*written, folder / "ours.dxf", message), Status::Ok) << message;
    const testsupport::ScriptRun judged = testsupport::runPython(folder, kJudge, folder / "ours.dxf");
    EXPECT_EQ(judged.status, 0) << judged.output;
    // The entities as the file read in has them; the handle of no object there is null.
    const std::string circle = GetParam().circleErased ? "'null'" : "('CIRCLE', (5.0, 5.0, 0.0), 2.0)";
    const std::string line = "('LINE', (0.0, 0.0, 0.0), (10.0, 0.0, 0.0))";
    const std::string arc = "('ARC', (20.0, 0.0, 0.0), 3.0, 0.0, 90.0)";
    EXPECT_EQ(judged.output, "xdata [" + circle + ", 'null']\n" + "xrecord [(330, " + circle + "), (340, " +
                                 line + "), (350, " + arc + "), (360, " + circle + "), (340, 'null')]\n" +
                                 "owned [(1, 'owned'), (340, " + arc + ")]\n" + "columns ['second']\n" +
                                 "block [" + arc + "]\n");
}

INSTANTIATE_TEST_SUITE_P(Dxfin, LinksDxf,
                         ::testing::Values(LinksCase{"WrittenOut", false, false},
                                           LinksCase{"SavedReopenedAndWrittenOut", true, false},
                                           LinksCase{"TheCircleErasedAndWrittenOut", false, true},
                                           LinksCase{"TheCircleErasedSavedReopenedAndWrittenOut", true,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing of the DXF version given whose line's extended data links to the named-object
// dictionary, which the file gives after the entities, in OBJECTS, and DXFIN reads into the
// drawing's own.
std::string rootLinkDrawing(const std::string& version) {
    return R"(import sys, ezdxf
doc = ezdxf.new(')" +
           version + R"(')
doc.appids.new('KQ_LINK')
line = doc.modelspace().add_line((0, 0), (10, 0))
line.set_xdata('KQ_LINK', [(1005, doc.rootdict.dxf.handle)])
doc.saveas(sys.argv[1])
)";
}

const std::string kJudgeRootLink = testsupport::kReadAndAudit + R"(
line = doc.modelspace().query('LINE')[0]
for code, value in line.get_xdata('KQ_LINK'):
    print(code, 'the root dictionary' if value == doc.rootdict.dxf.handle else value)
)";

class RootDictionaryLinkDxf : public ::testing::TestWithParam<std::string> {
protected:
    testsupport::TempFolder folder;
};

TEST_P(RootDictionaryLinkDxf, NamesTheRootDictionaryOfTheFileWritten) {
    std::unique_ptr<Database> read;
    testsupport::readTheirDrawing(folder, rootLinkDrawing(GetParam()), read);
    if (!read)
        return;
    std::string message;
    ASSERT_EQ(writeDxfFile(*read, folder / "ours.dxf", message), Status::Ok) << message;
    const testsupport::ScriptRun judged = testsupport::runPython(folder, kJudgeRootLink, folder / "ours.dxf");
    EXPECT_EQ(judged.status, 0) << judged.output;
    EXPECT_EQ(judged.output, "1005 the root dictionary\n");
}

INSTANTIATE_TEST_SUITE_P(Dxfin, RootDictionaryLinkDxf, ::testing::Values("R2000", "R2018"),
                         [](const auto& info) { return info.param; });

} // namespace
