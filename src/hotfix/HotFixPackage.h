#pragma once
// HotFixPackage: what makes a hot-fix package trusted before a byte of it reaches the
// interpreter. Both files carry an Ed25519 detached signature (a ".sig.txt" file beside
// each) by the key of the build; both name the same version, and a version older than
// the newest one this device ever accepted is refused, so a valid but outdated package
// cannot be replayed.

#include <string>

namespace vz {

struct HotFixFiles {
  std::string package;
  std::string symbols;
  std::string packageSignature;
  std::string symbolsSignature;
};

class HotFixPackage {
 public:
  static constexpr const char* kPackageAddress = "ILScripts/HotFix_Project.dll.txt";
  static constexpr const char* kSymbolsAddress = "ILScripts/HotFix_Project.pdb.txt";
  static constexpr const char* kPackageSignatureAddress = "ILScripts/HotFix_Project.dll.sig.txt";
  static constexpr const char* kSymbolsSignatureAddress = "ILScripts/HotFix_Project.pdb.sig.txt";

  /// True when both signatures hold for the build's key and both files name the same
  /// version, no older than the accepted one; `version` is then that version. Otherwise
  /// false with `error` saying why.
  static bool Verify(const HotFixFiles& files, long& version, std::string& error);
  /// The version on the package's first line ("-- HotFix_Project version 3"), 0 if none.
  static long PackageVersion(const std::string& package);
  /// The "version" member of the symbol file, 0 if none.
  static long SymbolsVersion(const std::string& symbols);

  /// The newest version accepted on this device (kept in the data folder), 0 if none.
  static long AcceptedVersion();
  /// Remembers `version` as accepted when it is newer than the one kept.
  static void Accept(long version);

  /// The public key packages are checked against: the build setting VZ_HOTFIX_PUBLIC_KEY.
  static const std::string& PublicKey();
  /// Test harness only: another key, and forgetting the accepted version held in memory.
  static void SetPublicKeyForTests(const std::string& hex);
  static void ResetForTests();
};

}  // namespace vz
