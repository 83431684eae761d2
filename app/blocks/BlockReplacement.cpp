#include "app/blocks/BlockReplacement.h"

#include "app/blocks/BlockLibrary.h"
#include "app/core/EntityTags.h"

#include "entities/trays/equipref/FCRefInfo.h"
#include "entities/trays/equipref/FNCRef.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/entities/BlockReference.h"

#include <algorithm>

namespace {

// The types of the references an analysis finds: block references and equipment references.
constexpr const char* kReferenceTypes = "*INSERT";

// The extents of all entities of the block definition; empty when it does not open.
geom::Extents3d blockExtents(cad::ObjectId record) {
    geom::Extents3d box;
    KQT::GetEntExtents(CKQBlk::GetAllEnt(record), box);
    return box;
}

// The middle of the box in its plane (z 0); the origin for an empty box.
geom::Point3d middleOf(const geom::Extents3d& box) {
    if (!box.isValid())
        return {0, 0, 0};
    const geom::Point3d centre = box.center();
    return {centre.x, centre.y, 0};
}

// How much wider (higher) the source is than the target. A target without width (height) gives
// no ratio: the reference keeps that scale factor.
double ratio(double source, double target) {
    return target > 0 ? source / target : 1.0;
}

// Puts the reference on the job's target block, scaled and turned as the job says, with the
// target's centre where the source's was.
template <class Reference> void moveToTarget(Reference& reference, const BKFXJob& job) {
    const geom::Point3d before = middleOf(job.sourceExtents).transformedBy(reference.blockTransform());
    reference.setBlockTableRecord(job.target);
    cad::Scale3d factors = reference.scaleFactors();
    if (job.fixedScale) {
        factors = {job.scale[0], job.scale[1], job.scale[2]};
    } else {
        factors.x *= job.scale[0];
        factors.y *= job.scale[1];
    }
    reference.setScaleFactors(factors);
    if (job.fixedZeroAngle)
        reference.setRotation(0);
    const geom::Point3d after = middleOf(job.targetExtents).transformedBy(reference.blockTransform());
    reference.transformBy(geom::Matrix3d::translation(before - after));
}

// With a fixed scale, a block the configuration knows is placed anew from the library: an
// equipment reference at the reference's place and turn, tagged and on its system's layer, in
// place of the reference. False when the library cannot give it.
template <class Reference> bool placeFromLibrary(Reference& reference, const BKFXJob& job) {
    const std::string& name = job.entry.statName;
    if (!job.fixedScale || !DbBase::instance()->GetBLKdata(name))
        return true;
    FCRefInfo placed;
    if (placed.insterbFm(BlockLibraryPath(), name, reference.position(), reference.rotation(), job.scale[0],
                         0, 0) == 0)
        return false;
    EntDB record;
    if (GetBlockConfig(name, record)) {
        SetBlockConfigTag(placed.id, record);
        KQLayer::SetEntLayer(placed.id, DbBase::instance()->GetBLKlayer(name));
    }
    reference.erase();
    return true;
}

// Replaces one reference opened for write; false when the job is to end here.
template <class Reference> bool replaceReference(Reference& reference, const BKFXJob& job) {
    moveToTarget(reference, job);
    return placeFromLibrary(reference, job);
}

// Opens the reference as the kind of reference it is and replaces it; a reference that does not
// open is skipped (true).
bool replaceReference(cad::ObjectId id, const BKFXJob& job) {
    {
        cad::ObjectPtr<FNCRef> equipment(id, cad::OpenMode::ForWrite);
        if (equipment)
            return replaceReference(*equipment, job);
    }
    cad::ObjectPtr<cad::BlockReference> block(id, cad::OpenMode::ForWrite);
    return !block || replaceReference(*block, job);
}

} // namespace

bool GetBlockReferences(const std::string& blockName, cad::ObjectIdArray& refs) {
    const cad::ResBufPtr filter(
        cad::buildRbChain({{cad::RTDXF0, std::string(kReferenceTypes)}, {cad::dxf::kBlockName, blockName}}));
    return FSsget().Getxss(filter.get(), refs) && !refs.empty();
}

void ExecuteJob(const BKFXJob& job) {
    cad::ObjectIdArray refs;
    if (!GetBlockReferences(job.entry.blockName, refs))
        return;
    fent_setauto(false);
    for (const cad::ObjectId id : refs)
        if (!replaceReference(id, job))
            break;
    fent_setauto(true);
}

void BKFXRun::Run() {
    std::erase_if(entries, [](const BKFXData& entry) { return entry.statName == entry.blockName; });
    if (entries.empty())
        return;
    // Grouped by statistic name, the groups in the order of their first entry.
    std::vector<std::string> names;
    for (const BKFXData& entry : entries)
        if (std::find(names.begin(), names.end(), entry.statName) == names.end())
            names.push_back(entry.statName);
    jobs.clear();
    for (const std::string& name : names)
        for (const BKFXData& entry : entries)
            if (entry.statName == name) {
                BKFXJob& job = jobs.emplace_back();
                job.entry = entry;
                job.fixedZeroAngle = fixedZeroAngle;
            }
    MatchJobs();
    MeasureJobs();
    for (const BKFXJob& job : jobs)
        ExecuteJob(job);
}

void BKFXRun::MatchJobs() {
    for (BKFXJob& job : jobs) {
        if (CKQBlk::GetRecid(job.entry.statName, job.target))
            continue;
        // The first block of a group without a namesake gives the group its block.
        job.target = job.entry.record;
        CKQBlk::SetBlkRecName(job.entry.record, job.entry.statName);
    }
}

void BKFXRun::MeasureJobs() {
    for (BKFXJob& job : jobs) {
        job.sourceExtents = blockExtents(job.entry.record);
        if (job.target == job.entry.record) {
            job.targetExtents = job.sourceExtents;
        } else {
            job.targetExtents = blockExtents(job.target);
            const geom::Extents3d& source = job.sourceExtents;
            const geom::Extents3d& target = job.targetExtents;
            if (source.isValid() && target.isValid()) {
                job.scale[0] =
                    ratio(source.maxPoint.x - source.minPoint.x, target.maxPoint.x - target.minPoint.x);
                job.scale[1] =
                    ratio(source.maxPoint.y - source.minPoint.y, target.maxPoint.y - target.minPoint.y);
            }
        }
        if (fixedScale) {
            std::fill(std::begin(job.scale), std::end(job.scale), scale);
            job.fixedScale = true;
        }
    }
}

void lblk() {
    FSsget selection;
    cad::ObjectId picked;
    if (!selection.GetOneEnt("请选择源图块", "INSERT", "", picked, false) || picked.isNull())
        return;
    const cad::ObjectId source = CKQBlk::GetBlkRecId(picked);
    cad::ObjectId changed;
    if (!selection.GetOneEnt("请选择要修改的图块", "INSERT", "", changed, true) || changed.isNull())
        return;
    cad::ObjectPtr<cad::BlockReference> reference(changed, cad::OpenMode::ForWrite);
    if (reference)
        reference->setBlockTableRecord(source);
}
