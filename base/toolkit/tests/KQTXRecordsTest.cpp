/*
 * Tests KQT::WriteXRecord and KQT::ReadXRecord, which keep a result-buffer chain in an xrecord
 * stored under a key in an object's extension dictionary. Each test starts with an empty
 * command-line transcript. printed() takes what was written since the last call, so each check
 * sees only the messages of the calls just before it. The tests separate failures that print a
 * message from those that only return false or null.
 */
#include "toolkit/KQT.h"

#include "testing/Drawing.h"

#include "cad/Dictionary.h"
#include "cad/ObjectPtr.h"
#include "cad/Xrecord.h"
#include "shared/CommandLine.h"

namespace {

using cad::ObjectId;
using cad::ResBufPtr;

class KQTXRecords : public testsupport::WorkingDrawing {
protected:
    // Clearing the transcript keeps messages written while the drawing was set up from being taken
    // for the test's own.
    KQTXRecords() { shared::CommandLine::instance().clear(); }
    std::string printed() { return shared::CommandLine::instance().takeTranscript(); }
    ObjectId extensionDictionaryOf(ObjectId id) {
        return cad::ObjectPtr<cad::DbObject>(id, cad::OpenMode::ForRead)->extensionDictionary();
    }
};

// Wraps a newly built chain in ResBufPtr, so it is released when the owning scope ends.
ResBufPtr chainOf(std::initializer_list<cad::RbItem> items) {
    return ResBufPtr(cad::buildRbChain(items));
}

TEST_F(KQTXRecords, StoresACopyOfTheChainThatReadsBackUnderItsKey) {
    const ObjectId id = addLine();
    cad::ResBuf* chain = cad::buildRbChain({{1, std::string("配置")}, {40, 12.5}, {70, short(3)}});
    ASSERT_TRUE(KQT::WriteXRecord(chain, id, "APP_KQDATA"));
    // The caller's chain is released right after the write, which shows the record keeps its own
    // copy.
    cad::relRb(chain);
    ResBufPtr read(KQT::ReadXRecord(id, "APP_KQDATA"));
    EXPECT_TRUE(cad::rbChainsEqual(read.get(),
                                   chainOf({{1, std::string("配置")}, {40, 12.5}, {70, short(3)}}).get()));
    EXPECT_EQ(printed(), "");
}

TEST_F(KQTXRecords, WritingAKeyAgainKeepsOneRecordWithTheLatestChain) {
    const ObjectId id = addLine();
    ASSERT_TRUE(KQT::WriteXRecord(chainOf({{1, std::string("first")}}).get(), id, "APP_KQDATA"));
    ASSERT_TRUE(KQT::WriteXRecord(chainOf({{1, std::string("other")}}).get(), id, "OTHER"));
    ASSERT_TRUE(KQT::WriteXRecord(chainOf({{1, std::string("second")}}).get(), id, "APP_KQDATA"));
    cad::ObjectPtr<cad::Dictionary> dictionary(extensionDictionaryOf(id), cad::OpenMode::ForRead);
    // Writing APP_KQDATA a second time replaced its record instead of adding one, so the
    // dictionary holds only the two keys.
    EXPECT_EQ(dictionary->numEntries(), 2);
    // The dictionary is closed before the reads below open it again.
    dictionary.close();
    ResBufPtr read(KQT::ReadXRecord(id, "APP_KQDATA"));
    EXPECT_TRUE(cad::rbChainsEqual(read.get(), chainOf({{1, std::string("second")}}).get()));
    ResBufPtr other(KQT::ReadXRecord(id, "OTHER"));
    EXPECT_TRUE(cad::rbChainsEqual(other.get(), chainOf({{1, std::string("other")}}).get()));
}

TEST_F(KQTXRecords, ReadingFromAnObjectNeverWrittenToGivesNullSilently) {
    const ObjectId id = addLine();
    // An object with no extension dictionary, or a null id, gives null without a message, unlike a
    // missing key in an existing dictionary.
    EXPECT_EQ(KQT::ReadXRecord(id, "APP_KQDATA"), nullptr);
    EXPECT_EQ(KQT::ReadXRecord(ObjectId(), "APP_KQDATA"), nullptr);
    EXPECT_EQ(printed(), "");
}

TEST_F(KQTXRecords, ReadingAMissingKeyNamesIt) {
    const ObjectId id = addLine();
    ASSERT_TRUE(KQT::WriteXRecord(chainOf({{1, std::string("a")}}).get(), id, "OTHER"));
    EXPECT_EQ(KQT::ReadXRecord(id, "APP_KQDATA"), nullptr);
    EXPECT_EQ(printed(), "\nAPP_KQDATA:没有扩展记录!");
}

TEST_F(KQTXRecords, MissingArgumentsAreReportedAndCreateNoDictionary) {
    const ObjectId id = addLine();
    EXPECT_FALSE(KQT::WriteXRecord(nullptr, id, "APP_KQDATA"));
    EXPECT_EQ(printed(), "\n参数为空!");
    EXPECT_FALSE(KQT::WriteXRecord(chainOf({{1, std::string("a")}}).get(), id, nullptr));
    EXPECT_EQ(printed(), "\n参数为空!");
    // Neither rejected call left an extension dictionary on the line.
    EXPECT_TRUE(extensionDictionaryOf(id).isNull());
}

TEST_F(KQTXRecords, AnObjectThatDoesNotOpenForWriteIsNotWrittenButCanBeRead) {
    const ObjectId id = addLine();
    ASSERT_TRUE(KQT::WriteXRecord(chainOf({{1, std::string("a")}}).get(), id, "APP_KQDATA"));
    lockEntitysLayer(id);
    // On a locked layer the write returns false without printing anything.
    EXPECT_FALSE(KQT::WriteXRecord(chainOf({{1, std::string("b")}}).get(), id, "APP_KQDATA"));
    EXPECT_FALSE(KQT::WriteXRecord(chainOf({{1, std::string("b")}}).get(), ObjectId(), "APP_KQDATA"));
    EXPECT_EQ(printed(), "");
    ResBufPtr read(KQT::ReadXRecord(id, "APP_KQDATA"));
    EXPECT_TRUE(cad::rbChainsEqual(read.get(), chainOf({{1, std::string("a")}}).get()));
}

TEST_F(KQTXRecords, FailuresOfTheRecordAreReportedAndLeaveWhatWasMade) {
    const ObjectId id = addLine();
    ASSERT_TRUE(KQT::WriteXRecord(chainOf({{1, std::string("a")}}).get(), id, "APP_KQDATA"));
    {
        cad::ObjectPtr<cad::Dictionary> dictionary(extensionDictionaryOf(id), cad::OpenMode::ForWrite);
        auto* notARecord = new cad::Dictionary;
        ObjectId subId;
        ASSERT_EQ(dictionary->setAt("SUB", notARecord, subId), cad::Status::Ok);
        notARecord->close();
    }
    EXPECT_FALSE(KQT::WriteXRecord(chainOf({{1, std::string("a")}}).get(), id, "SUB"));
    EXPECT_EQ(printed(), "\n写方式打开扩展记录失败");
    EXPECT_EQ(KQT::ReadXRecord(id, "SUB"), nullptr);
    EXPECT_EQ(printed(), "\n读方式打开扩展记录失败");

    // A chain of a single group-85 buffer is refused when set into the new record. The record has
    // already been added by then, so reading "NEW" afterwards finds it empty and prints nothing.
    ResBufPtr refused(cad::newRb(85));
    EXPECT_FALSE(KQT::WriteXRecord(refused.get(), id, "NEW"));
    EXPECT_EQ(printed(), "\nsetFromRbChain() 失败!");
    ResBufPtr left(KQT::ReadXRecord(id, "NEW"));
    EXPECT_EQ(left.get(), nullptr) << "the new record stays, empty";
    EXPECT_EQ(printed(), "");

    // An empty key fails with a message different from the one for a null key.
    EXPECT_FALSE(KQT::WriteXRecord(chainOf({{1, std::string("a")}}).get(), id, ""));
    EXPECT_EQ(printed(), "\n创建新的扩展记录数据失败!");
}

} // namespace
