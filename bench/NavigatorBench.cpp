// The navigator against the literal search it must agree with and against plain
// breadth-first searches, on random maps with 30 % walls, corner to corner: the test tools'
// one over the navigator's own map, and one over a flat array of bytes with a border of
// walls, made once before the clock starts (the fastest plain form). Prints the time ratios
// at the end, and the memory the navigator keeps after a search against the map's own.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../tests/unit/pathfinding/GridTools.h"
#include "../tests/unit/pathfinding/ReferenceJps.h"
#include "pathfinding/JumpSearch.h"
#include "pathfinding/NavigatorMP.h"

namespace {

using namespace vz;

constexpr double kWallShare = 0.3;

/// A random map of side n on which the corners are connected (the first such seed).
const JPSGrid& MapOfSide(int n) {
  static std::map<int, JPSGrid> cache;
  auto it = cache.find(n);
  if (it != cache.end()) return it->second;
  for (uint64_t seed = 1;; ++seed) {
    JPSGrid map = gridtools::RandomGrid(n, n, kWallShare, seed);
    if (gridtools::BfsDistance(map, {0, 0}, {n - 1, n - 1}) >= 0) return cache.emplace(n, std::move(map)).first->second;
  }
}

void BM_Navigator(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  JPSGrid map = MapOfSide(n);
  NavigatorMP nav;
  nav.InitMap(map);
  size_t points = 0;
  for (auto _ : state) {
    nav.AddSearchRoutTask(0, 0, n - 1, n - 1, [&](const JPSResult& r) {
      if (!r.bSuc) state.SkipWithError("no route");
      points = r.road.size();
    });
    nav.ExecuteTask();
  }
  state.counters["route_points"] = static_cast<double>(points);
  const double kept = static_cast<double>(nav.SearchBytes()), grid = static_cast<double>(JumpSearch::GridBytes(map));
  state.counters["kept_bytes"] = kept;
  state.counters["grid_bytes"] = grid;
  state.counters["memory_ratio"] = kept / grid;
}

/// The map as one byte a cell (1 open), column after column, with a border of walls so that
/// no step needs a bounds check.
struct FlatMap {
  int stride = 0;
  std::vector<uint8_t> open;
  int Index(int x, int y) const { return (x + 1) * stride + y + 1; }
};

FlatMap Flatten(const JPSGrid& map) {
  FlatMap f;
  size_t height = 0;
  for (const auto& column : map) height = std::max(height, column.size());
  f.stride = static_cast<int>(height) + 2;
  f.open.assign((map.size() + 2) * static_cast<size_t>(f.stride), 0);
  for (size_t x = 0; x < map.size(); ++x)
    for (size_t y = 0; y < map[x].size(); ++y)
      f.open[static_cast<size_t>(f.Index(static_cast<int>(x), static_cast<int>(y)))] = map[x][y] != JPSMap::WALL;
  return f;
}

/// Steps of the shortest four-way path, or -1.
int FlatBfs(const FlatMap& f, JPSV2 from, JPSV2 to, std::vector<int32_t>& dist, std::vector<int32_t>& queue) {
  dist.assign(f.open.size(), -1);
  queue.resize(f.open.size());
  const int start = f.Index(from.x, from.y), finish = f.Index(to.x, to.y);
  const int steps[4] = {-f.stride, f.stride, -1, 1};
  size_t head = 0, tail = 0;
  dist[static_cast<size_t>(start)] = 0;
  queue[tail++] = start;
  while (head < tail) {
    const int p = queue[head++];
    const int d = dist[static_cast<size_t>(p)];
    if (p == finish) return d;
    for (int s : steps) {
      const size_t q = static_cast<size_t>(p + s);
      if (!f.open[q] || dist[q] >= 0) continue;
      dist[q] = d + 1;
      queue[tail++] = static_cast<int32_t>(q);
    }
  }
  return -1;
}

void BM_FlatBfs(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  const FlatMap flat = Flatten(MapOfSide(n));
  std::vector<int32_t> dist, queue;
  for (auto _ : state) {
    int d = FlatBfs(flat, {0, 0}, {n - 1, n - 1}, dist, queue);
    if (d < 0) state.SkipWithError("no route");
    benchmark::DoNotOptimize(d);
  }
}

void BM_Reference(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  JPSGrid map = MapOfSide(n);
  for (auto _ : state) {
    auto route = reference::ReferenceJps(map).Search({0, 0}, {n - 1, n - 1});
    if (!route) state.SkipWithError("no route");
    benchmark::DoNotOptimize(route);
  }
}

void BM_Bfs(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  const JPSGrid& map = MapOfSide(n);
  std::vector<int> scratch;
  for (auto _ : state) {
    int d = gridtools::BfsDistance(map, {0, 0}, {n - 1, n - 1}, &scratch);
    if (d < 0) state.SkipWithError("no route");
    benchmark::DoNotOptimize(d);
  }
}

BENCHMARK(BM_Navigator)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bfs)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatBfs)->Arg(200)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);
// The literal search re-scans and searches its lists linearly: about a quarter of an hour on the
// large map, so by default it is measured on the small one and a mid-size one (to show how
// it grows); VZ_BENCH_SLOW=1 adds the large map.
BENCHMARK(BM_Reference)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Remembers the time per iteration of each run, to print the ratios afterwards.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred) seconds_[BaseName(r.benchmark_name())] = r.GetAdjustedRealTime();
  }
  void PrintRatios() const {
    std::printf("\nratios (time of the other / time of the navigator):\n");
    for (int n : {200, 400, 1000}) {
      std::string nav = "BM_Navigator/" + std::to_string(n);
      auto base = seconds_.find(nav);
      for (const char* other : {"BM_Reference", "BM_Bfs", "BM_FlatBfs"}) {
        std::string name = std::string(other) + "/" + std::to_string(n);
        auto it = seconds_.find(name);
        if (base == seconds_.end() || it == seconds_.end()) continue;
        std::printf("  %-18s %5d x %-5d  %10.2f\n", other + 3, n, n, it->second / base->second);
      }
    }
  }

 private:
  /// "BM_Reference/200/iterations:1" -> "BM_Reference/200".
  static std::string BaseName(std::string name) {
    size_t cut = name.find("/iterations:");
    return cut == std::string::npos ? name : name.substr(0, cut);
  }
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  if (const char* slow = std::getenv("VZ_BENCH_SLOW"); slow && std::string(slow) == "1")
    benchmark::RegisterBenchmark(
        "BM_Reference/1000",
        [](benchmark::State& state) {
          state.SetLabel("literal search");
          const int n = 1000;
          JPSGrid map = MapOfSide(n);
          for (auto _ : state) benchmark::DoNotOptimize(reference::ReferenceJps(map).Search({0, 0}, {n - 1, n - 1}));
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
