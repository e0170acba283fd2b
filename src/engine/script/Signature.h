#pragma once
// Signature: Ed25519 detached signatures (libsodium) over exact bytes. Keys and
// signatures travel as lower- or upper-case hexadecimal text.

#include <string>

namespace vz {

class Signature {
 public:
  /// True when `signatureHex` (64 bytes) is `publicKeyHex`'s (32 bytes) signature of
  /// exactly `bytes`. Otherwise false with `error` saying why (a malformed key or
  /// signature, or a signature that does not match).
  static bool Verify(const std::string& bytes, const std::string& signatureHex, const std::string& publicKeyHex,
                     std::string& error);
};

}  // namespace vz
