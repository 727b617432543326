// Where a frame's real time comes from: a fixed step for headless runs and tests (exactly
// repeatable), or the system's monotonic clock for the window.
#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>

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

// Frames of whole ticks (1/ticksPerSecond s) of another clock's time: what a frame leaves
// over is carried into the next, so no time is lost, and a frame's time is a small whole
// number of ticks that a race replay keeps exactly. A frame shorter than a tick runs no time.
class TickedClock final : public Clock {
public:
    TickedClock(Clock& source, int ticksPerSecond) : source_(source), ticksPerSecond_(ticksPerSecond) {}
    double NextFrameSeconds() override {
        carry_ += source_.NextFrameSeconds();
        const double ticks = std::floor(carry_ * ticksPerSecond_ + 1e-6);
        const double seconds = ticks / ticksPerSecond_;
        carry_ = std::max(0.0, carry_ - seconds);
        return seconds;
    }

private:
    Clock& source_;
    int ticksPerSecond_;
    double carry_ = 0.0;
};

}  // namespace engine
