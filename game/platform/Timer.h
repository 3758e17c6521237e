#pragma once
#include <functional>

// The game's 200 ms timer. Enabling a running timer keeps its rhythm.
class Timer {
  public:
    static constexpr int IntervalMs = 200;
    virtual ~Timer() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    std::function<void()> OnTimer;
};
