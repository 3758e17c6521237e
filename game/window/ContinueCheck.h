#pragma once
// Whether a question file still holds a whole game, for the installed launcher, which
// goes on with the player's "A.qst" while it does.
#include <QString>

// Reads the file with the game's own reader, without a window, and judges it by the check
// the menu makes before "Új játék". False for a file that is missing, unreadable or
// reported as faulty.
bool CanContinueWith(const QString& questionFile);
