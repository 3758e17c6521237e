#include "ChunksInOrder.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "HelperThread.h"

void BuildInOrder(int count, const std::function<void(int chunk, int worker)>& build,
                  const std::function<void(int chunk, int worker)>& deliver) {
    std::atomic<int> next{0};
    std::mutex lock;
    std::condition_variable turn;
    int delivered = 0;     // the chunks delivered so far
    bool stopped = false;  // a build or a delivery threw
    // Chunks are taken in increasing order, so the one a thread waits for has been
    // taken already, by a thread that waits only for an earlier one: no cycle.
    const auto work = [&](int worker) {
        try {
            for (int k; (k = next.fetch_add(1)) < count;) {
                build(k, worker);
                {
                    std::unique_lock<std::mutex> held(lock);
                    turn.wait(held, [&] { return delivered == k || stopped; });
                    if (stopped) return;
                }
                deliver(k, worker);
                {
                    std::lock_guard<std::mutex> held(lock);
                    ++delivered;
                }
                turn.notify_all();
            }
        } catch (...) {
            {
                std::lock_guard<std::mutex> held(lock);
                stopped = true;
            }
            turn.notify_all();
            throw;
        }
    };
    if (count < 2) {
        work(0);
        return;
    }
    // Should the caller throw, the helper's destructor waits for it to stop.
    HelperThread helper([&] { work(1); });
    work(0);
    helper.Wait();
}
