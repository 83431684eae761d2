#include "app/counting/CountTables.h"

#include "app/counting/CBlkCount.h"

#include "app/blocks/BlockLibrary.h"
#include "app/core/EntityTags.h"

#include "entities/trays/facades/CKQRef.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkInfo.h"
#include "toolkit/CKQGeo.h"
#include "toolkit/CKQLineInfo.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQGroup.h"
#include "toolkit/KQLayer.h"
#include "toolkit/KQT.h"
#include "toolkit/VYKTXT.h"

#include "cad/Database.h"
#include "hostapp/session/DocumentManager.h"
#include "os/Paths.h"
#include "shared/CommandLine.h"
#include "ui/frame/ProgressMeter.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <set>

namespace {

constexpr double kLegendShare = 0.6;
constexpr double kTextShare = 0.4;
constexpr double kLeftMarginShare = 0.2;
constexpr int kCentred = 1;
constexpr int kLeft = 0;
constexpr int kMiddle = 2;

// What an item row shows in a column: a text and its alignment.
struct CellText {
    std::string text;
    bool leftAligned = false;
};

// The text of an item's cell in the column of that key; none for the legend column and for keys
// the table does not know.
std::optional<CellText> itemText(const std::string& key, const CountItem& item, const EntCount& record,
                                 int number) {
    if (key == "ID")
        return CellText{KQT::int2str(number)};
    if (key == "BLKNAME")
        return CellText{record.BLNAME, true};
    if (key == "UNIT")
        return CellText{record.BUNIT};
    if (key == "NUM")
        return CellText{KQT::int2str(item.count)};
    if (key == "SMODE")
        return CellText{record.BSMODE, true};
    if (key == "PNOTE")
        return CellText{record.BPLNOTE, true};
    if (key == "PMODE")
        return CellText{record.BPLMODE, true};
    return std::nullopt;
}

// The frame's items in the counting-block table's order, names without a record dropped: the
// table is walked from its last record, so the list runs from the bottom row of the table up.
std::vector<CountItem> bottomUpItems(const std::vector<CountItem>& items) {
    std::vector<CountItem> ordered;
    const std::vector<EntCount>& records = DbBase::instance()->countBlocks.records;
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        for (const CountItem& item : items)
            if (item.name == record->BBNAME)
                ordered.push_back(item);
    return ordered;
}

// The legend blocks of one table run. The library drawing is read once, and only when the drawing
// lacks a block the tables show; its definitions are brought in then, so every legend cell
// references a definition of the drawing.
class LegendBlocks {
public:
    explicit LegendBlocks(const std::vector<FrameCount>& frames) {
        cad::Database* working = cad::DocumentManager::instance().workingDatabase();
        std::set<std::string> missing;
        for (const FrameCount& frame : frames)
            for (const CountItem& item : frame.items)
                if (cad::ObjectId defined; !CKQBlk::GetRecid(item.name, defined))
                    missing.insert(item.name);
        if (missing.empty() || !working)
            return;
        cad::Database library(false);
        const bool read = library.readDwgFile(os::resolvePath(BlockLibraryPath())) == cad::Status::Ok;
        for (const std::string& name : missing)
            if (!read || CKQBlk::InsertBlockFromDb(working, &library, name, "", 0).isNull())
                m_absent.insert(name);
    }

    // The cell's legend block; a block neither the drawing nor the library has is reported as the
    // block insertion reports it, and leaves the cell empty.
    cad::ObjectId insert(const geom::Point3d& centre, double width, double height,
                         const std::string& name) const {
        if (m_absent.contains(name)) {
            shared::CommandLine::instance().print("没有找到对应的图块/n");
            return {};
        }
        return InsertLegendBlock(centre, width, height, name);
    }

private:
    std::set<std::string> m_absent;
};

// The table of one frame, its items in the order they are listed from the bottom row up.
class TableDrawing {
public:
    TableDrawing(const FrameCount& frame, std::vector<CountItem> items, const LegendBlocks& legends)
        : m_layout(DbBase::instance()->countTableLayout), m_items(std::move(items)), m_legends(legends),
          m_handle(KQT::GetObjectHandle(frame.frameId)) {
        m_rowHeight = m_layout.tableHeight * m_layout.scale;
        double width = 0;
        for (const KQBLKCShowdata& column : m_layout.records)
            if (column.shown)
                width += column.width * m_layout.scale;
        const double rows = static_cast<double>(m_items.size() + 1);
        const geom::Point3d anchor = frame.data.Anchor();
        m_start = {frame.data.left ? anchor.x - width : anchor.x,
                   frame.data.down ? anchor.y - rows * m_rowHeight : anchor.y, 0};
    }

