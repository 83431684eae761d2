#include "shared/CommandLine.h"

#include "shared/HostServices.h"

#include <new>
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

void CommandLine::printDone(std::initializer_list<std::string_view> parts) {
    // The work is done by now: memory running out for the note of it must not fail the work, which
    // could not be taken back. The parts go out one by one, so no text is made.
    try {
        for (std::string_view part : parts)
            print(part);
    } catch (const std::bad_alloc&) {
    }
}

void CommandLine::printWritten(std::string_view what, std::string_view path) {
    printDone({"\n", what, " written to \"", path, "\"."});
}

std::string CommandLine::takeTranscript() {
    return std::exchange(m_transcript, {});
}

} // namespace shared
