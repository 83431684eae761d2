/*
 * Runs a program through fork and execv with its standard output sent into a pipe. The parent
 * drains the pipe to end of file before waiting for the exit status, then splits the text into a
 * key and a value per line.
 */
#include "ChildProcess.h"

#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

std::optional<std::map<std::string, std::string>> runChild(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        // Standard output becomes the pipe's write end; both original ends are then closed.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails; status 127 makes the parent return nothing.
        _exit(127);
    }
    // Without closing its own write end, the parent's read would never see end of file.
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    std::map<std::string, std::string> values;
    std::istringstream lines(output);
    // The key is the first word and the value is the rest of the line after blanks; a repeated key
    // keeps its last value.
    for (std::string key, value; lines >> key && std::getline(lines >> std::ws, value);)
        values[key] = value;
    return values;
}

} // namespace bench
