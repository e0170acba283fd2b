#pragma once
// UTF-8 and UTF-16 conversions for labels: the game counts characters in UTF-16 units
// (one per Chinese character), and stores text as UTF-8.

#include <cstdint>
#include <string>

namespace vz {

/// The code point starting at `i`, moving `i` past it; malformed bytes read as U+FFFD.
uint32_t Utf8Decode(const std::string& s, size_t& i);
/// Appends the UTF-8 form of a code point.
void Utf8Append(std::string& out, uint32_t cp);
std::u16string Utf8ToUtf16(const std::string& s);
/// The first `count` units as UTF-8; a lone high surrogate at the end is left out.
std::string Utf16ToUtf8(const std::u16string& u, size_t count);

}  // namespace vz
