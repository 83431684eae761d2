// The cabling diagram drawn from the workbook model: frames in columns, head blocks, a riser per
// line group and column, and a bus per line group joining the risers' feet.

#include "app/diagram/CPdsTable.h"

#include "config/CKQPath.h"
#include "entities/trays/facades/FBaseEnt.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/CXData.h"
#include "toolkit/DrawingStrings.h"

#include "hostapp/editor/Editor.h"
#include "os/NumberText.h"

#include <algorithm>

namespace {

constexpr const char* kHeadBlock = "KQPDSBASETOP";
constexpr const char* kMirroredHeadBlock = "KQPDSBASETOPM";
constexpr const char* kLineGroup = "PDSIN";
// Lines are drawn with this line type text, whatever the definition says.
constexpr const char* kLineLinetype = "0";

// The line groups of the frames' definitions, not yet found anywhere.
std::vector<PdsLineRecord> lineGroups(const std::vector<PdsIdfRow>& rows) {
    std::vector<PdsLineRecord> lines;
    if (rows.empty())
        return lines;
    // Only the first row's definitions are read. A group counts as a line when its name contains
    // PDSIN but not the row-group text. Weight and scale are parsed as numbers, colour as an
    // integer.
    for (const PdsColumnDef& def : rows.front().defs) {
        if (def.groupName.find(kLineGroup) == std::string::npos ||
            def.groupName.find(kPdsRowGroup) != std::string::npos)
            continue;
        PdsLineRecord& line = lines.emplace_back();
        line.style = def.lineType;
        line.width = os::parseDouble(def.lineWeight);
        line.colour = os::parseInt(def.lineColour);
        line.scale = os::parseDouble(def.lineScale);
        line.group = def.groupName;
    }
    return lines;
}

} // namespace

// Frames are drawn column by column, bottom to top. Block size is measured on the first column's
// frames, so every later column's x and y depend on it.
void CPdsTable::InsertDiagram() {
    // With no columns nothing is asked. A cancelled point also returns before anything is drawn or
    // stored.
    if (columns.empty())
        return;
    geom::Point3d base;
    if (cad::Editor::instance().getPoint("\n请选择系统图的插入点:", base) != cad::RTNORM)
        return;
    std::size_t maxCount = 0;
    for (const PdsColumnSetting& column : columns)
        maxCount = std::max(maxCount, column.idfNames.size());
    const std::vector<PdsLineRecord> lines = lineGroups(rows);
    // Each column works on its own copy of the line groups, and its risers then widen this shared
    // bus.
    std::vector<PdsLineRecord> bus = lines;
    // Zero until a frame of the first column is built and measured; frames placed before that
    // stand at the base height.
    blockWidth = blockHeight = 0;

    for (std::size_t f = 0; f < columns.size(); ++f) {
        const PdsColumnSetting& column = columns[f];
        std::vector<PdsLineRecord> columnLines = lines;
        cad::ObjectIdArray columnRefs;
        // Top alignment lifts a shorter column by its missing frames: with 4 frames at most and 2
        // here, the offset is 2 block heights.
        const double offset = alignTop ? static_cast<double>(maxCount - column.idfNames.size()) : 0;
        // Columns are (gap + 1) block widths apart: gap 0.1 and width 100 give x = 0, 110, 220.
        // The first column's x does not depend on the still unmeasured width.
        const double x = (gap + 1) * static_cast<double>(f) * blockWidth + base.x;
        for (std::size_t m = 0; m < column.idfNames.size(); ++m) {
            PdsIdfRow* row = FindRowByIdf(column.idfNames[m]);
            if (row) {
                // BuildBlock reads the mirror flag and position set here.
                row->mirror = column.mirror;
                row->position.x = x;
                // With height 60 and offset 2, the frame at m = 1 stands 180 above the base.
                row->position.y = (offset + static_cast<double>(m)) * blockHeight + base.y;
            }
            // A frame whose template could not be copied leaves its place empty, as a missing IDF.
            const cad::ObjectId ref = row ? row->BuildBlock() : cad::ObjectId();
            if (!ref.isNull()) {
                // Each built frame of the first column measures the block again. A first frame
                // placed at height 0 is then lifted by offset times the new height, e.g. 2 × 60 =
                // 120.
                if (f == 0) {
                    geom::Extents3d box;
                    FBaseEnt::GetEntExtents(ref, box);
                    blockHeight = box.maxPoint.y - box.minPoint.y;
                    blockWidth = box.maxPoint.x - box.minPoint.x;
                    // Placed while the height was still unknown.
                    if (m == 0)
                        CKQEnt::move(ref, 0, offset * blockHeight);
                }
                // Anchors come from a column's bottom frame only; if that frame is not built, no
                // frame of the column sets them.
                if (m == 0)
                    AnchorLines(ref, columnLines, column.mirror);
                columnRefs.push_back(ref);
                references.push_back(ref);
            }
            // A head block tops each column that has names, one height above its last place, even
            // if that frame is missing: with height 60 and last index 1 it stands at y = 120.
            if (m + 1 == column.idfNames.size() && title)
                CKQBlk::InsertBlockRefm(
                    CKQPath::PathPrj() + kPdsTemplateDrawing, column.mirror ? kMirroredHeadBlock : kHeadBlock,
                    {x, (offset + static_cast<double>(m) + 1) * blockHeight + base.y, 0}, 0, 1, 0, 0);
        }
        // A column without built frames draws no risers and adds nothing to the bus.
        if (!columnRefs.empty()) {
            ExtendLines(columnLines, columnRefs, base);
            DrawLines(columnLines);
            MergeBusLines(columnLines, bus);
        }
    }
    DrawLines(bus);
    // The workbook is stored once a point was given, even if no frame was built.
    StoreWorkbook();
}