    // Draws every cell, column by column from the left, each column's rows from the bottom up; the
    // top row is the header.
    void draw() {
        const int itemRows = static_cast<int>(m_items.size());
        double x = m_start.x;
        for (const KQBLKCShowdata& column : m_layout.records) {
            if (!column.shown)
                continue;
            const double width = column.width * m_layout.scale;
            for (int row = 0; row <= itemRows; ++row) {
                const geom::Point3d corner{x, m_start.y + row * m_rowHeight, 0};
                if (row == itemRows)
                    addText(corner, width, {column.title});
                else
                    drawItemCell(column.key, corner, width, m_items[row], itemRows - row);
                addRectangle(corner, width);
            }
            x += width;
        }
        KQLayer::SetEntLayer(m_drawn, kCountTableLayer);
        KQGroup::CreateGroup(m_drawn, "");
    }

private:
    void drawItemCell(const std::string& key, const geom::Point3d& corner, double width,
                      const CountItem& item, int number) {
        if (key == "BLK") {
            const geom::Point3d centre{corner.x + width / 2, corner.y + m_rowHeight / 2, 0};
            keep(m_legends.insert(centre, width, m_rowHeight, item.name));
            return;
        }
        const auto record = DbBase::instance()->GetCountBLKdata(item.name);
        if (const std::optional<CellText> text = itemText(key, item, *record, number))
            addText(corner, width, *text);
    }

    void addText(const geom::Point3d& corner, double width, const CellText& cell) {
        VYKTXT text;
        text.point = {cell.leftAligned ? corner.x + kLeftMarginShare * m_rowHeight : corner.x + width / 2,
                      corner.y + m_rowHeight / 2, 0};
        text.text = cell.text;
        text.height = kTextShare * m_rowHeight;
        text.style = m_layout.textStyle;
        text.horizontalMode = cell.leftAligned ? kLeft : kCentred;
        text.verticalMode = kMiddle;
        keep(text.add());
    }

    void addRectangle(const geom::Point3d& corner, double width) {
        CKQLineInfo rectangle;
        rectangle.DrawRect(corner, {corner.x + width, corner.y + m_rowHeight, 0});
        keep(rectangle.m_idLine);
    }

    void keep(cad::ObjectId id) {
        if (id.isNull())
            return;
        CXData::SetXData(id, kCountGridTag, m_handle);
        m_drawn.push_back(id);
    }

    KQBLKCShowdataarr m_layout;
    std::vector<CountItem> m_items;
    const LegendBlocks& m_legends;
    std::string m_handle;
    double m_rowHeight = 0;
    geom::Point3d m_start;
    cad::ObjectIdArray m_drawn;
};

// The table entities of the drawing.
cad::ObjectIdArray countTableEntities() {
    cad::ObjectIdArray ids;
    FSsget selection;
    selection.Getxss("*", kCountGridTag, ids);
    return ids;
}

// How much a legend block is scaled: 0.6 of the cell in the direction that binds, 1 for a block
// with nothing to measure (a zero extent in one direction leaves the other to bind).
double legendScale(const geom::Extents3d& box, double cellWidth, double cellHeight) {
    if (!box.isValid())
        return 1;
    const double width = box.maxPoint.x - box.minPoint.x;
    const double height = box.maxPoint.y - box.minPoint.y;
    if (!(width > 0) && !(height > 0))
        return 1;
    constexpr double kUnbound = std::numeric_limits<double>::infinity();
    return kLegendShare *
           std::min(width > 0 ? cellWidth / width : kUnbound, height > 0 ? cellHeight / height : kUnbound);
}

geom::Extents3d extentsOf(cad::ObjectId id) {
    geom::Extents3d box;
    KQT::GetEntExtents(id, box);
    return box;
}

} // namespace

cad::ObjectId InsertLegendBlock(const geom::Point3d& centre, double cellWidth, double cellHeight,
                                const std::string& blockName) {
    CKQBlkInfo measured;
    if (measured.insterbm(BlockLibraryPath(), blockName, centre, 0, 1, 0, 0) != 1)
        return {};
    const double scale = legendScale(extentsOf(measured.id), cellWidth, cellHeight);
    KQT::DelObj(measured.id);
    CKQBlkInfo legend;
    if (legend.insterbm(BlockLibraryPath(), blockName, centre, 0, scale, 0, 0) != 1)
        return {};
    const geom::Extents3d box = extentsOf(legend.id);
    if (box.isValid())
        CKQRef::MoveEnt(legend.id, CKQGeo::Mid(box.minPoint, box.maxPoint), centre);
    return legend.id;
}

void DeleteAllCountTables() {
    KQGroup::DelEntsWithTheirGroups(countTableEntities());
}

void DeleteCountTable(const std::string& frameHandle) {
    cad::ObjectIdArray table;
    for (const cad::ObjectId id : countTableEntities())
        if (CXData::GetXData(id, kCountGridTag) == frameHandle)
            table.push_back(id);
    KQGroup::DelEntsWithTheirGroups(table);
}

void CBlkCount::DrawTables() {
    for (FrameCount& frame : frames)
        frame.items = bottomUpItems(frame.items);
    const LegendBlocks legends(frames);
    ui::setProgressMeter("正在创建统计表...", 0, static_cast<int>(frames.size()));
    for (std::size_t index = 0; index < frames.size(); ++index) {
        FrameCount& frame = frames[index];
        if (!frame.items.empty()) {
            TableDrawing table(frame, frame.items, legends);
            table.draw();
        }
        ui::setProgressMeterPos(static_cast<int>(index));
    }
    ui::restoreStatusBar();
}
