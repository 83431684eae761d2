// A drawing's summary information: the eight standard properties and named custom properties,
// read and written through the database and kept in its drawing file.

#include "testing/TempFolder.h"

#include "cad/Database.h"
#include "cad/SummaryInfo.h"

#include <gtest/gtest.h>

namespace {

using cad::Database;
using cad::Status;
using cad::SummaryInfo;

// Custom names are unique and compared byte for byte, so "区域" is as valid a name as "Zone". Adding
// a name already present gives DuplicateKey and keeps the first value, and an empty name gives
// InvalidInput.
TEST(SummaryInfoTest, CustomPropertiesAreNamedOnceAndKeepTheirOrder) {
    SummaryInfo info;
    EXPECT_EQ(info.addCustom("Zone", "B"), Status::Ok);
    EXPECT_EQ(info.addCustom("区域", "东"), Status::Ok);
    EXPECT_EQ(info.addCustom("Zone", "C"), Status::DuplicateKey);
    EXPECT_EQ(info.addCustom("", "x"), Status::InvalidInput);
    EXPECT_EQ(info.setCustom("Zone", "C"), Status::Ok);
    EXPECT_EQ(info.setCustom("zone", "D"), Status::KeyNotFound); // names are compared exactly
    std::string value = "kept";
    // A failed lookup leaves the output string untouched, so it still holds "kept" afterwards.
    EXPECT_EQ(info.getCustom("missing", value), Status::KeyNotFound);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(info.getCustom("Zone", value), Status::Ok);
    EXPECT_EQ(value, "C");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The list keeps insertion order, not sorted order. setCustom replaced "B" with "C" in place,
    // so "Zone" is still first and "区域" second.
    EXPECT_EQ(info.customProperties(), (Pairs{{"Zone", "C"}, {"区域", "东"}}));
    EXPECT_EQ(info.removeCustom("Zone"), Status::Ok);
    // A second remove of the same name finds nothing, and the other property keeps its place.
    EXPECT_EQ(info.removeCustom("Zone"), Status::KeyNotFound);
    EXPECT_EQ(info.customProperties(), (Pairs{{"区域", "东"}}));
}

TEST(SummaryInfoTest, TheSummaryIsSavedAndReadBackWithTheDrawing) {
    Database db;
    EXPECT_EQ(db.summaryInfo(), SummaryInfo{}); // a new drawing has an empty summary
    SummaryInfo info;
    info.title = "一层弱电平面";
    info.subject = "subject";
    info.author = "author";
    info.keywords = "a;b";
    info.comments = "line one,\nline two";
    info.lastSavedBy = "saver";
    info.revisionNumber = "7";
    info.hyperlinkBase = "https://example.org/base/";
    ASSERT_EQ(info.addCustom("Project", "P-17"), Status::Ok);
    // An empty value is a valid property and must come back from the file as an empty value.
    ASSERT_EQ(info.addCustom("Empty", ""), Status::Ok);
    db.setSummaryInfo(info);

    testsupport::TempFolder folder;
    ASSERT_EQ(db.saveAs(folder.file("summary.dwg")), Status::Ok);
    Database back(false);
    ASSERT_EQ(back.readDwgFile(folder.file("summary.dwg")), Status::Ok);
    // operator== covers the eight standard fields and the ordered custom list, so this one check
    // covers the whole round trip through the file.
    EXPECT_EQ(back.summaryInfo(), info);
}

} // namespace
