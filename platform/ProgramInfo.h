// --help and --version, answered as GNU programs answer them, before any window or
// Qt application exists (so they work on a terminal without a display).
//
// The programs take every other argument as a question file name, so only a command
// line that is exactly one of the two options is taken; anything else, "--help" among
// other arguments included, stays the program's as before.
#pragma once

#include <cstdio>

struct ProgramInfo {
    const char* command;  // the name the user types, e.g. "vagyonka"
    const char* package;  // the suite it belongs to
    const char* version;
    const char* help;  // the text after the usage line: what it does, its arguments
};

enum class InfoRequest { None, Help, Version };

InfoRequest RequestedInfo(int argc, const char* const* argv);

// Writes the help or version text to `out`; returns the exit status for the program:
// 0, or 1 when the text could not be written (a closed or full output).
int WriteInfo(InfoRequest request, const ProgramInfo& info, std::FILE* out);
