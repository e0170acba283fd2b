#include "engine/audio/detail/Mp3Decoder.h"

#include "engine/audio/Mpg123Library.h"

namespace vz::detail {

std::unique_ptr<SoundDecoder> Mp3Decoder::Open(const std::string& path, std::string& error) {
  const Mpg123Library* m = Mpg123Library::Get();
  if (!m) {
    error = "no MP3 decoder";
    return nullptr;
  }
  int code = MPG123_OK;
  std::unique_ptr<Mp3Decoder> d(new Mp3Decoder);
  d->handle_ = m->New(nullptr, &code);
  if (!d->handle_) {
    error = m->PlainStrError(code);
    return nullptr;
  }
  m->Param(d->handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);  // errors come back to us, not to stderr
  // 16-bit samples at the file's own rate and channel count, whatever they are.
  m->FormatNone(d->handle_);
  const long* rates = nullptr;
  size_t count = 0;
  m->Rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) m->Format(d->handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (m->Open(d->handle_, path.c_str()) != MPG123_OK ||
      m->GetFormat(d->handle_, &rate, &channels, &encoding) != MPG123_OK) {
    error = m->StrError(d->handle_);
    return nullptr;
  }
  if (encoding != MPG123_ENC_SIGNED_16) {
    error = "the decoder gives no 16-bit samples";
    return nullptr;
  }
  // The exact length needs every frame header read once (no samples are decoded).
  m->Scan(d->handle_);
  off_t frames = m->Length(d->handle_);
  if (frames <= 0) {
    error = "cannot tell the length";
    return nullptr;
  }
  d->Setup(static_cast<int>(rate), channels, static_cast<size_t>(frames), static_cast<int>(rate));
  return d;
}

Mp3Decoder::~Mp3Decoder() {
  if (!handle_) return;
  const Mpg123Library* m = Mpg123Library::Get();
  m->Close(handle_);
  m->Delete(handle_);
}

size_t Mp3Decoder::ReadSource(int16_t* out, size_t frames) {
  if (ended_) return 0;
  const Mpg123Library* m = Mpg123Library::Get();
  size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(Channels());
  auto* bytes = reinterpret_cast<unsigned char*>(out);
  size_t want = frames * frameBytes;
  size_t have = 0;
  while (have < want) {
    size_t done = 0;
    int code = m->Read(handle_, bytes + have, want - have, &done);
    have += done;
    if (code == MPG123_NEW_FORMAT) continue;  // the format is fixed: nothing changes
    if (code != MPG123_OK) {
      // Its end, or a part that cannot be decoded: what came before it is what plays.
      ended_ = true;
      break;
    }
    if (done == 0) break;
  }
  return have / frameBytes;
}

bool Mp3Decoder::RewindSource() {
  ended_ = false;
  return Mpg123Library::Get()->Seek(handle_, 0, SEEK_SET) >= 0;
}

}  // namespace vz::detail
