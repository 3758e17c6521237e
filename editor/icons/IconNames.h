#pragma once
// The names of the editor's pictures, shared by the generator and the program.
#include <QString>
#include <array>

namespace icons {

// The image list's keys, in its order.
inline constexpr std::array<const char*, 16> Keys = {
    "unknown", "new",    "add",   "edit", "open",     "save",  "saveas", "setlevel",
    "remove",  "about2", "about", "exit", "savehere", "check", "import", "export"};

inline constexpr std::array<int, 4> ProgramIconSizes = {16, 32, 48, 256};

inline QString ProgramIconFile(int size) {
    return QStringLiteral("quizwright-%1.png").arg(size);
}

}  // namespace icons
