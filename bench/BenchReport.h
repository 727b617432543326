// The judged figures of the benchmarks: each measured over several runs with its floor
// measured in the same run, printed as one "figure:" line with the median, the spread, the
// floor and whether the target held in every run. scripts/run-bench gathers these lines into
// the summary at the end of `make bench`.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

enum class Better { Lower, Higher };

// Runs per figure: SPEEDWAY_BENCH_RUNS, else 5.
inline int Runs() {
    const char* env = std::getenv("SPEEDWAY_BENCH_RUNS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 5;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A target either in the figure's unit or as a multiple of the floor of the same run.
struct Target {
    double value = 0;
    bool timesFloor = false;
};

struct Figure {
    std::string name;
    std::string unit;
    Better better = Better::Lower;
    std::vector<double> values, floors;  // one each per run; a floor of 0 means none

    void Add(double value, double floor = 0) {
        values.push_back(value);
        floors.push_back(floor);
    }

    bool MetIn(size_t run, Target t) const {
        const double limit = t.timesFloor ? t.value * floors[run] : t.value;
        return better == Better::Lower ? values[run] <= limit : values[run] >= limit;
    }

    void Print(Target t) const { PrintLine(&t); }
    void Print(double target) const {
        const Target t{target, false};
        PrintLine(&t);
    }
    void PrintNoTarget() const { PrintLine(nullptr); }

private:
    static std::string Num(double v) {
        char buf[32];
        const double a = v < 0 ? -v : v;
        std::snprintf(buf, sizeof buf, a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : a >= 1 ? "%.2f" : "%.3g", v);
        return buf;
    }

    void PrintLine(const Target* t) const {
        if (values.empty()) return;
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        const std::string u = unit.empty() ? "" : " " + unit;
        std::string line = "figure: " + name + ": " + Num(Median(values)) + u + " (" +
                           std::to_string(values.size()) + " runs " + Num(*lo) + "–" + Num(*hi) + ")";
        const bool hasFloor = std::any_of(floors.begin(), floors.end(), [](double f) { return f != 0; });
        if (hasFloor) {
            line += " | floor " + Num(Median(floors)) + u;
            if (Median(floors) != 0) line += ", " + Num(Median(values) / Median(floors)) + " x floor";
        }
        if (t) {
            size_t met = 0;
            for (size_t i = 0; i < values.size(); ++i) met += MetIn(i, *t) ? 1 : 0;
            line += std::string(" | target ") + (better == Better::Lower ? "<= " : ">= ") + Num(t->value) +
                    (t->timesFloor ? " x floor" : u) + ": " +
                    (met == values.size() ? "met" : "MISSED") + " (met in " + std::to_string(met) + "/" +
                    std::to_string(values.size()) + " runs)";
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
};

}  // namespace bench
