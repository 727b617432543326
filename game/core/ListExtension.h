// Random picks and shuffles over the game's shared generator (engine::Random, seeded at
// start-up), so a seeded run draws the same elements.
#pragma once
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace ListExtension {

// Shuffles in place: for i in [0, Count - 1), swaps i with a j drawn from [i, Count).
template <class T>
void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
        const int j = engine::Random::Range(i, count);
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

// An element at a uniformly drawn index; the default value of T when the list is empty.
template <class T>
T GetRandom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The first `count` elements of a shuffled copy; a copy of the whole list in its own order
// (nothing drawn) when count >= Count. The argument is never changed.
template <class T>
std::vector<T> GetRandom(const std::vector<T>& list, int count) {
    std::vector<T> result(list);
    if (count >= static_cast<int>(list.size())) return result;
    Shuffle(result);
    result.resize(static_cast<size_t>(std::max(count, 0)));
    return result;
}

}  // namespace ListExtension
