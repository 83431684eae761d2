// The entity tags: what each writer puts on an entity and what each test reads from it.

#include "VossikFixture.h"

#include "app/core/EntityTags.h"

#include "config/DbBase.h"
#include "toolkit/CXData.h"
#include "toolkit/KQT.h"

#include "cad/entities/Line.h"

#include <functional>
#include <string>

namespace {

using EntityTags = testsupport::VossikHost;

// A 10-unit line in the working drawing, used as a plain entity to tag.
cad::ObjectId addLine() {
    return testsupport::addEntity(*cad::DocumentManager::instance().workingDatabase(),
                                  new cad::Line({0, 0, 0}, {10, 0, 0}));
}

// A configured block record with the given system and block name; its counted name is always "插座".
EntDB configured(const std::string& system, const std::string& block) {
    EntDB record;
    record.BSYJC = system;
    record.BBNAME = block;
    record.BLNAME = "插座";
    return record;
}

TEST_F(EntityTags, AConfiguredBlockIsFoundByItsExactNameAndTaggedWithItsSystemAndRecord) {
    newDrawingWith({});
    DbBase::instance()->blocks.records = {configured("PDS", "101-插座")};
    EntDB record = configured("none", "untouched");
    // A prefix of the configured name does not match, and a miss leaves the caller's record
    // unchanged.
    EXPECT_FALSE(GetBlockConfig("101-插", record));
    EXPECT_EQ(record.BBNAME, "untouched");
    ASSERT_TRUE(GetBlockConfig("101-插座", record));
    // A hit overwrites the record with the configured one.
    EXPECT_EQ(record.BSYJC, "PDS");

    // Placed twice, the same block gets the same tags.
    for (int placed = 0; placed < 2; ++placed) {
        const cad::ObjectId block = addLine();
        ASSERT_TRUE(SetBlockConfigTag(block, record));
        EXPECT_EQ(CXData::GetXData(block, kBlockSystemTag), "PDS");
        const cad::ResBufPtr stored(KQT::ReadXRecord(block, kBlockConfigRecord));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->restype, cad::dxf::kXdAsciiString);
        // One ASCII string of semicolon-separated fields: system, block name, counted name, then
        // empty fields.
        EXPECT_STREQ(stored->resval.rstring, "PDS;101-插座;插座;;;;;;");
        // The record holds a single result buffer, with no further items chained after it.
        EXPECT_EQ(stored->rbnext, nullptr);
    }
}

TEST_F(EntityTags, EachTestReadsTheTagsItNames) {
    newDrawingWith({});
    // Each case pairs a tagger with the answers IsProgramEntity, IsCountFrame, IsTKShow and
    // GetEntType must give. A frame line or a frame-show tag of "0" alone does not make a program
    // entity.
    const struct {
        const char* what;
        std::function<void(cad::ObjectId)> tag;
        bool program, countFrame, shown;
        std::string type;
    } cases[] = {
        {"no tag", [](cad::ObjectId) {}, false, false, false, ""},
        {"a frame line", [](cad::ObjectId id) { CXData::SetXData(id, "KQTKLINE", "W0"); }, false, false,
         false, ""},
        {"a program entity", [](cad::ObjectId id) { CXData::SetXData(id, kProgramTag, "x"); }, true, false,
         false, ""},
        {"a statistics table", [](cad::ObjectId id) { CXData::SetXData(id, kCountGridTag, "1"); }, true,
         false, false, ""},
        {"a drawing frame", [](cad::ObjectId id) { SetTypeTag(id, kDrawingFrameType); }, true, false, false,
         "100"},
        {"a count frame", &MarkCountFrame, true, true, true, ""},
        {"a frame not shown", [](cad::ObjectId id) { CXData::SetXData(id, kFrameShowTag, "0"); }, false,
         false, false, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const cad::ObjectId entity = addLine();
        test.tag(entity);
        EXPECT_EQ(IsProgramEntity(entity), test.program);
        EXPECT_EQ(IsCountFrame(entity), test.countFrame);
        EXPECT_EQ(IsTKShow(entity), test.shown);
        EXPECT_EQ(GetEntType(entity), test.type);
    }
    // MarkCountFrame writes "1" to both the count-frame and the frame-show tags, which is why a
    // count frame also reads as shown.
    const cad::ObjectId frame = addLine();
    MarkCountFrame(frame);
    EXPECT_EQ(CXData::GetXData(frame, kCountFrameTag), "1");
    EXPECT_EQ(CXData::GetXData(frame, kFrameShowTag), "1");
}

} // namespace
