#pragma once
// Mpg123Library: the MP3 decoder, opened when the audio output is first needed rather than
// at process start, so the first frame does not wait for it. Its functions are bound by
// name. Without the library the game stays silent, with one error in the log.

#include <mpg123.h>

namespace vz {

struct Mpg123Library {
  int (*Init)() = nullptr;
  mpg123_handle* (*New)(const char* decoder, int* error) = nullptr;
  void (*Delete)(mpg123_handle* handle) = nullptr;
  int (*Param)(mpg123_handle* handle, enum mpg123_parms type, long value, double fvalue) = nullptr;
  int (*FormatNone)(mpg123_handle* handle) = nullptr;
  int (*Format)(mpg123_handle* handle, long rate, int channels, int encodings) = nullptr;
  void (*Rates)(const long** list, size_t* count) = nullptr;
  int (*Open)(mpg123_handle* handle, const char* path) = nullptr;
  int (*Close)(mpg123_handle* handle) = nullptr;
  int (*GetFormat)(mpg123_handle* handle, long* rate, int* channels, int* encoding) = nullptr;
  int (*Scan)(mpg123_handle* handle) = nullptr;
  off_t (*Length)(mpg123_handle* handle) = nullptr;
  off_t (*Seek)(mpg123_handle* handle, off_t offset, int whence) = nullptr;
  int (*Read)(mpg123_handle* handle, void* out, size_t size, size_t* done) = nullptr;
  const char* (*StrError)(mpg123_handle* handle) = nullptr;
  const char* (*PlainStrError)(int error) = nullptr;

  /// The library's file name, as the package installs it.
  static constexpr const char* kFile = "libmpg123.so.0";
  /// Opens the library on the first call; null when it cannot be had (said once).
  static const Mpg123Library* Get();
  /// Whether Get has opened the library already.
  static bool Opened();
  /// Opens `file` instead (a test's missing library); only before the first Get.
  static void UseFileForTests(const char* file);
};

}  // namespace vz
