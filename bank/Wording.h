#pragma once
// Hungarian words the messages about files need.
#include <QString>

// "a" or "az" before a number written in digits, as the number is read aloud:
// "az 1.", "az 5.", "az 50.", "a 12.", "az 1000.".
QString ArticleFor(int n);
