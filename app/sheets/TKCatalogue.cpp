/*
 * Builds a drawing catalogue. ReadCatalogueFrames takes the attribute tags and texts of each
 * tagged frame in a drawing file, and TKCatLayout reads the columns, variables and row pitch from
 * the template's attribute definitions. OutputRows turns the frames into sorted, numbered text
 * rows, and DrawCatalogue places one template page per rowsPerPage rows, side by side. The layout
 * must exist first, since rows and pages both use its columns and rowsPerPage.
 */
#include "app/sheets/TKCatalogue.h"

#include "app/sheets/TKFrameData.h"

#include "config/CKQPath.h"
#include "services/CKQStr.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/AttributeDefinition.h"
#include "geom/Extents3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const char* kSortTag = "#TH";

// Each '-' becomes '0' before the number is read, so "2-1" is read as "201".
double sortNumber(std::string text) {
    std::ranges::replace(text, '-', '0');
    return CKQStr::strgetdouble(text);
}

// The definition of the tag with the greatest y.
const CBlkAttData* topmost(const std::vector<CBlkAttData>& defs, const std::string& tag) {
    const CBlkAttData* found = nullptr;
    for (const CBlkAttData& def : defs)
        if (def.tag == tag && (!found || def.position.y > found->position.y))
            found = &def;
    return found;
}

// A copy of the definition with the text, moved down by the rows before it, added to the page.
void addCell(const CBlkAttData& def, const std::string& text, double down, cad::ObjectId page) {
    // The pointer owns the clone until the cast succeeds, and after release AddToBlock takes it.
    // The source is closed at the end of the inner block, before the copy is changed.
    std::unique_ptr<cad::Entity> copy;
    {
        const cad::ObjectPtr<cad::AttributeDefinition> source(def.id, cad::OpenMode::ForRead);
        if (!source)
            return;
        copy.reset(source->cloneEntity());
    }
    auto* cell = dynamic_cast<cad::AttributeDefinition*>(copy.get());
    if (!cell)
        return;
    copy.release();
    cell->setTextString(text);
    cell->transformBy(geom::Matrix3d::translation({0, -down, 0}));
    CKQBlk::AddToBlock(cell, page, 1);
}

} // namespace

TKCatLayout::TKCatLayout(std::vector<CBlkAttData> defs) : definitions(std::move(defs)) {
    std::vector<double> rowHeights;
    columns.push_back({kRowNumberTag, "序号", {}});
    for (const CBlkAttData& def : definitions) {
        if (def.tag == kRowNumberTag)
            rowHeights.push_back(def.position.y);
        else if (def.tag.starts_with('#'))
            columns.push_back({def.tag, def.prompt, {}});
        else if (def.tag.starts_with('$'))
            variables.push_back({def.tag, def.prompt, {}});
    }
    std::ranges::sort(rowHeights, std::greater<>());
    // With fewer than two row heights, or with no drop between the top two, pitch and rowsPerPage
    // keep their initial values.
    if (rowHeights.size() < 2 || rowHeights[0] - rowHeights[1] <= 0)
        return;
    pitch = rowHeights[0] - rowHeights[1];
    // Worked example: rows at y 100, 92, 84 and 76 give pitch 8, span trunc(24 + 4) = 28 and
    // rowsPerPage 1 + 3 = 4.
    const double span = std::trunc(rowHeights.front() - rowHeights.back() + pitch / 2);
    rowsPerPage = 1 + static_cast<int>(span / pitch);
}

// Rounds up, so 10 rows at 4 per page give 3 pages.
int TKCatLayout::PageCount(std::size_t rows) const {
    return static_cast<int>((rows + static_cast<std::size_t>(rowsPerPage) - 1) /
                            static_cast<std::size_t>(rowsPerPage));
}

