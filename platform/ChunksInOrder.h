#pragma once
// Work in numbered chunks done on both cores and handed on in order: a file built in
// parts that go to the disk one after the other while the next parts are built.
#include <functional>

// Builds chunks 0..count-1 on the caller's thread and a helper's, each on whichever
// takes it first, and delivers them in their order, one at a time: chunk k's delivery
// starts after chunk k-1's has returned, while the other thread goes on building.
// `worker` (0 or 1) names the thread, for what each keeps for itself: a chunk's build
// and delivery run on the same thread, and the two threads' builds run at once. With
// fewer than two chunks, or no thread to be had, the caller's thread does all. An
// exception from either stops the rest and reaches the caller.
void BuildInOrder(int count, const std::function<void(int chunk, int worker)>& build,
                  const std::function<void(int chunk, int worker)>& deliver);
