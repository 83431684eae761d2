// Sections modules add to the script's (dump): they follow the drawing's listing, each heading and
// its lines one step in, in the order added; one heading is added once.

#include "testing/HostTest.h"

#include "hostapp/session/DumpSections.h"
#include "hostapp/session/HostLoop.h"

#include <string>
#include <vector>

namespace {

using cad::DumpSections;
using cad::Status;

using DumpSectionsTest = testsupport::HostTest;

TEST_F(DumpSectionsTest, TheSectionsFollowTheDrawingsListingInTheOrderAdded) {
    // A drawing is needed for (dump) to list anything.
    cad::DocumentManager::instance().newDocument();
    DumpSections& sections = DumpSections::instance();
    // A heading may be added only once, must not be empty and needs a function; each refusal has
    // its own status.
    ASSERT_EQ(sections.add("first",
                           [](const cad::Database&) {
                               return std::vector<std::string>{"a", "b"};
                           }),
              Status::Ok);
    ASSERT_EQ(sections.add("second", [](const cad::Database&) { return std::vector<std::string>{}; }),
              Status::Ok);
    EXPECT_EQ(sections.add("first", [](const cad::Database&) { return std::vector<std::string>{}; }),
              Status::DuplicateKey);
    EXPECT_EQ(sections.add("", [](const cad::Database&) { return std::vector<std::string>{}; }),
              Status::InvalidInput);
    EXPECT_EQ(sections.add("none", nullptr), Status::InvalidInput);

    cad::HostLoop loop;
    ASSERT_EQ(testsupport::runScript(loop, "(dump)\n"), "");
    const std::string transcript = shared::CommandLine::instance().transcript();
    // Headings start at the margin and their lines are indented by two spaces; a section whose
    // function returns no lines prints only its heading.
    const std::string tail = "first\n  a\n  b\nsecond\n[end dump]";
    ASSERT_GE(transcript.size(), tail.size());
    EXPECT_EQ(transcript.substr(transcript.size() - tail.size()), tail);
    // The drawing's own listing comes before the added sections.
    EXPECT_NE(transcript.find("named objects\n"), std::string::npos);

    EXPECT_EQ(sections.remove("first"), Status::Ok);
    // A heading that has already been removed is reported as missing.
    EXPECT_EQ(sections.remove("first"), Status::KeyNotFound);
    EXPECT_EQ(sections.headings(), std::vector<std::string>{"second"});
}

} // namespace
