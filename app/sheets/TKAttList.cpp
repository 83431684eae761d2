/*
 * Loads a frame's attribute rows either from a block definition with the stored defaults or from a
 * placed reference with its own texts. It also writes the rows onto a reference and stores them as
 * the new defaults. Rows follow the definition's tag order, and the tag is the key both for
 * reference attributes and for stored records.
 */
#include "app/sheets/TKAttList.h"

#include "config/DbBase.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* kScaleTag = "BL";

std::vector<TKAttRow> definitionRows(cad::ObjectId record) {
    cad::StringArray tags;
    cad::StringArray prompts;
    CKQBlkAtt::GetAllTagPrm(record, tags, prompts);
    std::vector<TKAttRow> rows;
    for (std::size_t k = 0; k < tags.size(); ++k)
        rows.push_back({tags[k], k < prompts.size() ? prompts[k] : std::string(), {}});
    return rows;
}

} // namespace

bool TKAttList::LoadFromBlock(const std::string& blockName) {
    cad::ObjectId record;
    if (!CKQBlk::GetRecid(blockName, record))
        return false;
    DbBase& store = *DbBase::instance();
    rows.clear();
    for (TKAttRow& row : definitionRows(record)) {
        // BL is left out because the frame's scale supplies that text.
        if (row.tag == kScaleTag)
            continue;
        row.value = store.GetTkAttVal(row.tag);
        rows.push_back(std::move(row));
    }
    frameType = store.frameAttributes.frameText;
    scale = store.frameAttributes.scaleText;
    return true;
}

bool TKAttList::ReadFromRef(cad::ObjectId ref) {
    // The rows are cleared first, so a failed read leaves the list empty.
    rows.clear();
    const cad::ObjectId record = CKQBlk::GetBlkRecId(ref);
    if (record.isNull())
        return false;
    std::map<std::string, std::string> texts;
    CKQBlkAtt::GetAttText(ref, texts);
    rows = definitionRows(record);
    for (TKAttRow& row : rows)
        row.value = texts[row.tag];
    return true;
}

void TKAttList::WriteToRef(cad::ObjectId ref) const {
    std::map<std::string, std::string> values;
    for (const TKAttRow& row : rows)
        values[row.tag] = row.value;
    CKQBlkAtt::SetAttText(ref, values);
}

void TKAttList::SaveDefaults() const {
    KQtkattarr& defaults = DbBase::instance()->frameAttributes;
    defaults.frameText = frameType;
    defaults.scaleText = scale;
    for (const TKAttRow& row : rows) {
        const auto stored = std::ranges::find(defaults.records, row.tag, &KQtkatt::name);
        if (stored != defaults.records.end()) {
            stored->value = row.value;
            continue;
        }
        KQtkatt& added = defaults.records.emplace_back();
        added.name = row.tag;
        added.value = row.value;
    }
    // The records are turned back into text before the file is written.
    defaults.class2str();
    defaults.WriteFile();
}
