#include "app/tools/CBlkAlign.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "toolkit/FSsget.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "geom/Matrix3d.h"
#include "hostapp/display/DisplayRequests.h"

#include <algorithm>

namespace {

// Where the ordered records go: to the first record's coordinate (the smallest after sorting, the
// first selected without), to the last one's, or evenly spread from the first to the last.
enum class Target { First, Last, Spread };

// The coordinate a mode changes; whether it orders the records by it (the modes that keep the
// selection order line up on the first block selected); where the records go.
struct AlignMode {
    double geom::Point3d::*axis;
    bool sorted;
    Target target;
};

// Modes 1 to 8.
constexpr AlignMode kModes[] = {
    {&geom::Point3d::x, true, Target::First},  {&geom::Point3d::x, true, Target::Last},
    {&geom::Point3d::x, false, Target::First}, {&geom::Point3d::x, true, Target::Spread},
    {&geom::Point3d::y, true, Target::First},  {&geom::Point3d::y, true, Target::Last},
    {&geom::Point3d::y, false, Target::First}, {&geom::Point3d::y, true, Target::Spread},
};

const AlignMode& modeOf(int mode) {
    return kModes[std::clamp(mode, 1, 8) - 1];
}

} // namespace

void CBlkAlign::Run(int mode) {
    m_mode = mode;
    if (!Select())
        return;
    ComputeTargets();
    MoveAll();
}

bool CBlkAlign::Select() {
    // The modes on the first block selected tell the user so.
    const char* prompt = modeOf(m_mode).sorted ? "请选择对齐的对象" : "你第一个选择的为对齐的对象";
    cad::ObjectIdArray ids;
    if (!FSsget().GetBLKss(prompt, "", ids) || ids.size() < 2)
        return false;
    m_records.clear();
    for (cad::ObjectId id : ids) {
        const geom::Point3d at = FCRefInfo(id).position;
        m_records.push_back({id, at, at});
    }
    return true;
}

void CBlkAlign::ComputeTargets() {
    const AlignMode& mode = modeOf(m_mode);
    const auto axis = mode.axis;
    if (mode.sorted)
        std::stable_sort(
            m_records.begin(), m_records.end(),
            [axis](const AlignRecord& a, const AlignRecord& b) { return a.current.*axis < b.current.*axis; });
    const double first = m_records.front().current.*axis;
    const double last = m_records.back().current.*axis;
    const double step = (last - first) / static_cast<double>(m_records.size() - 1);
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        switch (mode.target) {
        case Target::First:
            m_records[i].target.*axis = first;
            break;
        case Target::Last:
            m_records[i].target.*axis = last;
            break;
        case Target::Spread:
            m_records[i].target.*axis = first + static_cast<double>(i) * step;
            break;
        }
    }
}

void CBlkAlign::MoveAll() {
    for (const AlignRecord& record : m_records) {
        fent_setauto(false);
        MoveBlock(record.id, record.target - record.current);
        fent_setauto(true);
    }
    cad::flushGraphics();
    cad::updateDisplay();
}

void CBlkAlign::MoveBlock(cad::ObjectId id, const geom::Vector3d& offset) {
    const geom::Matrix3d move = geom::Matrix3d::translation(offset);
    if (cad::ObjectPtr<FNCRef> linked(id, cad::OpenMode::ForWrite); linked) {
        cad::Point3dArray linkPoints;
        linked->GetWcsLinePoint(linkPoints);
        linked->transformBy(move);
        linked.close();
        FCRefmoveline(linkPoints, offset);
    } else if (cad::ObjectPtr<cad::BlockReference> block(id, cad::OpenMode::ForWrite); block) {
        block->transformBy(move);
    }
}
