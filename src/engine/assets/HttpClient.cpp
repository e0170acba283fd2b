#include "engine/assets/HttpClient.h"

// The calls go through pointers (below), so the header's type-checking macros stay off.
#define CURL_DISABLE_TYPECHECK
#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>

#include "engine/foundation/LateLibrary.h"
#include "engine/foundation/Log.h"

namespace vz {
namespace {

// libcurl, with the TLS, directory and authentication libraries it brings, is opened on
// the first request instead of at start: mapping them cost every start about 5 ms before
// its first frame, and most runs never make a request.
constexpr const char* kCurlLibrary = "libcurl.so.4";

struct CurlApi {
  bool tried = false;
  bool ok = false;
  CURLcode (*global_init)(long) = nullptr;
  void (*global_cleanup)() = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  const char* (*multi_strerror)(CURLMcode) = nullptr;
};

// Never destroyed: the transfers' clean-up may run during static destruction at exit.
CurlApi& Curl() {
  static CurlApi* api = new CurlApi;
  return *api;
}

/// Opens libcurl once; false (said once in the log) when it cannot be had.
bool LoadCurl() {
  CurlApi& c = Curl();
  if (c.tried) return c.ok;
  c.tried = true;
  void* lib = SDL_LoadObject(kCurlLibrary);  // kept for the whole run
  if (!lib) {
    Log::Error(std::string("HTTP: cannot load ") + kCurlLibrary + ": " + SDL_GetError());
    return false;
  }
  c.ok =
      BindFunction(lib, "curl_global_init", c.global_init) &&
      BindFunction(lib, "curl_global_cleanup", c.global_cleanup) && BindFunction(lib, "curl_easy_init", c.easy_init) &&
      BindFunction(lib, "curl_easy_cleanup", c.easy_cleanup) && BindFunction(lib, "curl_easy_setopt", c.easy_setopt) &&
      BindFunction(lib, "curl_easy_getinfo", c.easy_getinfo) &&
      BindFunction(lib, "curl_easy_strerror", c.easy_strerror) &&
      BindFunction(lib, "curl_slist_append", c.slist_append) &&
      BindFunction(lib, "curl_slist_free_all", c.slist_free_all) &&
      BindFunction(lib, "curl_multi_init", c.multi_init) && BindFunction(lib, "curl_multi_cleanup", c.multi_cleanup) &&
      BindFunction(lib, "curl_multi_add_handle", c.multi_add_handle) &&
      BindFunction(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
      BindFunction(lib, "curl_multi_perform", c.multi_perform) &&
      BindFunction(lib, "curl_multi_info_read", c.multi_info_read) &&
      BindFunction(lib, "curl_multi_strerror", c.multi_strerror);
  if (!c.ok) Log::Error(std::string("HTTP: ") + kCurlLibrary + " lacks a function: " + SDL_GetError());
  return c.ok;
}

/// One request: its handle, the bytes it sends and receives, and who to tell.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  ///< read in place by libcurl, so it stays put while the transfer lives
  std::string received;
  size_t maxBody = 0;
  bool tooLarge = false;  ///< the body passed maxBody, or memory ran out holding it
  char errorText[CURL_ERROR_SIZE] = {};
  HttpClient::Callback callback;
  HttpResponse failure;  ///< set when the request could not even start
  bool failed = false;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) Curl().easy_cleanup(easy);
    if (headers) Curl().slist_free_all(headers);
  }
};

struct State {
  HttpLimits limits;
  bool curlStarted = false;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  void DropAll() {
    for (auto& t : transfers)
      if (multi && t->easy && !t->failed) Curl().multi_remove_handle(multi, t->easy);
    transfers.clear();
  }
  ~State() {
    DropAll();
    if (multi) Curl().multi_cleanup(multi);
    if (curlStarted) Curl().global_cleanup();
  }
};

State& S() {
  static State s;
  return s;
}

bool EnsureCurl(State& s) {
  if (!s.curlStarted) {
    if (!LoadCurl() || Curl().global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    s.curlStarted = true;
  }
  if (!s.multi) s.multi = Curl().multi_init();
  return s.multi != nullptr;
}

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Returning short aborts the transfer; nothing may be thrown through libcurl.
  if (n > t->maxBody - std::min(t->maxBody, t->received.size())) {
    t->tooLarge = true;
    return 0;
  }
  try {
    t->received.append(data, n);
  } catch (const std::bad_alloc&) {
    t->tooLarge = true;
    return 0;
  }
  return n;
}

std::string Describe(CURLcode code, const char* detail) {
  std::string text = Curl().easy_strerror(code);
  if (detail && *detail) {
    std::string d = detail;
    while (!d.empty() && (d.back() == '\n' || d.back() == '\r')) d.pop_back();
    text += " (" + d + ")";
  }
  return text;
}

