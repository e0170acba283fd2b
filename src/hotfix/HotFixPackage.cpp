/*
 * Decides whether a set of hot-fix files may be loaded and remembers the highest version accepted.
 * Verify checks signatures first, then compares the versions in the two files with each other and
 * with AcceptedVersion. Accept raises that stored minimum, in a file or, without a data folder, in
 * memory. Version 0 means "none" throughout, so real versions start at 1.
 */
#include "hotfix/HotFixPackage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"
#include "engine/script/Signature.h"

#ifndef VZ_HOTFIX_PUBLIC_KEY
#error "VZ_HOTFIX_PUBLIC_KEY (the key hot-fix packages are signed with) comes from the build"
#endif

namespace vz {

namespace {

std::string& KeyOverride() {
  static std::string key;
  return key;
}

// Without a data folder (tests that run no application) the accepted version lives here.
long& MemoryVersion() {
  static long version = 0;
  return version;
}

std::string VersionFile() {
  return AppSettings::dataDir.empty() ? std::string() : AppSettings::dataDir + "hotfix_version.txt";
}

}  // namespace

const std::string& HotFixPackage::PublicKey() {
  static const std::string built = VZ_HOTFIX_PUBLIC_KEY;
  // The override is looked up on each call, so a test key takes effect at once.
  return KeyOverride().empty() ? built : KeyOverride();
}

void HotFixPackage::SetPublicKeyForTests(const std::string& hex) { KeyOverride() = hex; }

void HotFixPackage::ResetForTests() {
  KeyOverride().clear();
  MemoryVersion() = 0;
}

// Only a whole number counts. A first line ending in "version 3\r" leaves "3\r", of which stol
// uses one character, and the carriage return is tolerated: 3. "3 beta" gives 0, as do missing
// digits or a number too large for long, where stol throws.
long HotFixPackage::PackageVersion(const std::string& package) {
  static const std::string prefix = "-- HotFix_Project version ";
  if (package.compare(0, prefix.size(), prefix) != 0) return 0;
  const size_t end = package.find('\n');
  try {
    size_t used = 0;
    const std::string number = package.substr(prefix.size(), end == std::string::npos ? end : end - prefix.size());
    const long v = std::stol(number, &used);
    return used == number.size() || (used + 1 == number.size() && number.back() == '\r') ? v : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

long HotFixPackage::SymbolsVersion(const std::string& symbols) {
  // With exceptions off, malformed text yields a discarded value, which is_object() rejects below.
  const nlohmann::json doc = nlohmann::json::parse(symbols, nullptr, false);
  if (!doc.is_object() || !doc.contains("version") || !doc["version"].is_number_integer()) return 0;
  return doc["version"].get<long>();
}

// Neither file is parsed until both signatures hold. `version` is written only on success and
// `error` only on failure.
bool HotFixPackage::Verify(const HotFixFiles& files, long& version, std::string& error) {
  std::string why;
  if (!Signature::Verify(files.package, files.packageSignature, PublicKey(), why)) {
    error = "package signature: " + why;
    return false;
  }
  if (!Signature::Verify(files.symbols, files.symbolsSignature, PublicKey(), why)) {
    error = "symbol file signature: " + why;
    return false;
  }
  const long v = PackageVersion(files.package);
  if (v < 1) {
    error = "the package names no version";
    return false;
  }
  if (SymbolsVersion(files.symbols) != v) {
    error = "the package and its symbol file name different versions";
    return false;
  }
  const long accepted = AcceptedVersion();
  // An equal version passes, so the accepted package loads again at the next start: with 5
  // accepted, 4 is refused while 5 and 6 pass.
  if (v < accepted) {
    error = "version " + std::to_string(v) + " is older than the accepted version " + std::to_string(accepted);
    return false;
  }
  version = v;
  return true;
}

long HotFixPackage::AcceptedVersion() {
  const std::string file = VersionFile();
  if (file.empty()) return MemoryVersion();
  std::ifstream in(file);
  long v = 0;
  if (in >> v) return v;
  return 0;
}

void HotFixPackage::Accept(long version) {
  // The stored version only ever rises; accepting the same one again writes nothing.
  if (version <= AcceptedVersion()) return;
  const std::string file = VersionFile();
  if (file.empty()) {
    MemoryVersion() = version;
    return;
  }
  // Written aside and renamed, so a crash mid-write never loses the version kept.
  const std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << version << "\n";
    if (!out) {
      Log::Warning("hot-fix: cannot keep the accepted version in " + file);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) Log::Warning("hot-fix: cannot keep the accepted version in " + file + ": " + ec.message());
}

}  // namespace vz
