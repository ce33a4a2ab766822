/*
 * Runs programs through the shell and gathers what they leave behind: printed text, exit code and
 * log file.
 */
#include "support/RunCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // Without a pipe the result keeps exit code -1 and no output.
    if (!pipe) return result;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    // Closing waits for the command to end, so the output is read to its end first.
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string BuiltProgram(const std::string& name) {
    return std::string(QUILLO_BINARY_DIR) + "/" + name;
}

std::string GameLog(const std::string& dataDir) {
    std::ifstream in(dataDir + "/quillo.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
