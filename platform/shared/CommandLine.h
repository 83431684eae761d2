#pragma once
// The host's command line as a transcript: every message the system prints is appended here, byte
// for byte. A listener (the host program) sees each text as it arrives; tests read the transcript
// back and clear it.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace shared {

class CommandLine {
public:
    using Listener = std::function<void(std::string_view text)>;

    static CommandLine& instance();

    // Appends the text unchanged (the system's messages begin with "\n" themselves).
    void print(std::string_view text);
    // Notes work done, the parts one after another: memory running out as it is printed leaves the
    // note short rather than failing the work.
    void printDone(std::initializer_list<std::string_view> parts);
    // Names a file written that the user will open: "\n<what> written to "<path>"." (printDone).
    void printWritten(std::string_view what, std::string_view path);

    const std::string& transcript() const { return m_transcript; }
    // Returns the transcript and clears it.
    std::string takeTranscript();
    void clear() { m_transcript.clear(); }

    // One listener; an empty function removes it.
    void setListener(Listener listener) { m_listener = std::move(listener); }

private:
    CommandLine() = default;
    std::string m_transcript;
    Listener m_listener;
};

} // namespace shared
