// MIRROR answered "Erase source objects? Y" mirrors the sources themselves: in the file written
// after it each object of another program's drawing keeps its handle and stands where ezdxf's own
// transform puts it, a group keeps its members, and the links to them in extended data and in an
// extension record still name them; a text keeps reading forwards over its mirror image (MIRRTEXT
// 0) as ezdxf sees it. U puts every object back where it was read.
#include "DxfInHostTest.h"

#include "testing/EzdxfTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A circle and a line grouped; a line whose extended data and extension record link to the circle;
// a text.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
doc.appids.new('KQ_LINK')
msp = doc.modelspace()
circle = msp.add_circle((20, 0), 2)
line = msp.add_line((0, 0), (10, 0))
doc.groups.new('PAIR').extend([circle, line])
link = msp.add_line((0, 20), (10, 20))
link.set_xdata('KQ_LINK', [(1005, circle.dxf.handle)])
link.new_extension_dict().add_xrecord('KQ_RECORD').reset([(340, circle.dxf.handle)])
msp.add_text('ABC', dxfattribs={'insert': (30, 5), 'height': 2})
doc.saveas(sys.argv[1])
)";

// Where each object read in (`source`) stands in the file written (by its handle): as read, where `m` puts it
// (a text as ezdxf sees it: reading forwards over its mirror image, judge_transformed), or elsewhere
// (a text: what is wrong with it as a mirror image); then whether the group and the links name the
// objects they named.
constexpr const char* kJudge = R"(
def box(e):
    return bbox.extents([e])
def placed(was, now):
    if now is None or now.dxftype() != was.dxftype():
        return 'missing'
    if was.dxftype() == 'TEXT':
        image = was.copy()
        image.transform(m)
        failure = judge_transformed(was, image, now, True)
        if failure is None:
            return 'mirrored'
        return 'as read' if judge_transformed(was, was, now, False) is None else 'elsewhere: ' + failure
    a, b = box(was), box(now)
    near = max((a.extmax - a.extmin).magnitude, 1) * 1e-6
    if (b.center - m.transform(a.center)).magnitude < near:
        return 'mirrored'
    return 'as read' if (b.center - a.center).magnitude < near else 'elsewhere'
for was in source.modelspace():
    print(was.dxftype(), placed(was, doc.entitydb.get(was.dxf.handle)))
members = lambda d: [e.dxf.handle for e in d.groups.get('PAIR')] if 'PAIR' in d.groups else None
print('group', members(doc) == members(source))
circle = source.modelspace().query('CIRCLE')[0].dxf.handle
link = doc.entitydb.get(source.modelspace().query('LINE')[1].dxf.handle)
print('extended data', link is not None and [v for c, v in link.get_xdata('KQ_LINK') if c == 1005] == [circle])
record = link.get_extension_dict()['KQ_RECORD'] if link is not None and link.has_extension_dict else None
print('extension record', record is not None and [v for c, v in record.tags if c == 340] == [circle])
)";

// The judge after the functions it calls.
const std::string kJudged = std::string(testsupport::kEzdxfSeenTexts) + kJudge;

class MirrorErasingSourcesDxfTest : public testsupport::DxfInHostTest {};

TEST_F(MirrorErasingSourcesDxfTest, TheSourcesAreMirroredWhereTheyAreAndUndoneByU) {
    readInTheirs(kMakeDrawing);
    if (IsSkipped() || HasFatalFailure())
        return;
    // The drawing as read, written out in place of the file read: the objects under the handles
    // they have here, which the judge looks for in the files written later.
    std::string message;
    ASSERT_EQ(cad::writeDxfFile(db(), folder / "drawing.dxf", message), cad::Status::Ok) << message;
    runTransforming("MIRROR\nC\n-100,-100\n100,100\n\n0,0\n0,10\nY\n");
    const std::string links = "group True\nextended data True\nextension record True\n";
    EXPECT_EQ(writtenAndCompared(db(), "Matrix44.scale(-1, 1, 1)", kJudged),
              "CIRCLE mirrored\nLINE mirrored\nLINE mirrored\nTEXT mirrored\n" + links);
    run("U\n");
    EXPECT_EQ(writtenAndCompared(db(), "Matrix44.scale(-1, 1, 1)", kJudged),
              "CIRCLE as read\nLINE as read\nLINE as read\nTEXT as read\n" + links);
}

} // namespace
