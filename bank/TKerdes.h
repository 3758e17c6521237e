#pragma once
// The game's question record, as its reader makes it and its selection and painting
// use it.
#include <array>

#include "bank/BankText.h"

// One question. For an ordering question (level 0) the stored order of the answers is
// the correct order and Correct is 0.
struct TKerdes {
    BankText TextLine1;
    BankText TextLine2;
    std::array<BankText, 5> Answers;  // [1..4]
    int Correct = 0;
    bool Asked = false;
};
