/*
 * Converts text between UTF-8 bytes, code points and UTF-16 units. Utf8ToUtf16 loops over
 * Utf8Decode, which advances the index itself; Utf16ToUtf8 joins surrogate pairs and writes
 * through Utf8Append.
 */
#include "engine/foundation/Utf8.h"

#include <algorithm>

namespace vz {

uint32_t Utf8Decode(const std::string& s, size_t& i) {
  // Callers must keep i below the size: at the end this reads the terminator as 0 and i stays put,
  // so a loop without its own bound would not finish.
  unsigned char c = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) { return i + k < s.size() ? (static_cast<unsigned char>(s[i + k]) & 0x3Fu) : 0u; };
  uint32_t cp;
  size_t len;
  if (c < 0x80) {
    cp = c;
    len = 1;
  } else if ((c >> 5) == 6) {
    // Bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
    cp = ((c & 0x1Fu) << 6) | cont(1);
    len = 2;
  } else if ((c >> 4) == 14) {
    cp = ((c & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
    len = 3;
  } else if ((c >> 3) == 30) {
    cp = ((c & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
    len = 4;
  } else {
    // Only this one byte is skipped, so decoding picks up again at the next.
    cp = 0xFFFD;
    len = 1;
  }
  i += std::min(len, s.size() - i);
  return cp;
}

void Utf8Append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = Utf8Decode(s, i);
    if (cp > 0xFFFF) {
      // U+1F600 leaves 0xF600, whose upper bits give D83D and lower ten bits DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& u, size_t count) {
  std::string out;
  count = std::min(count, u.size());
  for (size_t i = 0; i < count; ++i) {
    uint32_t cp = u[i];
    if (cp >= 0xD800 && cp < 0xDC00) {
      if (i + 1 >= count) break;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (u[++i] - 0xDC00);
    }
    Utf8Append(out, cp);
  }
  return out;
}

}  // namespace vz
