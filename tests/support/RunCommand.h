#pragma once
#include <string>

// What a program run by a test printed (stdout and stderr together) and its exit code.
struct CommandResult {
    int exitCode = -1;  // -1 when it did not end normally
    std::string output;
};

// Runs a shell command to its end and collects what it printed.
CommandResult RunCommand(const std::string& command);

// The path of a program the build made (quillo, quillo-save).
std::string BuiltProgram(const std::string& name);

// What the game wrote to the log file in its data directory in its last run (information lines
// go there; the terminal shows warnings and errors only).
std::string GameLog(const std::string& dataDir);
