// A curve of keys (time, value), linear between keys and flat beyond the first and the last.
// An empty curve evaluates to 0, as the engines that authored such data do; one key gives its
// value everywhere. Keys are kept sorted by time. Evaluate allocates nothing.
//
// Curves are built from data (statistics, skill tables): a key whose time or value is not
// finite is dropped, so the keys always sort; a NaN time evaluates to the first key's value
// and an infinite one to the first or last key's, never reading outside the keys.
#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) {
        for (const Keyframe& k : keys)
            if (Finite(k)) keys_.push_back(k);
        Sort();
    }

    static AnimationCurve Constant(float value) { return AnimationCurve{{0.0f, value}}; }
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
        return AnimationCurve{{timeStart, valueStart}, {timeEnd, valueEnd}};
    }

    void AddKey(float time, float value) {
        if (!Finite({time, value})) return;
        keys_.push_back({time, value});
        Sort();
    }
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    float Evaluate(float time) const {
        if (keys_.empty()) return 0.0f;
        // Written so that NaN fails the first test: every later time lies strictly between
        // the first and last keys, so the search below finds a key on each side.
        if (!(time > keys_.front().time)) return keys_.front().value;
        if (!(time < keys_.back().time)) return keys_.back().value;
        auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                                   [](float t, const Keyframe& k) { return t < k.time; });
        const Keyframe& b = *hi;
        const Keyframe& a = *(hi - 1);
        // In double: keys near the float limits would overflow the differences in float.
        const double span = double(b.time) - a.time;
        return span > 0.0 ? static_cast<float>(a.value + (double(b.value) - a.value) *
                                                              (double(time) - a.time) / span)
                          : b.value;
    }

private:
    static bool Finite(const Keyframe& k) { return std::isfinite(k.time) && std::isfinite(k.value); }
    void Sort() {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    std::vector<Keyframe> keys_;
};
