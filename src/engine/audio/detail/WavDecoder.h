#pragma once
// WavDecoder: PCM WAV files (8 or 16 bits), read from the file as they are wanted.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/SoundDecoder.h"

namespace vz::detail {

class WavDecoder : public SoundDecoder {
 public:
  static std::unique_ptr<SoundDecoder> Open(const std::string& path, std::string& error);
  ~WavDecoder() override;

 protected:
  size_t ReadSource(int16_t* out, size_t frames) override;
  bool RewindSource() override;

 private:
  WavDecoder() = default;

  std::FILE* file_ = nullptr;
  long dataOffset_ = 0;
  size_t frames_ = 0;
  size_t at_ = 0;
  int bytesPerSample_ = 0;
};

}  // namespace vz::detail
