/*
 * Passes each line to the current sink, or to stderr when none is set. LogCapture installs itself
 * as the sink and forwards to the one it replaced, so captures can nest, but they must end in the
 * reverse order of their creation.
 */
#include "engine/foundation/Log.h"

#include <cstdio>

namespace vz {
namespace {
bool g_verbose = true;

void WriteStderr(LogLevel level, std::string_view text) {
  // Filtering happens only in this writer, so a sink receives Info lines whatever the setting.
  if (level == LogLevel::Info && !g_verbose) return;
  const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
  // A string_view need not end in a null, so the length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
  // Built on first use, so logging works even while other static objects are being constructed.
  static Log::Sink sink;
  return sink;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (auto& sink = CurrentSink()) {
    sink(level, text);
  } else {
    WriteStderr(level, text);
  }
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetVerbose(bool verbose) { g_verbose = verbose; }

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address until its destructor puts the
  // previous sink back.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (previous_) {
      previous_(level, text);
    } else {
      WriteStderr(level, text);
    }
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == level && l.text == text) ++n;
  return n;
}

bool LogCapture::Contains(std::string_view piece) const {
  for (const auto& l : lines_)
    if (l.text.find(piece) != std::string::npos) return true;
  return false;
}

}  // namespace vz
