// Where a frame's real time comes from: a fixed step for headless runs and tests (exactly
// repeatable), or the system's monotonic clock for the window.
#pragma once
#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (the first call returns the nominal frame time).
    virtual double NextFrameSeconds() = 0;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
    double NextFrameSeconds() override { return frame_; }

private:
    double frame_;
};

class SystemClock final : public Clock {
public:
    double NextFrameSeconds() override {
        auto now = std::chrono::steady_clock::now();
        if (!started_) {
            started_ = true;
            last_ = now;
            return 1.0 / 60.0;
        }
        double dt = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return dt;
    }

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
