/*
 * Moves a record's text items between an object's extended data and their members in two layouts:
 * tagged, one group per item under its own application, and listed, one application's texts in
 * item order. Readers hand each item's set the text found; writers take each item's text.
 */
#include "toolkit/RecordXData.h"

#include "toolkit/CXData.h"
#include "toolkit/XDataGroup.h"

#include <optional>

namespace trelmo::xdata {

void readTagged(cad::ObjectId id, const std::vector<TextItem>& items) {
    const cad::ResBufPtr groups = allGroups(id);
    bool previousFound = false;
    for (const TextItem& text : items) {
        if (!text.item.tag)
            continue;
        std::optional<std::string> found;
        // A withPrevious item is looked up only when the tagged item just before it found its
        // text; otherwise it reads as missing, an empty text.
        if (!text.item.withPrevious || previousFound)
            found = firstText(groups.get(), text.item.tag);
        previousFound = found.has_value();
        text.set(found.value_or(""));
    }
}

cad::Status writeTagged(cad::ObjectId id, const std::vector<TextItem>& items) {
    cad::Status result = cad::Status::Ok;
    for (const TextItem& text : items) {
        if (!text.item.tag)
            continue;
        const std::string value = text.text();
        // A cleared mark is not written, so the object's group keeps what it had.
        if (text.item.mark && value == "0")
            continue;
        const cad::Status status = CXData::SetXData(id, text.item.tag, value);
        // Only the first failure is kept; the later groups are still written.
        if (result == cad::Status::Ok)
            result = status;
    }
    return result;
}

bool readListed(cad::ObjectId id, const std::string& app, const std::vector<TextItem>& items) {
    cad::StringArray texts;
    CXData::GetXData(id, app, texts);
    if (texts.size() != items.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].set(texts[i]);
    return true;
}

cad::Status writeListed(cad::ObjectId id, const std::string& app, const std::vector<TextItem>& items) {
    cad::StringArray texts;
    for (const TextItem& text : items)
        texts.push_back(text.text());
    return CXData::SetXData(id, app, texts);
}

} // namespace trelmo::xdata
