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

void CommandLine::printWritten(std::string_view what, std::string_view path) {
    // The file is written whole by now: memory running out for the note of it must not fail the
    // work, whose file would stay behind a failure. The parts go out one by one, so no text is made.
    try {
        for (std::string_view part : {std::string_view("\n"), what, std::string_view(" written to \""), path,
                                      std::string_view("\".")})
            print(part);
    } catch (const std::bad_alloc&) {
    }
}

std::string CommandLine::takeTranscript() {
    return std::exchange(m_transcript, {});
}

} // namespace shared
