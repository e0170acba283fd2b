#pragma once
// The game's log: three levels to stderr, and a sink that tests swap in to read the
// exact lines.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);
  /// While false, lines below Warning are not written to stderr (a capture still sees them).
  static void SetVerbose(bool verbose);
};

/// Collects every line logged while it lives, and still forwards them to the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  /// True when some line of that level equals the text exactly.
  bool Has(LogLevel level, std::string_view text) const;
  /// True when some line of any level contains the piece.
  bool Contains(std::string_view piece) const;
  int Count(LogLevel level, std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
};

}  // namespace vz
