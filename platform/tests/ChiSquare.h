#pragma once
// For tests of random draws: Pearson's statistic for counts that should all be
// equal, and the upper 0.1 % points of its distribution. The draws' seeds are fixed,
// so a fair draw passes every time and a biased one fails.
#include <vector>

namespace chisquare {

inline double Statistic(const std::vector<int>& counts) {
    double total = 0;
    for (int c : counts) total += c;
    const double expected = total / double(counts.size());
    double chi2 = 0;
    for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
    return chi2;
}

constexpr double kUpper3 = 16.266;   // 3 degrees of freedom: one of four
constexpr double kUpper23 = 49.728;  // 23 degrees of freedom: one of 24 orders

}  // namespace chisquare
