#include "shared/CommandLine.h"

#include "shared/HostServices.h"

#include <utility>

namespace shared {

CommandLine& CommandLine::instance() {
    static CommandLine commandLine;
    return commandLine;
}

namespace {

[[maybe_unused]] const bool kRegistered = registerHostService({
    .name = "command line",
    .order = 60,
    .reset =
        [] {
            CommandLine::instance().setListener({});
            CommandLine::instance().clear();
        },
    .snapshot = noSnapshot,
});

} // namespace

void CommandLine::print(std::string_view text) {
    m_transcript.append(text);
    if (m_listener)
        m_listener(text);
}

void CommandLine::printWritten(std::string_view what, std::string_view path) {
    print("\n" + std::string(what) + " written to \"" + std::string(path) + "\".");
}

std::string CommandLine::takeTranscript() {
    return std::exchange(m_transcript, {});
}

} // namespace shared
