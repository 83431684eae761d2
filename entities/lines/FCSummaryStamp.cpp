/*
 * Holds one process-wide set of stamp texts, replaced whole by SetSummaryStampTexts.
 * StampSummaryInfo reads that set to rewrite a drawing's summary information. Until texts are set,
 * the version, user and hyperlink fields are stamped empty.
 */
#include "entities/lines/FCSummaryStamp.h"

#include "cad/Database.h"
#include "cad/SummaryInfo.h"

namespace pardel {

namespace {

SummaryStampTexts& texts() {
    static SummaryStampTexts stored;
    return stored;
}

} // namespace

void SetSummaryStampTexts(const SummaryStampTexts& values) {
    texts() = values;
}

void StampSummaryInfo(cad::Database* db) {
    if (!db)
        return;
    const SummaryStampTexts& values = texts();
    cad::SummaryInfo info = db->summaryInfo();
    info.author = "korva";
    info.comments = "本文件最后用KORVA软件编辑,\n软件版本:" + values.version;
    info.hyperlinkBase = values.webAddress;
    info.keywords = "korva";
    info.subject = "弱电设计";
    info.title = "korva of ObjectARX";
    info.revisionNumber = values.version;
    info.lastSavedBy = values.user;
    db->setSummaryInfo(info);
}

} // namespace pardel
