/*
 * Answers a `--help` or `--version` command line with the program's name, package, version and
 * help text. RequestedInfo picks the request from the arguments, and WriteInfo prints it and turns
 * any output failure into the exit status.
 */
#include "platform/ProgramInfo.h"

#include <cstring>

InfoRequest RequestedInfo(int argc, const char* const* argv) {
    // Only exactly one argument, and a non-null one, can be a request.
    if (argc != 2 || argv[1] == nullptr) return InfoRequest::None;
    if (std::strcmp(argv[1], "--help") == 0) return InfoRequest::Help;
    if (std::strcmp(argv[1], "--version") == 0) return InfoRequest::Version;
    return InfoRequest::None;
}

// None prints nothing and returns 0 at once, without flushing.
int WriteInfo(InfoRequest request, const ProgramInfo& info, std::FILE* out) {
    int written = 0;
    switch (request) {
        case InfoRequest::None:
            return 0;
        case InfoRequest::Help:
            // The command name fills both the usage line and the manual reference.
            written = std::fprintf(out,
                                   "Használat: %s [KÉRDÉSFÁJL]\n"
                                   "%s\n"
                                   "      --help     kiírja ezt a súgót, és kilép\n"
                                   "      --version  kiírja a program változatát, és kilép\n"
                                   "\n"
                                   "Részletesen: man %s\n"
                                   "Hibabejelentés: Zorvik <info@zorvik.example>\n",
                                   info.command, info.help, info.command);
            break;
        case InfoRequest::Version:
            written = std::fprintf(out,
                                   "%s (%s) %s\n"
                                   "Copyright (C) 2026 Zorvik\n"
                                   "Ingyenes program a Zorvik általános licencszerződése "
                                   "szerint;\n"
                                   "SEMMILYEN GARANCIA nincs rá.\n",
                                   info.command, info.package, info.version);
            break;
    }
    // A full disk or a closed pipe must show in the exit status, as GNU programs do.
    if (written < 0 || std::fflush(out) != 0 || std::ferror(out)) return 1;
    return 0;
}
