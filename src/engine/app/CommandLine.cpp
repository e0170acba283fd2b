#include "engine/app/CommandLine.h"

#include <charconv>

namespace vz {

const char* CommandLineUsage() {
  return "usage: vazurur [--headless] [--assets DIR] [--data-dir DIR] [--script FILE] [--seed N] [--window WxH]";
}

bool ParseCommandLine(const std::vector<std::string>& args, AppConfig& config, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      config.headless = true;
    } else if (a == "--assets") {
      if (!value(config.assetsDir)) return false;
    } else if (a == "--data-dir") {
      if (!value(config.dataDir)) return false;
    } else if (a == "--script") {
      if (!value(config.scriptFile)) return false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t seed = 0;
      auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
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
        ok = r1.ec == std::errc() && r1.ptr == v.data() + x && r2.ec == std::errc() &&
             r2.ptr == v.data() + v.size() && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
      }
      if (!ok) {
        error = "--window needs WIDTHxHEIGHT between 64 and 8192, not " + v;
        return false;
      }
      config.width = w;
      config.height = h;
    } else {
      error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

}  // namespace vz
