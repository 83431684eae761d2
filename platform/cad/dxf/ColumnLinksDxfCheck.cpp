#include "cad/dxf/ColumnLinksDxfCheck.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextLinkedColumns.h"

#include <string>
#include <unordered_map>

namespace cad {

namespace {

// The item of the record from `start` that holds the handle at that place of its extended data of
// "ACAD"; the record's opening item where the record has no such item.
DxfItem handleItem(const DxfFiler& filer, std::size_t start, std::size_t handle) {
    bool inApplication = false;
    std::size_t seen = 0;
    for (const DxfItem& item : filer.recordItems(start)) {
        if (item.code == dxf::kRegAppName)
            inApplication = item.value == "ACAD";
        else if (inApplication && item.code == dxf::kXdHandle && seen++ == handle)
            return item;
    }
    return filer.recordItem(start, dxf::kStart);
}

} // namespace

void dropForeignColumnLinks(DxfFiler& filer, const std::vector<ReadColumnText>& texts) {
    // Each column claimed with the line of the text that claimed it first.
    std::unordered_map<ObjectId, int> claimedBy;
    for (const auto& [id, start] : texts) {
        ObjectPtr<MText> text(id, OpenMode::ForWrite);
        if (!text)
            continue;
        const int line = filer.recordItem(start, dxf::kStart).line;
        std::vector<std::size_t> dropped;
        for (const ColumnLink& link : columnLinks(*text)) {
            std::string why = notAColumnOf(*text, link.column);
            if (why.empty()) {
                const auto [claimed, first] = claimedBy.emplace(link.column, line);
                if (first)
                    continue;
                why = "names a column that the text of line " + std::to_string(claimed->second) +
                      " names first";
            }
            dropped.push_back(link.handle);
            filer.setRecord("entity " + text->dxfName());
            filer.warn(handleItem(filer, start, link.handle), why + ": the link is not followed");
        }
        dropColumnLinks(*text, dropped);
    }
}

} // namespace cad
