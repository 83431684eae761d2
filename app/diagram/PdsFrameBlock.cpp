// One frame block of the cabling diagram, built from its workbook row, and kqpdsup, which builds
// the frames of a drawing's diagram again from a workbook.

#include "app/diagram/CPdsTable.h"

#include "config/CKQPath.h"
#include "entities/trays/facades/FBaseEnt.h"
#include "toolkit/CKQBlk.h"
#include "toolkit/CKQBlkAtt.h"
#include "toolkit/CKQEnt.h"
#include "toolkit/CXData.h"
#include "toolkit/FSsget.h"
#include "toolkit/KQT.h"

#include "hostapp/session/DocumentManager.h"
#include "os/Gbk.h"
#include "os/NumberText.h"
#include "shared/CommandLine.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/FileDialog.h"

#include <map>

namespace {

constexpr const char* kFrameTemplate = "KQPDSBASEBLK";
constexpr const char* kMirroredFrameTemplate = "KQPDSBASEBLKM";
constexpr const char* kTrayGroup = "QJ";
// Where a row's key starts in its group's name and how long it may be, in GBK bytes; cut on
// character boundaries.
constexpr std::size_t kRowKeyStart = 6;
constexpr std::size_t kRowKeyLength = 100;
// The attributes that show a row's number, padded so the numbers line up.
const cad::StringArray kPaddedTags = {"D0", "D1", "D2", "D3", "D4", "D5"};
constexpr std::size_t kPaddedWidth = 3;
constexpr int kDataAttributes = 20;

// Searching resumes after the inserted value, so a value containing the placeholder is not
// replaced again and the loop ends.
void replaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The entities among `ids` whose group is exactly `group`.
cad::ObjectIdArray ofGroup(const cad::ObjectIdArray& ids, const std::string& group) {
    cad::ObjectIdArray found;
    for (const cad::ObjectId id : ids)
        if (CXData::GetXData(id, kPdsGroupTag) == group)
            found.push_back(id);
    return found;
}

// The height halfway up the combined extents of all the given entities.
double middleY(const cad::ObjectIdArray& ids) {
    geom::Extents3d box;
    FBaseEnt::GetEntExtents(ids, box);
    return (box.minPoint.y + box.maxPoint.y) / 2;
}

} // namespace

cad::ObjectId PdsIdfRow::BuildBlock() {
    // The block name is made first. The template is copied from the project's template drawing
    // under that name, the mirrored template for a mirrored frame.
    MakeBlockName();
    const cad::ObjectId record = CKQBlk::InsertBlockFromDwg(
        cad::DocumentManager::instance().workingDatabase(), CKQPath::PathPrj() + kPdsTemplateDrawing,
        mirror ? kMirroredFrameTemplate : kFrameTemplate, blockName, 0);
    // A template that could not be copied gives a null reference, returned before any attribute is
    // set.
    reference = record.isNull() ? cad::ObjectId()
                                : CKQBlk::addBlockRefFromrec(record, position, 0, {1, 1, 1}, 0, 0, {});
    if (reference.isNull())
        return reference;

    cad::StringArray hiddenTags;
    cad::StringArray hiddenGroups;
    cad::StringArray rowKeys;
    std::map<std::string, std::string> texts;
    for (const PdsColumnDef& def : defs) {
        // A definition whose condition fails hides its attribute and, if it names one, its group;
        // it gets no text and no row key.
        if (ConditionFails(def.ifShow)) {
            if (!def.groupName.empty())
                hiddenGroups.push_back(def.groupName);
            hiddenTags.push_back(def.attId);
            continue;
        }
        if (def.groupName.find(kPdsRowGroup) != std::string::npos) {
            // The key is what follows the first 6 GBK bytes of the group name, cut on a character
            // boundary, and keeps at most 100 bytes.
            const std::size_t keyStart = os::gbkTruncate(def.groupName, kRowKeyStart).size();
            rowKeys.push_back(
                os::gbkTruncate(std::string_view(def.groupName).substr(keyStart), kRowKeyLength));
        }
        // The grid column's value is parsed as an integer and written back, so leading zeros drop;
        // for D0 to D5 it is padded to 3 characters, e.g. "5" becomes "  5".
        std::string number = KQT::int2str(os::parseInt(ValueOf(def.gridId)));
        if (KQT::FindInArr(def.attId, kPaddedTags) >= 0 && number.size() < kPaddedWidth)
            number.insert(0, kPaddedWidth - number.size(), ' ');
        // The definition's format becomes the attribute's text, its placeholders filled from the
        // row's values and $NUM from the padded number.
        std::string text = def.format;
        replaceAll(text, "$FLOOR", ValueOf("FLOOR"));
        replaceAll(text, "$IFLOOR", ValueOf("IFLOOR"));
        replaceAll(text, "$IDFNUM", ValueOf(kPdsIdfColumn));
        replaceAll(text, "$NUM", number);
        texts[def.attId] = text;
    }
    CKQBlkAtt::SetAttText(reference, texts);
    CKQBlkAtt::HidTag(reference, hiddenTags);
    HideGroups(record, reference, hiddenGroups);
    SpreadRows(record, reference, rowKeys);

    // One layout entry: "2*" followed by DATA0* through DATA19*.
    std::string dataColumn = "2*";
    for (int i = 0; i < kDataAttributes; ++i)
        dataColumn += "DATA" + std::to_string(i) + "*";
    cad::StringArray layout = {dataColumn};
    CKQBlkAtt::MoveAllTag(reference, layout);

    // The mirror flag and IDF number on the reference let kqpdsup and the diagram find this frame
    // and rebuild it.
    CXData::SetXData(reference, kPdsMirrorTag, mirror);
    CXData::SetXData(reference, kPdsIdfTag, ValueOf(kPdsIdfColumn));
    return reference;
}

