#include "testing/HostTest.h"

#include <string>
#include <vector>

namespace {

using shared::CommandLine;
using testsupport::HostTest;

using CommandLineTest = HostTest;

TEST_F(CommandLineTest, KeepsTextsByteForByteAndHandsThemToTheListener) {
    std::vector<std::string> heard;
    CommandLine::instance().setListener([&](std::string_view text) { heard.emplace_back(text); });
    CommandLine::instance().print("\n第一点:");
    CommandLine::instance().print("\nsecond");

    EXPECT_EQ(CommandLine::instance().transcript(), "\n第一点:\nsecond");
    EXPECT_EQ(heard, (std::vector<std::string>{"\n第一点:", "\nsecond"}));
}

TEST_F(CommandLineTest, TakingTheTranscriptClearsIt) {
    CommandLine::instance().print("\nabc");
    EXPECT_EQ(CommandLine::instance().takeTranscript(), "\nabc");
    EXPECT_EQ(CommandLine::instance().transcript(), "");
}

} // namespace
