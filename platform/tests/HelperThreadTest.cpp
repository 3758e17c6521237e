// Work on the second core: done once, done before Wait returns, failures handed back.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "HelperThread.h"

// Catches Wait returning before the work is done, or the work done twice.
TEST(HelperThread, WaitReturnsOnceTheWorkIsDoneOnce) {
    std::atomic<int> runs{0};
    int result = 0;
    HelperThread helper([&] {
        for (int i = 1; i <= 100000; ++i) result += i % 7;
        ++runs;
    });
    helper.Wait();
    EXPECT_EQ(runs.load(), 1);
    int expected = 0;
    for (int i = 1; i <= 100000; ++i) expected += i % 7;
    EXPECT_EQ(result, expected);
    helper.Wait();  // a second wait does nothing more
    EXPECT_EQ(runs.load(), 1);
}

// Catches an exception in the work ending the program instead of reaching the caller.
TEST(HelperThread, AFailureReachesTheCaller) {
    HelperThread helper([] { throw std::runtime_error("nincs hely"); });
    EXPECT_THROW(helper.Wait(), std::runtime_error);
}

// Catches the destructor leaving the work running with what it uses gone, or letting
// its failure escape.
TEST(HelperThread, TheDestructorWaits) {
    int done = 0;
    {
        HelperThread helper([&] { done = 1; });
    }
    EXPECT_EQ(done, 1);
    EXPECT_NO_THROW({ HelperThread failing([] { throw std::runtime_error("x"); }); });
}
