#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ChunksInOrder.h"

namespace {

// What the two threads did, under a lock of its own.
struct Log {
    std::mutex lock;
    std::vector<int> builtBy;     // per chunk: the worker that built it, or -1
    std::vector<int> deliveredBy; // per chunk: the worker that delivered it
    std::vector<int> order;       // the chunks in the order delivered

    explicit Log(int count) : builtBy(size_t(count), -1), deliveredBy(size_t(count), -1) {}
};

// Builds that take a little while, some more than others, so that the threads
// finish their chunks out of order.
void Busy(int chunk) {
    std::this_thread::sleep_for(std::chrono::microseconds((chunk * 7919) % 5 * 200));
}

}  // namespace

// Catches a chunk delivered twice, skipped, out of order, or by another thread than
// the one that built it (whose own buffer holds it).
TEST(BuildInOrder, DeliversEveryChunkOnceInOrder) {
    for (int count : {0, 1, 2, 3, 17, 64}) {
        Log log(count);
        BuildInOrder(
            count,
            [&](int chunk, int worker) {
                Busy(chunk);
                std::lock_guard<std::mutex> held(log.lock);
                EXPECT_EQ(log.builtBy[size_t(chunk)], -1) << "chunk " << chunk << " built twice";
                log.builtBy[size_t(chunk)] = worker;
            },
            [&](int chunk, int worker) {
                std::lock_guard<std::mutex> held(log.lock);
                log.deliveredBy[size_t(chunk)] = worker;
                log.order.push_back(chunk);
            });
        std::vector<int> expected(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) expected[size_t(k)] = k;
        EXPECT_EQ(log.order, expected) << count << " chunks";
        EXPECT_EQ(log.deliveredBy, log.builtBy) << count << " chunks";
    }
}

// Catches the chunks built one after the other on one thread: the first build
// waits until the other thread has started one of its own.
TEST(BuildInOrder, BuildsOnBothThreadsAtOnce) {
    std::atomic<bool> secondStarted{false};
    bool sawSecond = false;
    BuildInOrder(
        2,
        [&](int chunk, int) {
            if (chunk == 1) {
                secondStarted = true;
                return;
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!secondStarted && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            sawSecond = secondStarted;
        },
        [](int, int) {});
    EXPECT_TRUE(sawSecond);
}

// Catches a failure that leaves the other thread waiting for its turn for ever, or
// that is lost: it reaches the caller, and neither the failed chunk nor any after it
// is delivered.
TEST(BuildInOrder, AFailureStopsTheRestAndReachesTheCaller) {
    struct Case {
        const char* where;
        bool inBuild;
    };
    for (const Case c : {Case{"build", true}, Case{"delivery", false}}) {
        std::mutex lock;
        std::vector<int> order;
        const auto fail = [](int chunk) {
            if (chunk == 5) throw std::runtime_error("chunk 5");
        };
        EXPECT_THROW(BuildInOrder(
                         20,
                         [&](int chunk, int) {
                             Busy(chunk);
                             if (c.inBuild) fail(chunk);
                         },
                         [&](int chunk, int) {
                             if (!c.inBuild) fail(chunk);
                             std::lock_guard<std::mutex> held(lock);
                             order.push_back(chunk);
                         }),
                     std::runtime_error)
            << "a failure in the " << c.where;
        // A failed build stops the chunks before it that wait for their turn; a failed
        // delivery comes after theirs.
        const std::vector<int> before{0, 1, 2, 3, 4};
        if (c.inBuild) {
            ASSERT_LE(order.size(), before.size());
            EXPECT_TRUE(std::equal(order.begin(), order.end(), before.begin()));
        } else {
            EXPECT_EQ(order, before);
        }
    }
}
