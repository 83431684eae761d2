#include "shared/CommandLine.h"

#include <utility>

namespace cad {

CommandLine& CommandLine::instance() {
    static CommandLine commandLine;
    return commandLine;
}

void CommandLine::print(std::string_view text) {
    m_transcript.append(text);
    if (m_listener)
        m_listener(text);
}

std::string CommandLine::takeTranscript() {
    return std::exchange(m_transcript, {});
}

} // namespace cad
