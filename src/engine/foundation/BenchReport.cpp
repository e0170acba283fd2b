/*
 * Keeps one process-wide record of a run's frame times and writes it out as text when closed.
 * FrameBegin stores the start times, and FrameEnd turns them into CPU and wall time for whichever
 * section is current at that moment. Presented and FrameEnd can both set the first-frame time, and
 * the earlier one to succeed wins. CPU time is that of the calling thread, so both ends of a frame
 * must be called on the same one.
 */
#include "engine/foundation/BenchReport.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace vz {
namespace {

struct Section {
  // One value per frame is kept because the median needs them all; wall time is reported only as a
  // mean, so a sum is enough.
  std::vector<double> cpuMs;
  double wallMs = 0;
  long peakRssKib = 0;  ///< the process's peak when the section last ended
};

long PeakRssKib() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

struct State {
  bool active = false;
  std::string path;
  std::string section;
  std::vector<std::string> order;  ///< sections in the order they began
  std::map<std::string, Section> sections;
  std::vector<std::pair<std::string, std::string>> notes;
  // -1 means that no frame has counted as the first yet.
  int64_t firstFrameNs = -1;
  int64_t frameCpuNs = 0, frameWallNs = 0;
};

State& S() {
  static State s;
  return s;
}

// Set by the game at start-up, whenever the report is opened.
std::function<bool()>& FirstScreen() {
  // Held outside State, so a probe set before Open survives the reset there.
  static std::function<bool()> probe;
  return probe;
}

int64_t Now(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Takes a copy, so sorting leaves the caller's frame order alone. An even count averages the
// middle two: 1, 2, 3, 4 gives 2.5.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace

void BenchReport::Open(const std::string& path) {
  S() = State{};
  S().active = true;
  S().path = path;
}

bool BenchReport::Active() { return S().active; }

void BenchReport::SetSection(const std::string& name) {
  State& s = S();
  if (!s.active) return;
  if (!s.section.empty()) s.sections[s.section].peakRssKib = PeakRssKib();
  s.section = name;
  // A name used again adds to its earlier frames and keeps its first place in the report.
  if (!name.empty() && !s.sections.count(name)) {
    s.sections[name];
    s.order.push_back(name);
  }
}

void BenchReport::Note(const std::string& key, const std::string& value) {
  State& s = S();
  if (!s.active) return;
  for (auto& [k, v] : s.notes)
    if (k == key) return;
  s.notes.emplace_back(key, value);
}

void BenchReport::SetFirstScreenProbe(std::function<bool()> shown) { FirstScreen() = std::move(shown); }

void BenchReport::FrameBegin() {
  State& s = S();
  if (!s.active) return;
  s.frameCpuNs = Now(CLOCK_THREAD_CPUTIME_ID);
  s.frameWallNs = Now(CLOCK_MONOTONIC);
}

void BenchReport::Presented() {
  State& s = S();
  if (!s.active) return;
  // Once the time is set, the probe is no longer called.
  if (s.firstFrameNs < 0 && (!FirstScreen() || FirstScreen()())) s.firstFrameNs = Now(CLOCK_MONOTONIC);
}

void BenchReport::FrameEnd(bool presented) {
  State& s = S();
  if (!s.active) return;
  int64_t cpu = Now(CLOCK_THREAD_CPUTIME_ID) - s.frameCpuNs;
  int64_t now = Now(CLOCK_MONOTONIC);
  if (presented && s.firstFrameNs < 0 && (!FirstScreen() || FirstScreen()())) s.firstFrameNs = now;
  // A frame outside any section can still set the first-frame time above, but its cost is not
  // recorded.
  if (s.section.empty()) return;
  Section& sec = s.sections[s.section];
  sec.cpuMs.push_back(static_cast<double>(cpu) / 1e6);
  sec.wallMs += static_cast<double>(now - s.frameWallNs) / 1e6;
}

bool BenchReport::Close() {
  State& s = S();
  if (!s.active) return true;
  // Cleared before the file is opened, so recording stops even when that fails.
  s.active = false;
  // A section still running at the end gets its peak here, as no later SetSection will store it.
  if (!s.section.empty()) s.sections[s.section].peakRssKib = PeakRssKib();
  std::FILE* f = std::fopen(s.path.c_str(), "w");
  if (!f) return false;
  for (auto& [k, v] : s.notes) std::fprintf(f, "%s %s\n", k.c_str(), v.c_str());
  if (s.firstFrameNs >= 0) std::fprintf(f, "first-frame-ns %lld\n", static_cast<long long>(s.firstFrameNs));
  for (const std::string& name : s.order) {
    const Section& sec = s.sections[name];
    size_t n = sec.cpuMs.size();
    double sum = 0;
    for (double c : sec.cpuMs) sum += c;
    std::fprintf(f, "section %s %zu %.4f %.4f %.4f %ld\n", name.c_str(), n, n ? sum / n : 0.0, Median(sec.cpuMs),
                 n ? sec.wallMs / n : 0.0, sec.peakRssKib);
  }
  std::fprintf(f, "peak-rss-kib %ld\n", PeakRssKib());
  // Closing writes out what is still buffered, so a failure here also counts as a failed report.
  bool ok = std::fclose(f) == 0;
  s = State{};
  return ok;
}

}  // namespace vz
