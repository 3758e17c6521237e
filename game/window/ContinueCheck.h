#pragma once
// Whether a question file still holds a whole game, for the installed launcher, which
// goes on with the player's "A.qst" while it does.
#include <QString>

// Reads the file with the game's own reader, without a window, and answers what "Új
// játék" would then do: true when it would start a game and ask a question. The reader's
// messages are written to stderr; a file the game plays despite them (an entry left out,
// say) still holds a game. False for a file that is missing, unreadable or too short.
bool CanContinueWith(const QString& questionFile);
