/*
 * Builds signed script packages in memory and writes them to an asset folder. MakePackage puts a
 * version line before the source, describes the result in a JSON symbol file and has a SigningKey
 * sign both texts; WritePackage stores the four strings as they are. A test can therefore alter
 * any field of the package between the two calls and leave the signatures as they were.
 */
#include "support/HotFixSupport.h"

#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vz::test {

namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
  // sodium_bin2hex also writes a terminating zero, hence the extra character that is popped again:
  // 32 bytes need 65 characters and give 64 digits.
  std::string hex(n * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, n);
  hex.pop_back();
  return hex;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace

SigningKey::SigningKey() {
  // A repeated sodium_init returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  publicHex_ = Hex(pk, sizeof pk);
  // The length is passed explicitly because the raw key may contain zero bytes.
  secret_.assign(reinterpret_cast<const char*>(sk), sizeof sk);
}

std::string SigningKey::SignHex(const std::string& bytes) const {
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       reinterpret_cast<const unsigned char*>(secret_.data()));
  return Hex(sig, sizeof sig) + "\n";
}

TestPackage MakePackage(const std::string& source, long version, const SigningKey& key) {
  TestPackage p;
  std::string body = source;
  if (body.empty() || body.back() != '\n') body += '\n';
  p.package = "-- HotFix_Project version " + std::to_string(version) + "\n" + body;
  const long lines = std::count(body.begin(), body.end(), '\n');
  p.symbols = nlohmann::json{{"chunk", "HotFix_Project"},
                             {"version", version},
                             {"files", {{{"file", "Test.lua"}, {"firstLine", 2}, {"lineCount", lines}}}}}
                  .dump();
  p.packageSignature = key.SignHex(p.package);
  p.symbolsSignature = key.SignHex(p.symbols);
  return p;
}

void WritePackage(const std::string& assetsDir, const TestPackage& package) {
  const std::filesystem::path dir = std::filesystem::path(assetsDir) / "ILScripts";
  std::filesystem::create_directories(dir);
  Write(dir / "HotFix_Project.dll.txt", package.package);
  Write(dir / "HotFix_Project.pdb.txt", package.symbols);
  // Signatures from an earlier package are cleared first, so an empty one really leaves no file.
  // Removing a file that is absent is not an error.
  std::filesystem::remove(dir / "HotFix_Project.dll.sig.txt");
  std::filesystem::remove(dir / "HotFix_Project.pdb.sig.txt");
  if (!package.packageSignature.empty()) Write(dir / "HotFix_Project.dll.sig.txt", package.packageSignature);
  if (!package.symbolsSignature.empty()) Write(dir / "HotFix_Project.pdb.sig.txt", package.symbolsSignature);
}

// The first line creates both tables, which must exist before Lua can define a function inside
// them. The greeting is pasted in unescaped, so quotes and backslashes keep their Lua meaning.
std::string GreetingSource(const std::string& greeting) {
  return "HotFix_Project = { InstanceClass = {} }\n"
         "function HotFix_Project.InstanceClass.StaticFunTest()\n"
         "  Game.log(\"" +
         greeting +
         "\")\n"
         "end\n";
}

}  // namespace vz::test