std::vector<cad::StringArray> TKCatLayout::OutputRows(const std::vector<TKCatRawRow>& raw) const {
    std::vector<cad::StringArray> rows;
    for (const TKCatRawRow& frame : raw) {
        cad::StringArray& row = rows.emplace_back();
        for (const TKCatColumn& column : columns) {
            if (column.tag == kRowNumberTag) {
                row.push_back({});
                continue;
            }
            const auto att =
                std::ranges::find(frame, column.mapping, &std::pair<std::string, std::string>::first);
            // A column's mapping names the frame attribute to take. When no attribute has that
            // tag, the mapping text itself is written.
            row.push_back(att != frame.end() ? att->second : column.mapping);
        }
    }
    const auto sortColumn = std::ranges::find(columns, std::string(kSortTag), &TKCatColumn::tag);
    const std::size_t by =
        sortColumn != columns.end() ? static_cast<std::size_t>(sortColumn - columns.begin()) : 0;
    // A stable sort on the #TH column; without one it sorts on the still-empty number column,
    // which keeps the frames' order.
    std::ranges::stable_sort(rows, {}, [by](const cad::StringArray& row) { return sortNumber(row[by]); });
    // A mapping of "1" on the number column numbers straight through. Otherwise numbering restarts
    // on each page, so row index 5 at 4 per page gets number 2.
    const bool continuous = columns.front().mapping == "1";
    for (std::size_t k = 0; k < rows.size(); ++k)
        rows[k].front() = std::to_string(continuous ? k + 1 : k % static_cast<std::size_t>(rowsPerPage) + 1);
    return rows;
}

std::vector<TKCatRawRow> ReadCatalogueFrames(const std::string& path) {
    std::vector<TKCatRawRow> rows;
    cad::Database drawing(false);
    if (drawing.readDwgFile(path) != cad::Status::Ok)
        return rows;
    for (const cad::ObjectId entity : CKQBlk::GetAllEnt(drawing.modelSpaceId())) {
        if (CXData::GetXData(entity, kFrameDataTag).empty())
            continue;
        std::vector<CBlkAttData> atts;
        CKQBlkAtt::GetAttText(entity, atts);
        TKCatRawRow& row = rows.emplace_back();
        for (const CBlkAttData& att : atts)
            row.emplace_back(att.tag, att.text);
    }
    return rows;
}

void DrawCatalogue(const TKCatLayout& layout, std::vector<TKCatVariable> variables,
                   const std::vector<cad::StringArray>& rows, const geom::Point3d& start) {
    const int pages = layout.PageCount(rows.size());
    const auto perPage = static_cast<std::size_t>(layout.rowsPerPage);
    double offset = 0;
    for (int p = 0; p < pages; ++p) {
        cad::ObjectId page;
        // A fresh copy of the template is inserted for each page, so the cells go into that page's
        // own definition.
        CKQBlk::InsertDwgFile((CKQPath::PathPrj() + kCatalogueTemplateFile).c_str(), "*U", page, nullptr);
        std::vector<CBlkAttData> defs;
        CKQBlkAtt::GetAllTagPrm(page, defs);
        for (std::size_t c = 0; c < layout.columns.size(); ++c) {
            const CBlkAttData* def = topmost(defs, layout.columns[c].tag);
            // Cell k of page p holds row p * perPage + k and sits k pitches below the topmost
            // definition. A column the template has no definition for is skipped.
            for (std::size_t k = 0; def && k < perPage && p * perPage + k < rows.size(); ++k)
                addCell(*def, rows[p * perPage + k][c], static_cast<double>(k) * layout.pitch, page);
        }
        const cad::ObjectId ref =
            CKQBlk::addBlockRefFromrec(page, start + geom::Vector3d{offset, 0, 0}, 0, {1, 1, 1}, 0, 0, {});
        geom::Extents3d box;
        if (KQT::GetEntExtents(ref, box) == 1)
            offset += box.maxPoint.x - box.minPoint.x;
        cad::StringArray tags;
        cad::StringArray values;
        // The variables were taken by value, so $PAGE and $TOTAL change only this call's copy; the
        // other variables keep the value they were given.
        for (TKCatVariable& variable : variables) {
            if (variable.tag == "$PAGE")
                variable.value = std::to_string(p + 1);
            else if (variable.tag == "$TOTAL")
                variable.value = std::to_string(pages);
            tags.push_back(variable.tag);
            values.push_back(variable.value);
        }
        CKQBlkAtt::SetAttText(ref, tags, values);
    }
}
