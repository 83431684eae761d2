#pragma once
// Programs started as child processes of this one with their standard input on a pipe, as the host
// platform starts a local automation server. The child shares this process's standard output and
// error; what is written to its input reaches it in order, and closing the input tells it that no
// more will come (a program that reads its commands from its input then ends).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The words of a command line as the host platform splits it: blanks separate words, and double
// quotes, which are dropped, keep blanks inside a word ("C:/Program Files/x.exe" -a).
std::vector<std::string> splitCommandLine(std::string_view commandLine);

class ChildProcess {
public:
    // Starts the program named by the command line's first word (searched on the program path when
    // the word holds no '/') with the other words as its arguments; null when it cannot be started.
    static std::unique_ptr<ChildProcess> start(std::string_view commandLine);
    // Closes the input; the child goes on until it ends by itself (see wait).
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes the whole text to the child's input; false when the input is closed or the child no
    // longer reads it.
    bool writeInput(std::string_view text);
    void closeInput();
    // Waits until the child has ended: its exit status, or -1 when it did not exit by itself. Once
    // waited for, the status is kept.
    int wait();
    int processId() const { return m_processId; }

private:
    ChildProcess(int processId, int input) : m_processId(processId), m_input(input) {}

    int m_processId;
    int m_input;
    bool m_ended = false;
    int m_exitStatus = -1;
};

} // namespace os
