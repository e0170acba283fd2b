#pragma once
// Hot-fix packages for tests: a signing key made on the spot, and a package written the
// way tools/hotfix writes one (a version line, the source, a symbol file, two signatures).

#include <string>

namespace vz::test {

class SigningKey {
 public:
  SigningKey();
  const std::string& PublicHex() const { return publicHex_; }
  /// Ed25519 detached signature of `bytes`, as hex.
  std::string SignHex(const std::string& bytes) const;

 private:
  std::string publicHex_;
  std::string secret_;
};

struct TestPackage {
  std::string package;
  std::string symbols;
  std::string packageSignature;
  std::string symbolsSignature;
};

/// A package of one source file "Test.lua" holding `source`, at `version`, signed by `key`.
TestPackage MakePackage(const std::string& source, long version, const SigningKey& key);
/// Writes the package's four files into `assetsDir`/ILScripts; an empty signature is left out.
void WritePackage(const std::string& assetsDir, const TestPackage& package);

/// A package whose entry logs `greeting` through the game.
std::string GreetingSource(const std::string& greeting);

}  // namespace vz::test
