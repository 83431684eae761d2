// The drawing summary stamp: the product's values in the eight standard properties, the
// application's texts where it supplies them, custom properties left alone, all of it kept through
// a save and an open.

#include "entities/lines/FCSummaryStamp.h"

#include "testing/TempFolder.h"

#include "cad/Database.h"
#include "cad/SummaryInfo.h"

#include <gtest/gtest.h>

namespace {

using cad::Database;
using cad::Status;
using cad::SummaryInfo;

// SetSummaryStampTexts keeps its texts between calls, so they are emptied after each test, and the
// second test then finds none set.
class SummaryStampTest : public ::testing::Test {
protected:
    void TearDown() override { pardel::SetSummaryStampTexts({}); }
};

TEST_F(SummaryStampTest, OverwritesTheStandardPropertiesAndKeepsCustomOnesThroughSaveAndOpen) {
    Database db;
    SummaryInfo earlier;
    earlier.title = "old title";
    earlier.author = "someone";
    earlier.lastSavedBy = "someone";
    ASSERT_EQ(earlier.addCustom("楼层", "3F"), Status::Ok);
    ASSERT_EQ(earlier.addCustom("Project", "P-1"), Status::Ok);
    db.setSummaryInfo(earlier);

    // The three texts go to the revision number, last-saved-by and hyperlink base, and the first
    // also ends the comments' second line.
    pardel::SetSummaryStampTexts({"V6.2", "designer", "https://korva.example"});
    pardel::StampSummaryInfo(&db);
    // A null database is passed with no drawing to stamp; the stamp already made stays as it was.
    pardel::StampSummaryInfo(nullptr);

    testsupport::TempFolder folder;
    ASSERT_EQ(db.saveAs(folder.file("stamped.dwg")), Status::Ok);
    Database back(false);
    ASSERT_EQ(back.readDwgFile(folder.file("stamped.dwg")), Status::Ok);
    const SummaryInfo& info = back.summaryInfo();
    EXPECT_EQ(info.author, "korva");
    EXPECT_EQ(info.comments, "本文件最后用KORVA软件编辑,\n软件版本:V6.2");
    EXPECT_EQ(info.hyperlinkBase, "https://korva.example");
    EXPECT_EQ(info.keywords, "korva");
    EXPECT_EQ(info.subject, "弱电设计");
    EXPECT_EQ(info.title, "korva of ObjectARX");
    EXPECT_EQ(info.revisionNumber, "V6.2");
    EXPECT_EQ(info.lastSavedBy, "designer");
    // Custom properties, non-ASCII names included, come back unchanged after the stamp, the save
    // and the open.
    EXPECT_EQ(info.customProperties(), earlier.customProperties());
}

TEST_F(SummaryStampTest, WithoutTextsFromTheApplicationTheCommentsStillHoldTwoLines) {
    Database db;
    pardel::StampSummaryInfo(&db);
    // With no texts set the version is empty, so the comments' second line ends right after its
    // label.
    EXPECT_EQ(db.summaryInfo().comments, "本文件最后用KORVA软件编辑,\n软件版本:");
    EXPECT_EQ(db.summaryInfo().revisionNumber, "");
    EXPECT_EQ(db.summaryInfo().lastSavedBy, "");
}

} // namespace
