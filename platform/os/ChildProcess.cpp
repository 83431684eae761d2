/*
 * Starts a program from a command line with a pipe on its standard input, writes text to that
 * pipe, and reaps the program. start splits the line into words, spawns the first word as the
 * program with all words as arguments, and keeps only the pipe's write end; writeInput and
 * closeInput work on that end, the destructor closes it, and wait reaps the child once and keeps
 * the status for later calls.
 */
#include "os/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace os {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Writes everything, with SIGPIPE held back for this thread: a child that stopped reading makes the
// write fail with EPIPE instead of ending this process, and the signal it raised is taken away.
bool writeAll(int fd, std::string_view text) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool written = true;
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        // A write interrupted by a signal is simply tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            written = false;
            if (errno == EPIPE) {
                const timespec noWait{};
                // The pending SIGPIPE is taken with a zero timeout, so it is not delivered when
                // the old mask is restored.
                sigtimedwait(&pipeSignal, nullptr, &noWait);
            }
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

} // namespace

// Blanks outside quotes split words; each double quote toggles quoting and is dropped but marks a
// word, so "" gives an empty word and a "b c"d gives the words a and b cd.
std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (isBlank(c) && !quoted) {
            if (inWord)
                words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

std::unique_ptr<ChildProcess> ChildProcess::start(std::string_view commandLine) {
    const std::vector<std::string> words = splitCommandLine(commandLine);
    if (words.empty())
        return nullptr;
    int ends[2];
    // Both ends close on exec; dup2 makes a copy on standard input without that flag, so the child
    // keeps only that and sees end of input once this process closes the write end.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // spawnp looks the program up on PATH when the first word has no slash.
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (error != 0) {
        ::close(ends[1]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(child, ends[1]));
}

ChildProcess::~ChildProcess() {
    closeInput();
}

bool ChildProcess::writeInput(std::string_view text) {
    return m_input >= 0 && writeAll(m_input, text);
}

void ChildProcess::closeInput() {
    if (m_input >= 0)
        ::close(m_input);
    m_input = -1;
}

int ChildProcess::wait() {
    // The status is kept, so the child is never waited for twice.
    if (m_ended)
        return m_exitStatus;
    int status = 0;
    pid_t waited = 0;
    do
        waited = waitpid(m_processId, &status, 0);
    while (waited < 0 && errno == EINTR);
    m_ended = true;
    // -1 when waitpid failed or the child did not exit normally, such as ending by a signal.
    m_exitStatus = waited == m_processId && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m_exitStatus;
}

} // namespace os
