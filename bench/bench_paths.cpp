// Closest distance along the track path, as every bike asks it in every physics step: four
// riders moving round the oval, each query at a point never asked before, against a bare scan
// of all segments of the same path at the same points (the floor), with allocations per query.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/CountingAllocator.h"
#include "engine/paths/VertexPath.h"
#include "engine/testing/OvalPath.h"

namespace {

using engine::Vector3;
using engine::VertexPath;

// A stadium oval of bend radius 35 and straights of 140: about 500 units round, sampled at 0.5
// for ~1,000 vertices.
VertexPath MakeTrack() { return VertexPath(engine::testing::MakeOvalBezier(35, 70), 0.5f); }

// Positions of four riders over `steps` physics steps: each at its own speed and lane, weaving
// across the road, so no two queries share a point (the path's small answer memo never hits).
std::vector<Vector3> RiderPositions(const VertexPath& path, int steps) {
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(steps) * 4);
    for (int s = 0; s < steps; ++s) {
        const float t = static_cast<float>(s) * 0.02f;
        for (int r = 0; r < 4; ++r) {
            const float d = 30.0f * static_cast<float>(r) + (17.0f + 0.7f * static_cast<float>(r)) * t;
            const float lane = -2.0f + 1.3f * static_cast<float>(r) + 1.5f * std::sin(0.9f * t + static_cast<float>(r));
            Vector3 p = path.GetPointAtDistance(d) + path.GetNormalAtDistance(d) * lane;
            p.y = 0.3f;
            out.push_back(p);
        }
    }
    return out;
}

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

template <class F>
double NanosPerQuery(const std::vector<Vector3>& points, F&& query) {
    float sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Vector3& p : points) sink += query(p);
    const auto stop = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sink);
    return std::chrono::duration<double, std::nano>(stop - start).count() /
           static_cast<double>(points.size());
}

// One run: the tree query and the brute-force floor over the same fresh points, interleaved in
// blocks so both see the same machine load.
struct Run {
    double query = 0, floor = 0, allocationsPerQuery = 0;
};

Run MeasureOnce(const VertexPath& path, const std::vector<Vector3>& points) {
    Run run;
    constexpr size_t kBlock = 2000;
    double queryNs = 0, floorNs = 0;
    size_t blocks = 0;
    long long allocations = 0;
    for (size_t first = 0; first + kBlock <= points.size(); first += kBlock, ++blocks) {
        const std::vector<Vector3> block(points.begin() + static_cast<long>(first),
                                         points.begin() + static_cast<long>(first + kBlock));
        const long long before = AllocationCount();
        queryNs += NanosPerQuery(block, [&](Vector3 p) { return path.GetClosestDistanceAlongPath(p); });
        allocations += AllocationCount() - before;
        floorNs += NanosPerQuery(block, [&](Vector3 p) { return BruteForceDistance(path, p); });
    }
    run.query = queryNs / static_cast<double>(blocks);
    run.floor = floorNs / static_cast<double>(blocks);
    run.allocationsPerQuery = static_cast<double>(allocations) / static_cast<double>(blocks * kBlock);
    return run;
}

void BM_ClosestDistanceAlongPath_MovingRiders(benchmark::State& state) {
    const VertexPath path = MakeTrack();
    const std::vector<Vector3> points = RiderPositions(path, 50 * 60);  // a minute of racing
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath(points[i]));
        if (++i == points.size()) i = 0;
    }
    state.counters["vertices"] = path.NumPoints();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClosestDistanceAlongPath_MovingRiders)->MinTime(0.2);

void BM_BruteForceScan_MovingRiders(benchmark::State& state) {
    const VertexPath path = MakeTrack();
    const std::vector<Vector3> points = RiderPositions(path, 50 * 60);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BruteForceDistance(path, points[i]));
        if (++i == points.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BruteForceScan_MovingRiders)->MinTime(0.2);

void BM_PointAndNormalAtDistance(benchmark::State& state) {
    const VertexPath path = MakeTrack();
    long long allocations = 0;
    float d = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        d += 3.7f;
        benchmark::DoNotOptimize(path.GetPointAtDistance(d) + path.GetNormalAtDistance(d));
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointAndNormalAtDistance)->MinTime(0.1);

// The judged figures: several runs over the same minute of four riders.
void Report(int runs) {
    const VertexPath path = MakeTrack();
    const std::vector<Vector3> points = RiderPositions(path, 50 * 60);
    bench::Figure query{"closest distance along the path, moving riders (floor: scan of every segment)", "ns/query", bench::Better::Lower};
    bench::Figure allocs{"allocations per closest-distance query", "", bench::Better::Lower};
    for (int r = 0; r < runs; ++r) {
        const Run run = MeasureOnce(path, points);
        query.Add(run.query, run.floor);
        allocs.Add(run.allocationsPerQuery, 0.0);
    }
    query.PrintNoTarget();
    allocs.Print(0.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Report(bench::Runs());
    return 0;
}
