// External references of another program's drawing (a block standing for another drawing, attached
// or overlaid, and its references) come in through DXFIN and go out through DXFOUT as external
// references to the same path, after a save and reopen of the drawing file and in a drawing the
// references are copied to. The drawings they name are not there: the blocks stay empty and the
// references stay where they are.
#include "EzdxfScript.h"

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/dxf/DxfFile.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using namespace cad;

// A plan attached as an external reference and a site overlaid, each referenced once.
constexpr const char* kMakeDrawing = R"(import sys, ezdxf
from ezdxf.lldxf.const import BLK_XREF, BLK_XREF_OVERLAY
doc = ezdxf.new('R2010')
doc.add_xref_def('plan.dwg', 'PLAN')
doc.add_xref_def('../site/site.dwg', 'SITE', flags=BLK_XREF | BLK_XREF_OVERLAY)
msp = doc.modelspace()
msp.add_blockref('PLAN', (10, 20))
msp.add_blockref('SITE', (-5, 0), dxfattribs={'xscale': 2, 'yscale': 2, 'rotation': 30})
doc.saveas(sys.argv[1])
)";

// Each external reference and reference of ours as ezdxf sees it, where it agrees with the drawing
// read in.
const std::string kJudge = testsupport::kReadAndAudit + testsupport::kReadSource + R"(
def xrefs(d):
    seen = []
    for name in ('PLAN', 'SITE'):
        layout = d.blocks.get(name)
        block = layout.block
        seen.append((name, block.is_xref, block.is_xref_overlay, block.dxf.flags, block.dxf.xref_path,
                     layout.block_record.is_xref, len(layout)))
    for e in d.modelspace().query('INSERT'):
        seen.append((e.dxf.name, e.is_xref(), r(e.dxf.insert), float(e.dxf.xscale), float(e.dxf.rotation)))
    return seen
for theirs, ours in zip(xrefs(source), xrefs(doc)):
    print(ours if ours == theirs else ('source', theirs, 'ours', ours))
)";

enum class Round { SavedAndReopened, CopiedToAnotherDrawing };

struct ExternalReferenceCase {
    const char* name;
    Round round;
};

void PrintTo(const ExternalReferenceCase& c, std::ostream* out) {
    *out << c.name;
}

class ExternalReferenceDxf : public ::testing::TestWithParam<ExternalReferenceCase> {
protected:
    testsupport::TempFolder folder;
};

TEST_P(ExternalReferenceDxf, ComeBackAsExternalReferencesToTheirDrawings) {
    std::unique_ptr<Database> read;
    testsupport::readTheirDrawing(folder, kMakeDrawing, read);
    if (!read)
        return;
    Database reopened(false);
    testsupport::saveAndReopen(*read, folder, reopened);
    if (HasFatalFailure())
        return;
    Database copied;
    Database* written = &reopened;
    if (GetParam().round == Round::CopiedToAnotherDrawing) {
        IdMapping map;
        ASSERT_EQ(Database::wblockCloneObjects(
                      ObjectPtr<BlockTableRecord>(reopened.modelSpaceId(), OpenMode::ForRead)->entityIds(),
                      copied.modelSpaceId(), map),
                  Status::Ok);
        written = &copied;
    }
    std::string message;
    ASSERT_EQ(writeDxfFile(*written, folder / "ours.dxf", message), Status::Ok) << message;
    const testsupport::ScriptRun judged = testsupport::runPython(folder, kJudge, folder / "ours.dxf");
    EXPECT_EQ(judged.status, 0) << judged.output;
    EXPECT_EQ(judged.output, "('PLAN', True, False, 20, 'plan.dwg', True, 0)\n"
                             "('SITE', True, True, 12, '../site/site.dwg', True, 0)\n"
                             "('PLAN', True, (10.0, 20.0, 0.0), 1.0, 0.0)\n"
                             "('SITE', True, (-5.0, 0.0, 0.0), 2.0, 30.0)\n");
}

INSTANTIATE_TEST_SUITE_P(Dxfin, ExternalReferenceDxf,
                         ::testing::Values(ExternalReferenceCase{"SavedAndReopened", Round::SavedAndReopened},
                                           ExternalReferenceCase{"CopiedToAnotherDrawing",
                                                                 Round::CopiedToAnotherDrawing}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
