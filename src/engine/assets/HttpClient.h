#pragma once
// HttpClient: asynchronous HTTP POST and GET requests over libcurl. Transfers advance once per
// frame, in the Early phase, without blocking it; every request's callback runs on the
// main thread in a later frame, never inside Post. Each request has its own connection
// handle and shares nothing with the others.
//
// Only http and https addresses are accepted, redirects are not followed (an answer that
// redirects is delivered as it is, status 3xx), and TLS peers are verified. A request that
// takes too long, stalls, or brings a body past the size limit fails (see HttpLimits).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vz {

struct HttpResponse {
  /// Empty when the exchange completed, whatever its status; otherwise what went wrong
  /// (no connection, a bad address, a TLS failure...).
  std::string error;
  /// The HTTP status of a completed exchange; 0 otherwise.
  long status = 0;
  /// The whole response body, as received.
  std::string body;
};

/// What one request may cost; past any of these it fails with a message saying which.
struct HttpLimits {
  size_t maxBodyBytes = 4u << 20;  ///< the game's answers are a few kilobytes
  long totalTimeoutMs = 30000;     ///< the whole exchange, connection included
  long connectTimeoutMs = 10000;
  long lowSpeedBytesPerSecond = 1;  ///< slower than this for lowSpeedSeconds: stalled
  long lowSpeedSeconds = 15;
};

class HttpClient {
 public:
  using Callback = std::function<void(HttpResponse)>;

  /// Starts a POST of `body` to `url` with extra header lines ("Name: value"). Returns at
  /// once; `callback` gets the outcome in a later frame. An exception it throws is logged.
  static void Post(const std::string& url, std::string body, std::vector<std::string> headers, Callback callback);

  /// Starts a GET of `url`, under the same rules and limits as Post.
  static void Get(const std::string& url, std::vector<std::string> headers, Callback callback);

  /// Advances every transfer and delivers the finished ones. The application's frame calls
  /// it once, in its Early phase; code without an application calls it itself.
  static void Poll();
  /// Requests started and not yet delivered.
  static size_t InFlight();
  /// Limits for requests started from now on.
  static void SetLimits(const HttpLimits& limits);
  static const HttpLimits& Limits();
  /// Drops every request without calling back and restores the default limits. Test harness only.
  static void ResetForTests();
};

}  // namespace vz
