/*
 * Signs a short package with a test key and checks that Signature::Verify accepts it, then spoils
 * one argument at a time and checks both the refusal and its reason.
 */
#include <gtest/gtest.h>

#include "engine/script/Signature.h"
#include "support/HotFixSupport.h"

namespace vz {
namespace {

TEST(SignatureTest, HoldsForTheExactBytesAndTheSignersKeyOnly) {
  test::SigningKey key;
  test::SigningKey other;
  const std::string bytes = "-- HotFix_Project version 1\nprint('x')\n";
  const std::string sig = key.SignHex(bytes);
  std::string error;
  EXPECT_TRUE(Signature::Verify(bytes, sig, key.PublicHex(), error)) << error;

  std::string changed = bytes;
  // Flips the lowest bit of one byte, so the length stays the same and only the content differs.
  changed[10] ^= 1;
  // A signature is 64 bytes, or 128 hex digits: the cut one holds 50 bytes, and the 'z' one has
  // the right length but no hex digits.
  struct Case {
    const char* what;
    std::string bytes, sig, key, error;
  } cases[] = {
      {"one changed byte", changed, sig, key.PublicHex(), "does not match"},
      {"one byte more", bytes + " ", sig, key.PublicHex(), "does not match"},
      {"another key", bytes, sig, other.PublicHex(), "does not match"},
      {"no signature", bytes, "", key.PublicHex(), "signature is not 64 bytes"},
      {"a cut signature", bytes, sig.substr(0, 100), key.PublicHex(), "signature is not 64 bytes"},
      {"a signature not in hex", bytes, std::string(128, 'z'), key.PublicHex(), "signature is not 64 bytes"},
      {"no key", bytes, sig, "", "public key"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Signature::Verify(c.bytes, c.sig, c.key, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace vz
