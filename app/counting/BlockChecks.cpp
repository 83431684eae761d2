// KQBLKSAME, configured blocks lying on one another, and KQBLKEXPORT, configured blocks unwrapped
// from the blocks that hold nothing else, so that the counting finds them at the top level.

#include "app/counting/CBlkCount.h"

#include "entities/trays/equipref/FNCRef.h"
#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "config/KQdbDef.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "hostapp/editor/Editor.h"
#include "os/NumberText.h"
#include "ui/MessageBox.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

constexpr const char* kToleranceSection = "BLOCKSAME";
constexpr const char* kToleranceKey = "DEF";
constexpr const char* kDefaultTolerance = "100";

// The tolerance typed, the default for an empty answer; false when the user cancels.
bool askTolerance(std::string& answer) {
    const std::string fallback = KQdbDef::ini_DEFString(kDefaultTolerance, kToleranceKey, kToleranceSection);
    const std::string prompt = "\n请输入误差:<" + fallback + ">: ";
    for (;;) {
        const int status = cad::Editor::instance().getString(true, prompt, answer);
        if (status == cad::RTCAN)
            return false;
        if (status == cad::RTNORM)
            break;
    }
    if (answer.empty())
        answer = fallback;
    return true;
}

struct PlacedBlock {
    cad::ObjectId id;
    std::string name;
    geom::Point3d position;
};

// The first block, in selection order, that has an equal block after it nearer than the tolerance.
// Blocks are sorted into square cells as wide as the tolerance, so each one is compared only with
// those of its own name in the cells around it.
const PlacedBlock* firstRepeated(const std::vector<PlacedBlock>& blocks, double tolerance) {
    if (!(tolerance > 0))
        return nullptr;
    using Cell = std::tuple<std::string, long long, long long>;
    const auto cellOf = [&](const PlacedBlock& block, long long dx, long long dy) {
        return Cell{block.name, static_cast<long long>(std::floor(block.position.x / tolerance)) + dx,
                    static_cast<long long>(std::floor(block.position.y / tolerance)) + dy};
    };
    std::map<Cell, std::vector<std::size_t>> cells;
    for (std::size_t k = 0; k < blocks.size(); ++k)
        cells[cellOf(blocks[k], 0, 0)].push_back(k);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                if (const auto cell = cells.find(cellOf(blocks[i], dx, dy)); cell != cells.end())
                    for (const std::size_t j : cell->second)
                        if (j > i && CKQGeo::Distance(blocks[i].position, blocks[j].position) < tolerance)
                            return &blocks[i];
    return nullptr;
}

// 1 when the reference's block holds exactly one entity and that is a block reference, 2 when it
// is an equipment reference, else 0 (also for an equipment reference itself, whose block is not
// opened here). `inner` receives that one entity.
int HasSingleNestedRef(cad::ObjectId ref, cad::ObjectId& inner) {
    cad::ObjectId record;
    if (!CKQBlk::GetBlkRecId(ref, record))
        return 0;
    const cad::ObjectIdArray entities = CKQBlk::GetAllEnt(record);
    if (entities.size() != 1)
        return 0;
    inner = entities.front();
    if (CKQEnt::isINSERT(inner))
        return 1;
    const cad::ObjectPtr<cad::Entity> entity(inner, cad::OpenMode::ForRead);
    return entity && FNCRef::cast(entity.get()) ? 2 : 0;
}

// The innermost reference a wrapper holds (stopping at an equipment reference); the reference
// itself when it wraps nothing.
cad::ObjectId innermost(cad::ObjectId ref) {
    cad::ObjectId current = ref;
    cad::ObjectId inner;
    for (int kind = HasSingleNestedRef(current, inner); kind != 0;
         kind = HasSingleNestedRef(current, inner)) {
        current = inner;
        if (kind == 2)
            break;
    }
    return current;
}

// Explodes the wrapper layer by layer until the configured block stands in its place.
void unwrap(cad::ObjectId ref) {
    cad::ObjectId current = ref;
    cad::ObjectId inner;
    for (;;) {
        const int kind = HasSingleNestedRef(current, inner);
        if (kind == 2) {
            CKQEnt::Explodevyk(current);
            return;
        }
        if (kind != 1)
            return;
        const cad::ObjectIdArray pieces = CKQEnt::Explode(current);
        if (pieces.size() != 1 || pieces.front() == current)
            return;
        current = pieces.front();
    }
}

} // namespace

void CBlkCount::FindSameBlocks() {
    cad::ObjectIdArray ids;
    if (!SelectConfiguredBlocks(ids) || ids.empty()) {
        ui::messageBox("没有找到图块。");
        return;
    }
    std::string answer;
    if (!askTolerance(answer))
        return;
    const double tolerance = os::parseDouble(answer);
    KQdbDef::ini_SETString(KQT::double2str(tolerance, 2), kToleranceKey, kToleranceSection);
    std::vector<PlacedBlock> blocks;
    for (const cad::ObjectId id : ids) {
        PlacedBlock block;
        block.id = id;
        block.name = CKQRef::GetBlockName(id, block.position);
        blocks.push_back(std::move(block));
    }
    if (const PlacedBlock* repeated = firstRepeated(blocks, tolerance)) {
        KQT::Zoom(repeated->id, 1.5, true);
        ui::messageBox("找到这个图块有重复。");
        return;
    }
    ui::messageBox("没有找到重复图块。");
}

void CBlkCount::ExplodeToConfigured() {
    cad::ObjectIdArray refs;
    FSsget selection;
    selection.Getxss("INSERT", "", refs);
    for (const cad::ObjectId ref : refs) {
        const cad::ObjectId inner = innermost(ref);
        if (inner != ref && DbBase::instance()->GetBLKdata(CKQRef::GetBlkRefName(inner)))
            unwrap(ref);
    }
}
