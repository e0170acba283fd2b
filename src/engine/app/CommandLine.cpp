/*
 * Reads the argument list into an AppConfig in one pass from left to right, and holds the usage
 * and help texts. An accepted option writes its field at once, so a repeated option keeps its last
 * value, and after a failure the config still holds what the earlier arguments set. The first bad
 * argument ends the pass with a message. Asking for help only sets a flag, and the arguments after
 * it are still checked.
 */
#include "engine/app/CommandLine.h"

#include <charconv>

namespace vz {

const char* CommandLineUsage() {
  return "usage: vazurur [--help] [--headless] [--assets DIR] [--data-dir DIR] [--script FILE] [--seed N] [--window "
         "WxH] [--platform android|ios] [--show-colliders] [--content-server URL] [--bench-report FILE]";
}

// The options are listed by hand here, in CommandLineUsage and in ParseCommandLine, so a new one
// has to be added in all three places.
const char* CommandLineHelp() {
  return "  -h, --help       print this and end\n"
         "  --headless       no window and no audio; fixed 1/60 s frames, runs until killed without --script\n"
         "  --assets DIR     load assets from DIR instead of the assets folder beside the executable\n"
         "  --data-dir DIR   keep the saved game in DIR instead of the per-user folder\n"
         "  --script FILE    drive the game by the commands in FILE (see README)\n"
         "  --seed N         seed every random source\n"
         "  --window WxH     the window size in pixels (64 to 8192 each)\n"
         "  --platform P     run as the phone P (android or ios) over a simulated publisher SDK\n"
         "  --show-colliders outline every box collider while playing (a developer aid)\n"
         "  --content-server URL  fetch newer signed hot-fix files from URL (https; http only to 127.0.0.1)\n"
         "  --bench-report FILE  write the run's start-up time, frame costs and peak memory to FILE (benchmarks)\n";
}

namespace {

// An option where a value should be means the value was left out; taking the option as
// the value would report the wrong argument, or worse, use "--data-dir" as a folder.
bool LooksLikeOption(const std::string& a) { return a.rfind("--", 0) == 0 || a == "-h"; }

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, AppConfig& config, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value and moves i onto it, so the loop then steps past both.
    // "--data-dir --headless" reports that --data-dir needs a value and leaves the field
    // untouched.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || LooksLikeOption(args[i + 1])) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      config.help = true;
    } else if (a == "--headless") {
      config.headless = true;
    } else if (a == "--show-colliders") {
      config.showColliders = true;
    } else if (a == "--assets") {
      if (!value(config.assetsDir)) return false;
    } else if (a == "--content-server") {
      if (!value(v)) return false;
      // Certificates are checked on https; plain http is only for a server on this machine.
      const bool https = v.rfind("https://", 0) == 0 && v.size() > 8;
      // The address must be followed by a colon, a slash or the end, so a longer host name that
      // begins with the same digits does not match.
      const bool loopback =
          v.rfind("http://127.0.0.1:", 0) == 0 || v.rfind("http://127.0.0.1/", 0) == 0 || v == "http://127.0.0.1";
      if (!https && !loopback) {
        error = "--content-server needs an https:// address (or http://127.0.0.1 for a local server), not " + v;
        return false;
      }
      while (!v.empty() && v.back() == '/') v.pop_back();
      config.contentServer = v;
    } else if (a == "--bench-report") {
      if (!value(config.benchReport)) return false;
    } else if (a == "--data-dir") {
      if (!value(config.dataDir)) return false;
    } else if (a == "--script") {
      if (!value(config.scriptFile)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t seed = 0;
      auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
      // from_chars stops at the first character it can't use, so "12ab" is caught by the pointer
      // test. Empty text, a sign or a number beyond 64 bits is caught by ec.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = "--seed needs a whole number, not " + v;
        return false;
      }
      config.seed = seed;
    } else if (a == "--window") {
      if (!value(v)) return false;
      int w = 0, h = 0;
      size_t x = v.find('x');
      bool ok = x != std::string::npos;
      if (ok) {
        auto r1 = std::from_chars(v.data(), v.data() + x, w);
        auto r2 = std::from_chars(v.data() + x + 1, v.data() + v.size(), h);
        // Both numbers must fill their side of the first 'x': "540x960" gives 540 and 960, while
        // "540x960x2" fails because the height stops at the second 'x'.
        ok = r1.ec == std::errc() && r1.ptr == v.data() + x && r2.ec == std::errc() && r2.ptr == v.data() + v.size() &&
             w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
      }
      if (!ok) {
        error = "--window needs WIDTHxHEIGHT between 64 and 8192, not " + v;
        return false;
      }
      config.width = w;
      config.height = h;
    } else if (a == "--platform") {
      if (!value(v)) return false;
      if (v == "android") {
        config.platform = RuntimePlatform::Android;
      } else if (v == "ios") {
        config.platform = RuntimePlatform::IPhonePlayer;
      } else {
        error = "--platform needs android or ios, not " + v;
        return false;
      }
    } else {
      // Plain words without dashes also end up here, since no positional arguments exist.
      error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

}  // namespace vz
