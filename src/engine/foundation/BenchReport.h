#pragma once
// BenchReport: what a whole-process benchmark reads of a run (`--bench-report FILE`):
// when the first frame showing the first screen was presented, and the main thread's CPU
// time per frame in named sections of a script (`measure NAME` ... `measure end`).
// Off unless opened; then a frame costs two clock reads.
//
// The file, written when the run ends, holds one "key value..." line each:
//   renderer NAME                       the renderer that drew the frames
//   font PATH                           the first font file opened
//   first-frame-ns T                    CLOCK_MONOTONIC at that present (ns)
//   section NAME FRAMES CPU_MEAN_MS CPU_MEDIAN_MS WALL_MEAN_MS PEAK_RSS_KIB
//                                       (the peak is the process's when the section ended)
//   peak-rss-kib N                      the process's peak resident memory

#include <functional>
#include <string>

namespace vz {

class BenchReport {
 public:
  /// Starts recording; the report goes to `path` when Close runs.
  static void Open(const std::string& path);
  static bool Active();
  /// Frames from the next one on count towards `name`; an empty name ends the section.
  static void SetSection(const std::string& name);
  /// A fact of the run ("renderer", "font"); the first value given for a key stays.
  static void Note(const std::string& key, const std::string& value);
  /// Says whether the first screen is shown; without one the first present counts.
  static void SetFirstScreenProbe(std::function<bool()> shown);

  /// Around each frame, the present included.
  static void FrameBegin();
  static void FrameEnd(bool presented);
  /// Right after a present: the first one showing the first screen is the start-up
  /// figure, whatever the frame does after it (a frame that says nothing counts at its end).
  static void Presented();

  /// Writes the report (when open) and stops recording; false when it could not be written.
  static bool Close();
};

}  // namespace vz
