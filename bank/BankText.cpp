/*
 * Gives a BankText its own copy of a text, and prints a BankText in quotes as UTF-8.
 */
#include "bank/BankText.h"

#include <algorithm>
#include <ostream>

void BankText::Assign(QStringView text) {
    // Release must come before Forget, which clears owned_ and would keep an owned buffer from
    // being deleted.
    Release();
    Forget();
    // An empty text allocates nothing and stays null, unowned and of size 0.
    if (text.isEmpty()) return;
    char16_t* copy = new char16_t[size_t(text.size())];
    std::copy_n(text.utf16(), text.size(), copy);
    data_ = copy;
    size_ = std::uint32_t(text.size());
    owned_ = true;
}

std::ostream& operator<<(std::ostream& out, const BankText& text) {
    return out << '"' << text.toStdString() << '"';
}
