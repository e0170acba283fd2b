#pragma once
// Mp3Decoder: MPEG audio files through libmpg123 (Mpg123Library), decoded from the file
// as they are read, 16-bit in the file's own channel count and rate.

#include <memory>
#include <string>

#include "engine/audio/SoundDecoder.h"

typedef struct mpg123_handle_struct mpg123_handle;

namespace vz::detail {

class Mp3Decoder : public SoundDecoder {
 public:
  static std::unique_ptr<SoundDecoder> Open(const std::string& path, std::string& error);
  ~Mp3Decoder() override;

 protected:
  size_t ReadSource(int16_t* out, size_t frames) override;
  bool RewindSource() override;

 private:
  Mp3Decoder() = default;

  mpg123_handle* handle_ = nullptr;
  bool ended_ = false;
};

}  // namespace vz::detail
