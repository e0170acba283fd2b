/*
 * Sends POST requests through HttpManager to a server inside the test and checks the result, the
 * callback and the log. A request is started by a call that returns at once; its outcome arrives
 * while the harness runs frames, so the tests alternate between running frames and asking whether
 * the task is done. The result, the callback and the error line are separate signals, and the
 * tables state what each should be.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/assets/HttpClient.h"
#include "engine/foundation/Log.h"
#include "platform/HttpManager.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

using namespace std::chrono_literals;

/// Runs frames until `done` holds, or gives up after a generous wall-clock guard.
template <class F>
bool FramesUntil(test::Harness& h, F done) {
  // The condition is tested before the first frame, so one that already holds costs no frame. On a
  // timeout the function returns false, and callers assert on it before they read a result.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    h.Frames(1);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A new fixture is built for each test, so each has its own harness and server.
class HttpManagerTest : public ::testing::Test {
 protected:
  test::Harness h;
  test::LocalHttpServer server;
};

TEST_F(HttpManagerTest, Outcomes) {
  test::ExpectErrorLines();
  struct Case {
    const char* name;
    std::string url;
    bool withCallback;
    bool callbackThrows;
    bool result;
    std::optional<std::string> body;  ///< what the callback gets; nullopt: not called
    const char* logged;               ///< a piece of the error line, or null for none
  };
  // An empty body and no call are different outcomes: "200 empty" expects a callback with "",
  // while 404 expects none. A callback that throws has received its body, yet the task's result is
  // false.
  Case cases[] = {
      {"200 with a body", server.Url("/ok"), true, false, true, test::LocalHttpServer::kOkBody, nullptr},
      {"200 empty", server.Url("/empty"), true, false, true, "", nullptr},
      {"200 without a callback", server.Url("/ok"), false, false, true, std::nullopt, nullptr},
      {"404", server.Url("/missing"), true, false, false, std::nullopt, "HTTP status 404"},
      {"connection refused", test::LocalHttpServer::RefusingUrl(), true, false, false, std::nullopt,
       "HttpManager.DoPost failed: "},
      {"callback throws", server.Url("/ok"), true, true, false, test::LocalHttpServer::kOkBody, "no thanks"},
      {"not an http address", "file:///etc/passwd", true, false, false, std::nullopt, "HttpManager.DoPost failed: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::optional<std::string> got;
    std::thread::id calledOn;
    HttpManager::TextCallback cb;
    if (c.withCallback)
      cb = [&, throws = c.callbackThrows](const std::string& body) {
        got = body;
        calledOn = std::this_thread::get_id();
        if (throws) throw std::runtime_error("no thanks");
      };
    auto task = HttpManager::DoPost(c.url, "{\"q\":1}", cb);
    // Checked before any frame has run since the call.
    EXPECT_FALSE(task->IsDone()) << "the call returns before the answer";
    EXPECT_FALSE(got.has_value());
    ASSERT_TRUE(FramesUntil(h, [&] { return task->IsDone(); }));
    EXPECT_EQ(task->Result(), c.result);
    EXPECT_EQ(got, c.body);
    if (got) {
      EXPECT_EQ(calledOn, std::this_thread::get_id()) << "callbacks run on the main thread";
    }
    int errors = 0;
    for (const LogLine& l : log.Lines()) errors += l.level == LogLevel::Error;
    // One failure must give exactly one error line, and a success none.
    if (c.logged) {
      EXPECT_EQ(errors, 1);
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_EQ(errors, 0);
    }
    // A request must be off the books once its task is done, whether it succeeded or failed.
    EXPECT_EQ(HttpClient::InFlight(), 0u);
  }
}

TEST_F(HttpManagerTest, LimitsEndARequest) {
  test::ExpectErrorLines();
  struct Case {
    const char* name;
    const char* path;
    HttpLimits limits;
    // A null here means that the request should succeed; the check of the result below is derived
    // from it.
    const char* logged;
  } cases[] = {
      {"a body past the limit, declared", "/big", {.maxBodyBytes = 1024}, "the answer is larger than 1024 bytes"},
      {"a body past the limit, undeclared",
       "/big-unsized",
       {.maxBodyBytes = 1024},
       "the answer is larger than 1024 bytes"},
      {"a body just within the limit", "/big-unsized", {.maxBodyBytes = test::LocalHttpServer::kBigBody}, nullptr},
      {"a server that never answers", "/silent", {.totalTimeoutMs = 300}, "Timeout was reached"},
      {"a stalled exchange", "/silent", {.lowSpeedBytesPerSecond = 1000, .lowSpeedSeconds = 1}, "Timeout was reached"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the request is posted, so that it runs under this case's limits; fields a case
    // does not name keep their defaults.
    HttpClient::SetLimits(c.limits);
    LogCapture log;
    std::optional<std::string> got;
    auto task = HttpManager::DoPost(server.Url(c.path), "{}", [&](const std::string& body) { got = body; });
    ASSERT_TRUE(FramesUntil(h, [&] { return task->IsDone(); }));
    EXPECT_EQ(task->Result(), c.logged == nullptr);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
      EXPECT_FALSE(got.has_value());
    } else {
      EXPECT_EQ(got.value_or("").size(), test::LocalHttpServer::kBigBody);
    }
    EXPECT_EQ(HttpClient::InFlight(), 0u);
  }
}

TEST_F(HttpManagerTest, SendsTheJsonAsItIs) {
  // Holds text outside ASCII next to quotes and brackets, so re-encoding or escaping on the way
  // would change the body compared below.
  const std::string json = "{\"name\":\"瓦祖鲁\",\"n\":[1,2,3]}";
  auto task = HttpManager::DoPost(server.Url("/ok"), json, nullptr);
  ASSERT_TRUE(FramesUntil(h, [&] { return task->IsDone(); }));
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/ok");
  EXPECT_EQ(requests[0].contentType, "application/json");
  EXPECT_EQ(requests[0].body, json);
}

TEST_F(HttpManagerTest, SeveralInFlightAndFireAndForget) {
  test::ExpectErrorLines();
  std::vector<std::string> bodies;
  auto a = HttpManager::DoPost(server.Url("/ok"), "{}", [&](const std::string& b) { bodies.push_back(b); });
  auto b = HttpManager::DoPost(server.Url("/missing"), "{}", [&](const std::string& body) { bodies.push_back(body); });
  bool posted = false;
  // Post gives no task to ask, so the callback sets a flag for the wait below.
  HttpManager::Post(server.Url("/empty"), "{}", [&](const std::string&) { posted = true; });
  // No frame has run yet: requests count as in flight from the moment they are posted.
  EXPECT_EQ(HttpClient::InFlight(), 3u);
  ASSERT_TRUE(FramesUntil(h, [&] { return a->IsDone() && b->IsDone() && posted; }));
  EXPECT_TRUE(a->Result());
  EXPECT_FALSE(b->Result());
  // The failed request adds nothing and the third callback does not touch the list, so one body
  // remains whatever order the answers came in.
  EXPECT_EQ(bodies, (std::vector<std::string>{test::LocalHttpServer::kOkBody}));
}

TEST_F(HttpManagerTest, ThenRunsOnceDoneOrAtOnce) {
  auto task = HttpManager::DoPost(server.Url("/ok"), "{}", nullptr);
  std::vector<bool> seen;
  task->Then([&](bool ok) { seen.push_back(ok); });
  ASSERT_TRUE(FramesUntil(h, [&] { return task->IsDone(); }));
  // The task is already done, so this call must run its function before it returns; no frame
  // follows that could do it later.
  task->Then([&](bool ok) { seen.push_back(ok); });
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(HttpManagerTest, ACallbackMayPostAgain) {
  std::string second;
  HttpManager::Post(server.Url("/ok"), "{}", [&](const std::string&) {
    // The second request is posted from inside the first one's callback. Its body is empty, so the
    // prefix "got:" is what shows that the callback ran and ends the wait.
    HttpManager::Post(server.Url("/empty"), "{}", [&](const std::string& b) { second = "got:" + b; });
  });
  ASSERT_TRUE(FramesUntil(h, [&] { return !second.empty(); }));
  EXPECT_EQ(second, "got:");
}

}  // namespace
}  // namespace vz
