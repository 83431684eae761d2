#pragma once
// The drawing catalogue of KQTKML: a sheet list drawn as one table block per page, laid out by the
// project's template drawing "tzml.dwg". Its attribute definitions carry the layout by their tags:
// one "#ID" per table row (their spacing gives the row pitch), one "#…" per column in the first
// row, and "$…" page variables ("$PAGE", "$TOTAL" and the dates "$DATA", "$DATE" filled by the
// command, the others typed by the designer).

#include "toolkit/CBlkAttData.h"

#include "cad/Vocabulary.h"
#include "geom/Point3d.h"

#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kCatalogueTemplateFile = "tzml.dwg";
inline constexpr const char* kRowNumberTag = "#ID";

struct TKCatColumn {
    std::string tag;
    // The column's heading: the definition's prompt ("序号" for "#ID").
    std::string name;
    // The tag of the frames' attribute the column shows, or a text shown as it is when no frame has
    // such an attribute; for "#ID" "1" numbers the rows across pages, else page by page.
    std::string mapping;
};

struct TKCatVariable {
    std::string tag;
    std::string prompt;
    std::string value;
};

// One frame's attributes as (tag, text) in the reference's order.
using TKCatRawRow = std::vector<std::pair<std::string, std::string>>;

struct TKCatLayout {
    std::vector<CBlkAttData> definitions;
    std::vector<TKCatColumn> columns;
    std::vector<TKCatVariable> variables;
    int rowsPerPage = 11;
    double pitch = 10;

    // The columns, variables (values empty), rows per page and pitch of the definitions. The "#ID"
    // rows, highest first, give the pitch (first less second) and as many rows as fit from the first
    // to the last, half a pitch given; fewer than two, or a pitch not above 0 (rows at one height or
    // drawn upward), give 11 rows at pitch 10.
    explicit TKCatLayout(std::vector<CBlkAttData> defs);

    int PageCount(std::size_t rows) const;
    // The table: one text per column for every frame, ordered by the number in "#TH" (else the
    // first column; "-" read as "0"; equal numbers keep their order), "#ID" numbered in that order,
    // across pages or restarting on each.
    std::vector<cad::StringArray> OutputRows(const std::vector<TKCatRawRow>& raw) const;
};

// The frames of the drawing file's model space whose frame data begins with a non-empty floor, as
// raw rows; nothing for a file that does not read.
std::vector<TKCatRawRow> ReadCatalogueFrames(const std::string& path);

// Draws the pages side by side from the point: for each page a copy of the template as an anonymous
// block holding the rows' texts, a reference of it whose variables take their values ("$PAGE" and
// "$TOTAL" set per page).
void DrawCatalogue(const TKCatLayout& layout, std::vector<TKCatVariable> variables,
                   const std::vector<cad::StringArray>& rows, const geom::Point3d& start);