void CPdsTable::AnchorLines(cad::ObjectId ref, std::vector<PdsLineRecord>& lines, bool mirrored) {
    // Parts come from the block definition, so anchors are in block coordinates, relative to the
    // insertion point.
    const cad::ObjectIdArray parts = CKQBlk::GetAllEnt(CKQBlk::GetBlkRecId(ref));
    for (PdsLineRecord& line : lines) {
        // These sentinels let the first matching entity win; a group absent from the block leaves
        // start and end unchanged.
        line.maxX = -1e9;
        line.minX = 1e9;
        for (const cad::ObjectId id : parts) {
            if (CXData::GetXData(id, kPdsGroupTag) != line.group)
                continue;
            geom::Extents3d box;
            FBaseEnt::GetEntExtents(id, box);
            // A mirrored frame anchors at the group's lower left corner, a plain one at its upper
            // right; of several entities the leftmost or rightmost wins.
            if (mirrored && box.minPoint.x < line.minX) {
                line.minX = box.minPoint.x;
                line.start = line.end = box.minPoint;
            } else if (!mirrored && box.maxPoint.x > line.maxX) {
                line.maxX = box.maxPoint.x;
                line.start = line.end = box.maxPoint;
            }
        }
    }
}

void CPdsTable::ExtendLines(std::vector<PdsLineRecord>& lines, const cad::ObjectIdArray& refs,
                            const geom::Point3d& base) {
    // Frames come bottom to top, so each line ends at the highest frame showing its group: anchor
    // (100,55) on frames at y 0 and 60 gives an end of (100,115).
    for (const cad::ObjectId ref : refs) {
        const geom::Point3d at = CKQBlk::GetBlockpt(ref);
        const PdsIdfRow* row = FindRowByIdf(CXData::GetXData(ref, kPdsIdfTag));
        if (!row)
            break;
        for (PdsLineRecord& line : lines) {
            if (!row->IsGroupShown(line.group))
                continue;
            line.found = true;
            line.end.x = at.x + line.start.x;
            line.end.y = at.y + line.start.y;
        }
    }
    // The foot is one block height below the base plus the anchor's y: anchor 55, height 60 and
    // base 0 give -5, so the riser runs from (100,115) to (100,-5).
    for (PdsLineRecord& line : lines) {
        if (!line.found)
            continue;
        line.start.x = line.end.x;
        line.start.y = base.y + line.start.y - blockHeight;
    }
}

void CPdsTable::MergeBusLines(const std::vector<PdsLineRecord>& column, std::vector<PdsLineRecord>& bus) {
    // Groups are matched by index, since every column's list and the bus are copies of the same
    // lineGroups result.
    for (std::size_t i = 0; i < column.size() && i < bus.size(); ++i) {
        if (!column[i].found)
            continue;
        // The first column showing a group fixes the bus's height at its riser's foot; later ones
        // only widen it in x, so feet at 100 and 125 give a bus from 100 to 125.
        if (!bus[i].found) {
            bus[i].found = true;
            bus[i].start = bus[i].end = column[i].start;
        } else {
            bus[i].start.x = std::min(bus[i].start.x, column[i].start.x);
            bus[i].end.x = std::max(bus[i].end.x, column[i].start.x);
        }
    }
}

void CPdsTable::DrawLines(const std::vector<PdsLineRecord>& lines) {
    for (const PdsLineRecord& line : lines) {
        if (!line.found)
            continue;
        CKQLineInfo drawn;
        cad::Point3dArray points = {line.end, line.start};
        drawn.draw(points);
        // The definition's LINETYPE names the line's layer.
        drawn.setline(line.style, line.width, line.colour, kLineLinetype, line.scale);
    }
}

void CPdsTable::StoreWorkbook() {
    // The path text and the file itself are kept under separate keys; kqPDS2GRID reads the first
    // and writes out the second.
    modewritestr(kPdsWorkbookPathKey, path);
    modeinfile(kPdsWorkbookFileKey, path);
}
