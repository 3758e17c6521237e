#pragma once
// Work handed to the second core: it runs on a thread of its own from the start when
// one can be had, or else on the caller's thread when the caller waits for it. An
// exception it throws reaches the caller from Wait.
#include <exception>
#include <functional>
#include <thread>

class HelperThread {
  public:
    explicit HelperThread(std::function<void()> work);
    // Waits, so that nothing the work uses goes away under it; an exception it threw
    // is dropped here.
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Returns once the work is done, rethrowing what it threw.
    void Wait();

  private:
    void Run() noexcept;

    std::function<void()> work_;
    std::thread thread_;
    std::exception_ptr failure_;
    bool waited_ = false;
};
