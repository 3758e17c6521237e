/*
 * Chooses "a" or "az" from the number's leading group of thousands, then its leading digit.
 */
#include "bank/Wording.h"

QString ArticleFor(int n) {
    while (n >= 1000) {
        if (n < 2000) return QStringLiteral("az");  // "ezer..."
        n /= 1000;
    }
    if (n == 1) return QStringLiteral("az");  // "egy"
    while (n >= 10) n /= 10;
    return n == 5 ? QStringLiteral("az") : QStringLiteral("a");  // "öt...", otherwise consonants
}
