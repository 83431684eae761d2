#include "app/counting/CBlkCount.h"

#include "app/core/EntityTags.h"

#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "toolkit/CSysVar.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "cad/ResBuf.h"
#include "hostapp/editor/Editor.h"
#include "shared/WildcardMatch.h"
#include "ui/frame/ProgressMeter.h"

#include <string>

namespace {

// Ordinary block references and equipment references, whose type names end in "INSERT".
constexpr const char* kReferenceTypes = "*INSERT";
constexpr const char* kFrameReferenceTypes = "*INSERT,KQINSERT";
constexpr const char* kBroadcastLineType = "FCPASLINE";
constexpr const char* kActive = "1";

// The name filter of the counting-block table's block names. The filter reads its text as
// wildcard patterns, so each name is made literal: "CAM#2" matches only itself.
std::string configuredNames() {
    std::string names;
    for (const EntCount& record : DbBase::instance()->countBlocks.records)
        names += (names.empty() ? "" : ",") + shared::wcLiteral(record.BBNAME);
    return names;
}

cad::ResBufPtr referenceFilter(const char* types, const std::string& names) {
    return cad::ResBufPtr(
        cad::buildRbChain({{cad::RTDXF0, std::string(types)}, {cad::dxf::kBlockName, names}}));
}

// ZOOM with one option, from code, without echo.
void zoom(const char* option) {
    const CSysVar echo("CMDECHO", 0, 1);
    const cad::ResBufPtr command(
        cad::buildRbChain({{cad::RTSTR, std::string("ZOOM")}, {cad::RTSTR, std::string(option)}}));
    cad::Editor::instance().runCommand(command.get());
}

} // namespace

bool CBlkCount::SelectFrames() {
    FSsget selection;
    return selection.Getlinexss(kCountFrameTag, frameIds) && !frameIds.empty();
}

bool CBlkCount::SelectBlocksInOutline(const cad::Point3dArray& outline, cad::ObjectIdArray& ids) {
    const std::string names = configuredNames();
    if (names.empty())
        return false;
    const cad::ResBufPtr filter = referenceFilter(kFrameReferenceTypes, names);
    FSsget selection;
    return selection.GetxssPts(outline, filter.get(), ids);
}

bool CBlkCount::SelectConfiguredBlocks(cad::ObjectIdArray& ids) {
    const std::string names = configuredNames();
    if (names.empty())
        return false;
    const cad::ResBufPtr filter = referenceFilter(kReferenceTypes, names);
    FSsget selection;
    return selection.Getxss(filter.get(), ids);
}

void CBlkCount::CountAll() {
    geom::Point3d lowerLeft;
    geom::Point3d upperRight;
    KQT::GetCurrentView(lowerLeft, upperRight);
    bool allInView = true;
    for (const cad::ObjectId id : frameIds) {
        if (CXData::GetXData(id, kCountFrameTag) != kActive)
            continue;
        FrameCount frame;
        frame.frameId = id;
        frame.data.ReadFrom(id);
        if (!frame.CheckInView(lowerLeft, upperRight))
            allInView = false;
        frames.push_back(std::move(frame));
    }
    // The window-polygon selection works on what the view shows: the whole drawing is shown while
    // the frames are searched, and the view given back afterwards.
    if (!allInView) {
        zoom("A");
        for (FrameCount& frame : frames)
            frame.inView = true;
    }
    ui::setProgressMeter("正在统计...", 0, static_cast<int>(frames.size()));
    for (std::size_t index = 0; index < frames.size(); ++index) {
        FrameCount& frame = frames[index];
        cad::ObjectIdArray candidates;
        SelectBlocksInOutline(frame.data.outline, candidates);
        for (const cad::ObjectId candidate : candidates) {
            // A legend block of a statistics table is no equipment.
            if (!CXData::GetXData(candidate, kCountGridTag).empty())
                continue;
            const std::string name = CKQRef::GetBlkRefName(candidate);
            if (DbBase::instance()->GetCountBLKdata(name))
                frame.AddBlock(CKQRef::GetBlockpt(candidate), name);
        }
        ui::setProgressMeterPos(static_cast<int>(index));
    }
    ui::restoreStatusBar();
    if (!allInView)
        zoom("P");
    cad::ObjectIdArray lines;
    FSsget selection;
    selection.Getxss(kBroadcastLineType, "", lines);
    for (FrameCount& frame : frames)
        for (const cad::ObjectId line : lines)
            frame.AddBroadcastLine(line);
}
