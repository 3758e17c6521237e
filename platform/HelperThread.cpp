#include "HelperThread.h"

#include <system_error>

HelperThread::HelperThread(std::function<void()> work) : work_(std::move(work)) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: Wait does the work.
    }
}

HelperThread::~HelperThread() {
    try {
        Wait();
    } catch (...) {
    }
}

void HelperThread::Run() noexcept {
    try {
        work_();
    } catch (...) {
        failure_ = std::current_exception();
    }
}

void HelperThread::Wait() {
    if (waited_) return;
    waited_ = true;
    // Joining makes what the thread wrote visible to this one.
    if (thread_.joinable())
        thread_.join();
    else
        Run();
    if (failure_) std::rethrow_exception(failure_);
}
