#include "engine/assets/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <new>

#include "engine/foundation/Log.h"

namespace vz {
namespace {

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
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

struct State {
  HttpLimits limits;
  bool curlStarted = false;
  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers;

  void DropAll() {
    for (auto& t : transfers)
      if (multi && t->easy && !t->failed) curl_multi_remove_handle(multi, t->easy);
    transfers.clear();
  }
  ~State() {
    DropAll();
    if (multi) curl_multi_cleanup(multi);
    if (curlStarted) curl_global_cleanup();
  }
};

State& S() {
  static State s;
  return s;
}

bool EnsureCurl(State& s) {
  if (!s.curlStarted) {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    s.curlStarted = true;
  }
  if (!s.multi) s.multi = curl_multi_init();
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
  std::string text = curl_easy_strerror(code);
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
  t.easy = curl_easy_init();
  if (!t.easy) {
    t.failure.error = "cannot create an HTTP request handle";
    return false;
  }
  for (const std::string& h : headers) t.headers = curl_slist_append(t.headers, h.c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  t.headers = curl_slist_append(t.headers, "Expect:");

  CURLcode rc = CURLE_OK;
  auto set = [&rc](CURLcode r) {
    if (rc == CURLE_OK) rc = r;
  };
  set(curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str()));
  set(curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  if (post) {
    set(curl_easy_setopt(t.easy, CURLOPT_POST, 1L));
    set(curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.body.data()));
    set(curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size())));
  } else {
    set(curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L));
  }
  set(curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers));
  set(curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &CollectBody));
  set(curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t));
  set(curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText));
  set(curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 0L));
  set(curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs));
  set(curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs));
  set(curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond));
  set(curl_easy_setopt(t.easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds));
  // A declared length past the limit fails before any of the body arrives.
  set(curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes)));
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
  } else if (CURLMcode mc = curl_multi_add_handle(s.multi, t->easy); mc != CURLM_OK) {
    t->failed = true;
    t->failure.error = curl_multi_strerror(mc);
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
  if (s.multi) curl_multi_perform(s.multi, &running);

  std::vector<std::unique_ptr<Transfer>> done;
  std::vector<HttpResponse> responses;
  for (auto& t : s.transfers) {
    if (!t->failed) continue;
    responses.push_back(std::move(t->failure));
    done.push_back(std::move(t));
  }
  int left = 0;
  while (CURLMsg* msg = s.multi ? curl_multi_info_read(s.multi, &left) : nullptr) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(s.transfers.begin(), s.transfers.end(),
                           [easy = msg->easy_handle](const auto& t) { return t && t->easy == easy; });
    if (it == s.transfers.end()) continue;
    Transfer& t = **it;
    CURLcode result = msg->data.result;
    curl_multi_remove_handle(s.multi, t.easy);
    HttpResponse r;
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      r.error = "the answer is larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (result != CURLE_OK) {
      r.error = Describe(result, t.errorText);
    } else {
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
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