void PdsIdfRow::HideGroups(cad::ObjectId record, cad::ObjectId ref, const cad::StringArray& groups) {
    // Hidden groups are looked for among the definition's entities and the reference's own
    // attributes; entities without a group are never hidden.
    cad::ObjectIdArray parts = CKQBlk::GetAllEnt(record);
    const cad::ObjectIdArray attributes = CKQBlkAtt::GetAllAttrib(ref);
    parts.insert(parts.end(), attributes.begin(), attributes.end());
    for (const cad::ObjectId id : parts) {
        const std::string group = CXData::GetXData(id, kPdsGroupTag);
        if (!group.empty() && KQT::FindInArr(group, groups) >= 0)
            CKQEnt::SetShow(id, false);
    }
}

void PdsIdfRow::SpreadRows(cad::ObjectId record, cad::ObjectId ref, const cad::StringArray& keys) {
    const cad::ObjectIdArray parts = CKQBlk::GetAllEnt(record);
    double yMin = 0;
    double yMax = 0;
    // The first entity of group QJ gives the band the rows spread over; without it both ends stay
    // 0 and every row is centred at 0.
    if (const cad::ObjectIdArray tray = ofGroup(parts, kTrayGroup); !tray.empty()) {
        geom::Extents3d box;
        FBaseEnt::GetEntExtents(tray.front(), box);
        yMin = box.minPoint.y;
        yMax = box.maxPoint.y;
    }
    // Rows split the band into equal steps: a band from 0 to 40 with 3 keys gives a step of 10 and
    // row centres at 30, 20 and 10, top row first.
    const double step = (yMax - yMin) / static_cast<double>(keys.size() + 1);
    const cad::ObjectIdArray attributes = CKQBlkAtt::GetAllAttrib(ref);
    for (std::size_t h = 0; h < keys.size(); ++h) {
        const double y = yMax - static_cast<double>(h + 1) * step;
        // Definition entities of the row's group are centred on the row's height in block
        // coordinates.
        if (const cad::ObjectIdArray row = ofGroup(parts, kPdsRowGroup + keys[h]); !row.empty()) {
            const double dy = y - middleY(row);
            for (const cad::ObjectId id : row)
                CKQEnt::move(id, 0, dy);
        }
        cad::ObjectIdArray numbers;
        for (const cad::ObjectId att : attributes)
            if (CKQBlkAtt::GetTagname(att) == "D" + keys[h])
                numbers.push_back(att);
        if (!numbers.empty()) {
            // The reference's attributes stand in drawing coordinates, so the frame's y is added
            // to reach the same height.
            const double dy = y - middleY(numbers) + position.y;
            for (const cad::ObjectId id : numbers)
                CKQEnt::move(id, 0, dy);
        }
    }
}

void CPdsTable::UpdateDiagram() {
    // Frames are the block references that carry an IDF tag; with none the command says so before
    // asking for a workbook.
    cad::ObjectIdArray frames;
    FSsget().GetBLKxss(kPdsIdfTag, frames);
    if (frames.empty()) {
        shared::CommandLine::instance().print("\n没有找到对应的IDF");
        return;
    }
    ui::FileDialog chooser(true, "", "", 0, kPdsWorkbookFilter);
    if (chooser.doModal() != ui::IdOk)
        return;
    // The new path becomes the table's, so StoreWorkbook keeps the newly chosen workbook in the
    // drawing.
    path = chooser.pathName();
    ReadWorkbook();
    for (const cad::ObjectId frame : frames) {
        PdsIdfRow* row = FindRowByIdf(CXData::GetXData(frame, kPdsIdfTag));
        // A frame whose IDF is not in the workbook is left as it is.
        if (!row)
            continue;
        // Each frame is rebuilt where it stood, mirrored or not as its stored flag says.
        row->mirror = CXData::GetXData(frame, kPdsMirrorTag) == "1";
        row->position = CKQBlk::GetBlockpt(frame);
        // The old frame goes only once its replacement stands: a missing template keeps it.
        if (!row->BuildBlock().isNull())
            KQT::DelObj(frame);
    }
    StoreWorkbook();
}
