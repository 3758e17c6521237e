#pragma once
// Facts about the About library itself: its name, version, folder and maker.
#include <QString>

// The library's name without extension, as it names itself in failure records.
inline constexpr char kLibraryName[] = "About";
inline constexpr int kLibraryMajor = 1;
inline constexpr int kLibraryMinor = 0;
inline constexpr int kLibraryRevision = 60;

// The maker's web page and mailbox, shown by the about windows.
QString MakerUrl();
QString MakerMail();
// The warning against unlicensed copying, shown by both about windows.
QString DisclaimerText();

// `folder` with exactly one trailing "/" (a folder that already ends in one, such as the
// root "/", is kept as it is).
QString FolderWithSeparator(const QString& folder);

// The file this library was loaded from (the program's own file when the library's code
// is linked into a program, as in tests).
QString LibraryFilePath();
// Its folder, ending in "/".
QString LibraryFolder();
