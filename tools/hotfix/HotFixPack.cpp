// vz_hotfix_pack: builds the hot-fix package from a folder of Lua sources and signs it.
//
//   vz_hotfix_pack keygen SECRET_KEY_FILE PUBLIC_KEY_FILE
//   vz_hotfix_pack build SOURCE_DIR OUT_DIR        (SOURCE_DIR/VERSION holds the version)
//   vz_hotfix_pack sign OUT_DIR SECRET_KEY_FILE
//
// The package is the sources joined in name order after a version line; the symbol file
// names the chunk and where each source file sits in it. Signing writes a detached
// Ed25519 signature beside each of the two files.

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Makes a key pair, joins Lua sources into one package with a JSON symbol file, and signs both,
// one job per run. The jobs share nothing but files: signing reads the bytes that building wrote
// and the secret key that key generation wrote. A new build therefore needs a new signing, since
// signatures from the earlier bytes no longer match. main picks the job and returns its exit code:
// 0 for success, 1 for a failure with a message, 2 for wrong usage.
const char* kChunk = "HotFix_Project";
const char* kPackage = "HotFix_Project.dll.txt";
const char* kSymbols = "HotFix_Project.pdb.txt";

// Binary mode keeps the bytes exactly as stored, which signing depends on. An empty file counts as
// read and gives an empty string; false means the file could not be opened.
bool Read(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

bool Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::string Hex(const unsigned char* bytes, size_t n) {
  // sodium_bin2hex also writes a closing NUL, so 32 bytes need 65 characters; pop_back then drops
  // the NUL and leaves 64.
  std::string hex(n * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, n);
  hex.pop_back();
  return hex;
}

int Fail(const std::string& message) {
  std::cerr << "vz_hotfix_pack: " << message << "\n";
  return 1;
}

int KeyGen(const fs::path& secretFile, const fs::path& publicFile) {
  // Replacing a secret key would lose the old one for good, so an existing file stops the run
  // before anything is generated.
  if (fs::exists(secretFile)) return Fail(secretFile.string() + " exists; not overwriting a key");
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  // The secret key is readable by its owner only, from the moment it exists.
  const mode_t old = umask(077);
  const bool ok = Write(secretFile, Hex(sk, sizeof sk) + "\n");
  // The mask applies to the whole process. Restoring it here gives the public key file ordinary
  // permissions.
  umask(old);
  // Done before `ok` is looked at, so the buffer is wiped after a failed write too.
  sodium_memzero(sk, sizeof sk);
  if (!ok) return Fail("cannot write " + secretFile.string());
  if (!Write(publicFile, Hex(pk, sizeof pk) + "\n")) return Fail("cannot write " + publicFile.string());
  std::cout << "public key " << Hex(pk, sizeof pk) << "\n";
  return 0;
}

int Build(const fs::path& sourceDir, const fs::path& outDir) {
  std::string versionText;
  if (!Read(sourceDir / "VERSION", versionText)) return Fail("no VERSION file in " + sourceDir.string());
  long version = 0;
  try {
    size_t used = 0;
    version = std::stol(versionText, &used);
    // Zero and negative numbers join stol's own failures, no digits or out of range, in the one
    // handler below.
    if (version < 1) throw std::invalid_argument("low");
  } catch (const std::exception&) {
    return Fail("VERSION must hold a whole number from 1 up");
  }
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(sourceDir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".lua") sources.push_back(entry.path());
  }
  // Directory order is unspecified, so without the sort the same sources could give different
  // packages. Names compare as text: 10.lua comes before 2.lua.
  std::sort(sources.begin(), sources.end());
  if (sources.empty()) return Fail("no .lua sources in " + sourceDir.string());

  std::string package = "-- " + std::string(kChunk) + " version " + std::to_string(version) + "\n";
  int line = 2;
  nlohmann::json files = nlohmann::json::array();
  for (const auto& path : sources) {
    std::string text;
    if (!Read(path, text)) return Fail("cannot read " + path.string());
    // Without a closing line break, a file's last line would run into the next file's first, and
    // the count below would be one short.
    if (!text.empty() && text.back() != '\n') text += '\n';
    const int count = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // If the first file has 10 lines, it gets firstLine 2 and lineCount 10, and the next starts at
    // 12. An empty file has count 0 and shares its firstLine with the file after it.
    files.push_back({{"file", path.filename().string()}, {"firstLine", line}, {"lineCount", count}});
    package += text;
    line += count;
  }
  const nlohmann::json symbols = {{"chunk", kChunk}, {"version", version}, {"files", files}};
  fs::create_directories(outDir);
  if (!Write(outDir / kPackage, package) || !Write(outDir / kSymbols, symbols.dump(2) + "\n"))
    return Fail("cannot write into " + outDir.string());
  std::cout << "built " << kChunk << " version " << version << " from " << sources.size() << " file(s)\n";
  return 0;
}

int Sign(const fs::path& outDir, const fs::path& secretFile) {
  std::string hex;
  if (!Read(secretFile, hex)) return Fail("cannot read the secret key " + secretFile.string());
  while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) hex.pop_back();
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  size_t n = 0;
  // The line break that keygen writes had to be trimmed first: with no characters to ignore and no
  // end pointer, sodium_hex2bin fails on anything but hex. A shorter key decodes without an error
  // and is caught by the check of n.
  if (sodium_hex2bin(sk, sizeof sk, hex.data(), hex.size(), nullptr, &n, nullptr) != 0 || n != sizeof sk)
    return Fail("the secret key file does not hold a 64-byte key in hex");
  sodium_memzero(hex.data(), hex.size());
  for (const char* name : {kPackage, kSymbols}) {
    std::string bytes;
    if (!Read(outDir / name, bytes)) return Fail(std::string("missing ") + name + "; run build first");
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), sk);
    // stem() drops only the last extension, so HotFix_Project.dll.txt gives
    // HotFix_Project.dll.sig.txt and the two signatures get different names.
    const fs::path sigFile = outDir / (fs::path(name).stem().string() + ".sig.txt");
    if (!Write(sigFile, Hex(sig, sizeof sig) + "\n")) return Fail("cannot write " + sigFile.string());
  }
  sodium_memzero(sk, sizeof sk);
  std::cout << "signed " << kPackage << " and " << kSymbols << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before any key or signing call. A result of 1 means that the library was already
  // started, so only negative values are failures.
  if (sodium_init() < 0) return Fail("libsodium did not start");
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The count of 3 includes the command word itself.
  if (args.size() == 3 && args[0] == "keygen") return KeyGen(args[1], args[2]);
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() == 3 && args[0] == "sign") return Sign(args[1], args[2]);
  std::cerr << "usage: vz_hotfix_pack keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
               "       vz_hotfix_pack build SOURCE_DIR OUT_DIR\n"
               "       vz_hotfix_pack sign OUT_DIR SECRET_KEY_FILE\n";
  return 2;
}
