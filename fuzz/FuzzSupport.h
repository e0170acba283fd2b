#pragma once
// What every fuzz target shares: a headless game whose data folder and working directory
// sit in a fresh temporary folder, removed when the run ends, so a target never writes
// anywhere else; the log silenced (VZ_FUZZ_LOG=1 shows it); and a way to stop on a broken
// promise so libFuzzer keeps the input that broke it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vz {
class Application;
}

namespace vz::fuzz {

/// The process's temporary folder (made on first use), ending without "/".
const std::string& TempDir();

/// Silences the log (unless VZ_FUZZ_LOG is set) and moves into TempDir(); once.
void Quiet();

/// A headless application over the shipped assets with its data folder in TempDir();
/// calls Quiet first.
std::unique_ptr<Application> MakeApp();

/// One application for the whole run, made on first use, with the game's components,
/// tables and script verbs registered as at start-up (no first scene: no screen runs).
Application& GameApp();

/// Prints what broke and aborts: libFuzzer saves the input as a crash.
[[noreturn]] void Broken(std::string_view what);

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace vz::fuzz