/// Sets up the handle; false (with the reason in `t.failure`) when it cannot start.
bool Prepare(Transfer& t, const std::string& url, const std::vector<std::string>& headers, const HttpLimits& limits,
             bool post) {
  t.maxBody = limits.maxBodyBytes;
  t.easy = Curl().easy_init();
  if (!t.easy) {
    t.failure.error = "cannot create an HTTP request handle";
    return false;
  }
  for (const std::string& h : headers) t.headers = Curl().slist_append(t.headers, h.c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  t.headers = Curl().slist_append(t.headers, "Expect:");

  CURLcode rc = CURLE_OK;
  auto set = [&rc](CURLcode r) {
    if (rc == CURLE_OK) rc = r;
  };
  set(Curl().easy_setopt(t.easy, CURLOPT_URL, url.c_str()));
  set(Curl().easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(Curl().easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  if (post) {
    set(Curl().easy_setopt(t.easy, CURLOPT_POST, 1L));
    set(Curl().easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.body.data()));
    set(Curl().easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size())));
  } else {
    set(Curl().easy_setopt(t.easy, CURLOPT_HTTPGET, 1L));
  }
  set(Curl().easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers));
  set(Curl().easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &CollectBody));
  set(Curl().easy_setopt(t.easy, CURLOPT_WRITEDATA, &t));
  set(Curl().easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText));
  set(Curl().easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L));
  set(Curl().easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L));
  set(Curl().easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs));
  set(Curl().easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs));
  set(Curl().easy_setopt(t.easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond));
  set(Curl().easy_setopt(t.easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds));
  // A declared length past the limit fails before any of the body arrives.
  set(Curl().easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes)));
  if (rc != CURLE_OK) {
    t.failure.error = Describe(rc, nullptr);
    return false;
  }
  return true;
}

}  // namespace

namespace {

void Start(const std::string& url, std::string body, const std::vector<std::string>& headers,
           HttpClient::Callback callback, bool post) {
  State& s = S();
  auto t = std::make_unique<Transfer>();
  t->body = std::move(body);
  t->callback = std::move(callback);
  if (!EnsureCurl(s)) {
    t->failed = true;
    t->failure.error = "the HTTP library failed to start";
  } else if (!Prepare(*t, url, headers, s.limits, post)) {
    t->failed = true;
  } else if (CURLMcode mc = Curl().multi_add_handle(s.multi, t->easy); mc != CURLM_OK) {
    t->failed = true;
    t->failure.error = Curl().multi_strerror(mc);
  }
  // Even a request that cannot start answers from a later frame, like every other.
  s.transfers.push_back(std::move(t));
}

}  // namespace

void HttpClient::Post(const std::string& url, std::string body, std::vector<std::string> headers, Callback callback) {
  Start(url, std::move(body), headers, std::move(callback), true);
}

void HttpClient::Get(const std::string& url, std::vector<std::string> headers, Callback callback) {
  Start(url, std::string(), headers, std::move(callback), false);
}

void HttpClient::Poll() {
  State& s = S();
  if (s.transfers.empty()) return;
  int running = 0;
  if (s.multi) Curl().multi_perform(s.multi, &running);

  std::vector<std::unique_ptr<Transfer>> done;
  std::vector<HttpResponse> responses;
  for (auto& t : s.transfers) {
    if (!t->failed) continue;
    responses.push_back(std::move(t->failure));
    done.push_back(std::move(t));
  }
  int left = 0;
  while (CURLMsg* msg = s.multi ? Curl().multi_info_read(s.multi, &left) : nullptr) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(s.transfers.begin(), s.transfers.end(),
                           [easy = msg->easy_handle](const auto& t) { return t && t->easy == easy; });
    if (it == s.transfers.end()) continue;
    Transfer& t = **it;
    CURLcode result = msg->data.result;
    Curl().multi_remove_handle(s.multi, t.easy);
    HttpResponse r;
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "the answer is larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (result != CURLE_OK) {
      r.error = Describe(result, t.errorText);
    } else {
      Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
      r.body = std::move(t.received);
    }
    responses.push_back(std::move(r));
    done.push_back(std::move(*it));
  }
  std::erase(s.transfers, nullptr);

  // Callbacks last: they may start new requests.
  for (size_t i = 0; i < done.size(); ++i) {
    Callback cb = std::move(done[i]->callback);
    done[i].reset();  // the handle is released before the caller hears of it
    if (!cb) continue;
    try {
      cb(std::move(responses[i]));
    } catch (const std::exception& e) {
      Log::Error(std::string("HttpClient: a response callback failed: ") + e.what());
    } catch (...) {
      Log::Error("HttpClient: a response callback failed");
    }
  }
}

size_t HttpClient::InFlight() { return S().transfers.size(); }

void HttpClient::SetLimits(const HttpLimits& limits) { S().limits = limits; }

const HttpLimits& HttpClient::Limits() { return S().limits; }

void HttpClient::ResetForTests() {
  State& s = S();
  s.DropAll();
  s.limits = HttpLimits{};
}

}  // namespace vz
