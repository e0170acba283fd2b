/*
 * Walks the chunks of a WAV file once to find the sample format and the data, then streams samples
 * from the file, which stays open, as 16-bit values in host byte order. Opening leaves the file
 * position at the first sample. Reading relies on that position and on at_, the count of frames
 * already handed out, moving together, and rewinding resets both. A failed open returns null with
 * the reason in error, and the destructor of the half-built decoder closes the file.
 */
#include "engine/audio/detail/WavDecoder.h"

#include <SDL_endian.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vz::detail {
namespace {
// The top byte is widened to unsigned before the shift, since a value of 0x80 or more shifted by
// 24 would not fit a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;
}  // namespace

std::unique_ptr<SoundDecoder> WavDecoder::Open(const std::string& path, std::string& error) {
  std::unique_ptr<WavDecoder> d(new WavDecoder);
  d->file_ = std::fopen(path.c_str(), "rb");
  if (!d->file_) {
    error = "cannot open the file";
    return nullptr;
  }
  unsigned char head[12];
  if (std::fread(head, 1, 12, d->file_) != 12) {
    error = "the WAV header is cut short";
    return nullptr;
  }
  int rate = 0, channels = 0, bits = 0;
  bool haveFormat = false;
  for (;;) {
    unsigned char chunk[8];
    // A chunk starts with a four-byte name and a little-endian size. Running out of headers means
    // no data chunk was found, and the message tells whether a format came first.
    if (std::fread(chunk, 1, 8, d->file_) != 8) {
      error = haveFormat ? "the WAV file has no data" : "the WAV file has no format";
      return nullptr;
    }
    uint32_t size = U32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[40] = {};
      // The 16 bytes required here cover every field read below except the extensible tag, which
      // has its own size check.
      if (size < 16 ||
          std::fread(fmt, 1, std::min<size_t>(size, sizeof fmt), d->file_) != std::min<size_t>(size, sizeof fmt)) {
        error = "the WAV format is cut short";
        return nullptr;
      }
      uint16_t tag = U16(fmt);
      // The extensible form names its sample format at bytes 24-25 (the GUID's first two).
      if (tag == kExtensible && size >= 26) tag = U16(fmt + 24);
      channels = U16(fmt + 2);
      rate = static_cast<int>(U32(fmt + 4));
      bits = U16(fmt + 14);
      if (tag != kPcm || (bits != 8 && bits != 16)) {
        error = "only 8- and 16-bit PCM WAV files are played";
        return nullptr;
      }
      haveFormat = true;
      if (size > sizeof fmt && std::fseek(d->file_, static_cast<long>(size - sizeof fmt), SEEK_CUR) != 0) {
        error = "the WAV file is cut short";
        return nullptr;
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the WAV file has no format before its data";
        return nullptr;
      }
      d->dataOffset_ = std::ftell(d->file_);
      d->bytesPerSample_ = bits / 8;
      // This is 0 when the header claims no channels, so the division below is guarded and the
      // sound gets no frames.
      size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(d->bytesPerSample_);
      // A data size past the file's end (a stream cut off while written) plays what is there.
      std::fseek(d->file_, 0, SEEK_END);
      long end = std::ftell(d->file_);
      size_t there = end > d->dataOffset_ ? static_cast<size_t>(end - d->dataOffset_) : 0;
      // With a stated size of 1000 but 602 bytes present, 16-bit stereo gives 602 / 4 = 150
      // frames, and the last 2 bytes are dropped.
      size_t bytes = std::min<size_t>(size, there);
      d->frames_ = frameBytes ? bytes / frameBytes : 0;
      std::fseek(d->file_, d->dataOffset_, SEEK_SET);
      break;
    } else {
      // Chunks are padded to an even size.
      if (std::fseek(d->file_, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
        error = "the WAV file is cut short";
        return nullptr;
      }
    }
  }
  d->Setup(rate, channels, d->frames_, rate);
  return d;
}

WavDecoder::~WavDecoder() {
  if (file_) std::fclose(file_);
}

size_t WavDecoder::ReadSource(int16_t* out, size_t frames) {
  // at_ never passes frames_, so the unsigned subtraction cannot wrap.
  frames = std::min(frames, frames_ - at_);
  if (frames == 0) return 0;
  size_t samples = frames * static_cast<size_t>(Channels());
  size_t got;
  if (bytesPerSample_ == 2) {
    got = std::fread(out, 2, samples, file_);
    for (size_t i = 0; i < got; ++i) out[i] = static_cast<int16_t>(SDL_SwapLE16(static_cast<uint16_t>(out[i])));
  } else {
    // Read into the buffer's back half, then widen from the front: each sample is written
    // at or before where its byte was read.
    auto* bytes = reinterpret_cast<unsigned char*>(out) + samples;
    got = std::fread(bytes, 1, samples, file_);
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < got; ++i) out[i] = static_cast<int16_t>((bytes[i] - 128) * 256);
  }
  // Only whole frames count: 7 stereo samples give 3 frames.
  size_t whole = got / static_cast<size_t>(Channels());
  at_ += whole;
  // The lower count outlasts a rewind, so later passes end at the same place.
  if (got < samples) frames_ = at_;  // the file ended early: nothing more to read
  return whole;
}

bool WavDecoder::RewindSource() {
  at_ = 0;
  return std::fseek(file_, dataOffset_, SEEK_SET) == 0;
}

}  // namespace vz::detail
