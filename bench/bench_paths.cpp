// Closest distance along the track path, as every bike asks it in every physics step: its cost
// against a bare scan of all segments of the same path (the floor), and its allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/paths/VertexPath.h"
#include "engine/testing/OvalPath.h"

#include "CountingAllocator.h"

namespace {

using engine::BezierPath;
using engine::Vector3;
using engine::VertexPath;

// A stadium oval of bend radius 35 and straights of 140: about 500 units round, sampled at 0.5
// for ~1,000 vertices.
VertexPath MakeTrack() { return VertexPath(engine::testing::MakeOvalBezier(35, 70), 0.5f); }

// Four riders spread over the track, on and off the centre line.
const Vector3 kBikes[4] = {{36.5f, 0.3f, 10}, {-33, 0.3f, -20}, {20, 0.3f, 95}, {-5, 0.3f, -104}};

// The floor: nearest polyline segment by scanning every one, distance from its start vertex.
float BruteForceDistance(const VertexPath& path, Vector3 p) {
    const auto& pts = path.points();
    const auto& cum = path.cumulativeLengthAtEachVertex();
    const int n = path.NumPoints();
    float best = engine::Mathf::Infinity, distance = 0;
    for (int s = 0; s < n; ++s) {
        const Vector3 a = pts[static_cast<size_t>(s)];
        const Vector3 ab = pts[static_cast<size_t>(s + 1 < n ? s + 1 : 0)] - a;
        const float t = engine::Mathf::Clamp01(Vector3::Dot(p - a, ab) / ab.sqrMagnitude());
        const float d = (a + ab * t - p).sqrMagnitude();
        if (d < best) best = d, distance = cum[static_cast<size_t>(s)] + t * path.spacing();
    }
    return distance;
}

// Nanoseconds per query of `query` over the four bikes, timed over enough rounds to be steady.
template <class F>
double NanosPerQuery(F&& query) {
    constexpr int kRounds = 4000;
    float sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        for (const Vector3& p : kBikes) sink += query(p);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::nano>(stop - start).count() / (kRounds * 4.0);
}

void BM_ClosestDistanceAlongPath(benchmark::State& state) {
    const VertexPath path = MakeTrack();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        for (const Vector3& p : kBikes)
            benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath(p));
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    const double tree =
        NanosPerQuery([&](Vector3 p) { return path.GetClosestDistanceAlongPath(p); });
    const double brute = NanosPerQuery([&](Vector3 p) { return BruteForceDistance(path, p); });
    state.counters["vertices"] = path.NumPoints();
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / (4.0 * static_cast<double>(state.iterations()));
    state.counters["ns_per_query"] = tree;
    state.counters["brute_ns_per_query"] = brute;
    state.counters["ratio_to_brute_force"] = tree / brute;
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ClosestDistanceAlongPath)->MinTime(0.2);

void BM_BruteForceScan(benchmark::State& state) {
    const VertexPath path = MakeTrack();
    for (auto _ : state)
        for (const Vector3& p : kBikes) benchmark::DoNotOptimize(BruteForceDistance(path, p));
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_BruteForceScan)->MinTime(0.2);

void BM_PointAndNormalAtDistance(benchmark::State& state) {
    const VertexPath path = MakeTrack();
    long long allocations = 0;
    float d = 0;
    for (auto _ : state) {
        const long long before = g_allocations.load(std::memory_order_relaxed);
        d += 3.7f;
        benchmark::DoNotOptimize(path.GetPointAtDistance(d) + path.GetNormalAtDistance(d));
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointAndNormalAtDistance)->MinTime(0.1);

}  // namespace

BENCHMARK_MAIN();
