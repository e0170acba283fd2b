/*
 * Checks a detached signature over a byte string, with key and signature given as hex text. Verify
 * decodes both through FromHex before libsodium compares anything, and each failing step returns
 * its own error text.
 */
#include "engine/script/Signature.h"

#include <sodium.h>

#include <cctype>
#include <vector>

namespace vz {

namespace {

// Surrounding blanks and a final newline are allowed; anything else must be hex digits.
bool FromHex(const std::string& hex, size_t expectedBytes, std::vector<unsigned char>& out) {
  size_t begin = 0;
  size_t end = hex.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(hex[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(hex[end - 1]))) --end;
  // Two digits per byte: 64 for the key, 128 for the signature.
  if (end - begin != expectedBytes * 2) return false;
  out.assign(expectedBytes, 0);
  size_t written = 0;
  // With no ignore set and no end pointer, sodium_hex2bin fails at the first character that is not
  // a hex digit.
  return sodium_hex2bin(out.data(), out.size(), hex.data() + begin, end - begin, nullptr, &written, nullptr) == 0 &&
         written == expectedBytes;
}

}  // namespace

bool Signature::Verify(const std::string& bytes, const std::string& signatureHex, const std::string& publicKeyHex,
                       std::string& error) {
  // Repeated calls are fine: sodium_init gives 1 when already initialised, and only a negative
  // result is a failure.
  if (sodium_init() < 0) {
    error = "the signature library did not start";
    return false;
  }
  std::vector<unsigned char> key;
  std::vector<unsigned char> sig;
  if (!FromHex(publicKeyHex, crypto_sign_PUBLICKEYBYTES, key)) {
    error = "the public key is not 32 bytes of hex";
    return false;
  }
  if (!FromHex(signatureHex, crypto_sign_BYTES, sig)) {
    error = "the signature is not 64 bytes of hex";
    return false;
  }
  if (crypto_sign_verify_detached(sig.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                  key.data()) != 0) {
    error = "the signature does not match the bytes";
    return false;
  }
  return true;
}

}  // namespace vz
