/*
 * Talks to the script debug service over real TCP sockets. Client and service share one thread:
 * while a client waits for an answer it keeps calling Poll, and that is when the service does its
 * work. The service has to be started before a client connects, and tests that start it on port 0
 * read the real port from BoundAddress. Where the service is not compiled in, the protocol tests
 * are skipped and only the refusal to start is checked.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/foundation/Log.h"
#include "engine/script/DebugService.h"
#include "engine/script/ScriptDomain.h"

namespace vz {
namespace {

constexpr int kPort = 56000;

// A blocking client with a short time-out, driving the service's Poll while it waits.
class Client {
 public:
  bool Connect(const std::string& ip, int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The second value is in microseconds, so a receive gives up after 20 ms. Without that limit
    // it would block the only thread and Poll would never be called again.
    timeval tv{0, 20000};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr);
    return ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() {
    if (fd_ >= 0) ::close(fd_);
  }
  /// Sends `line` and returns the answer line (without its newline), "" after a time-out.
  std::string Ask(DebugService& service, const std::string& line) {
    // The newline ends the request. MSG_NOSIGNAL makes a send to a closed connection return an
    // error instead of killing the test process with a signal.
    const std::string out = line + "\n";
    ::send(fd_, out.data(), out.size(), MSG_NOSIGNAL);
    return ReadLine(service);
  }
  std::string ReadLine(DebugService& service) {
    // With 20 ms for each receive, 100 rounds bound the wait to about two seconds.
    for (int i = 0; i < 100; ++i) {
      service.Poll();
      char buf[4096];
      const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      // A time-out returns -1, which adds nothing and lets the loop poll again. Zero means that
      // the service closed the connection, which ends the wait.
      if (n > 0) got_.append(buf, static_cast<size_t>(n));
      if (n == 0) break;
      const size_t nl = got_.find('\n');
      if (nl != std::string::npos) {
        std::string line = got_.substr(0, nl);
        // Bytes after the newline stay in got_ for the next call, since one receive may bring more
        // than one line.
        got_.erase(0, nl + 1);
        return line;
      }
    }
    return "";
  }

 private:
  int fd_ = -1;
  std::string got_;
};

bool PortTaken(int port) {
  Client probe;
  // A connection that succeeds means something is listening; the probe's destructor closes it on
  // return.
  return probe.Connect("127.0.0.1", port);
}

// A non-loopback IPv4 address of this machine, or "" when it has none.
std::string OtherAddress() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return "";
  std::string found;
  for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
    // An interface can be listed without an address, so the pointer is tested before the family is
    // read.
    if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
    // The address is in network byte order; after ntohl the top byte is the first number, and 127
    // there covers the whole loopback range.
    if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
    char ip[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &in->sin_addr, ip, sizeof ip);
    found = ip;
  }
  ::freeifaddrs(list);
  return found;
}

TEST(DebugServiceTest, ListensOnLoopbackPort56000InDevelopmentBuildsOnly) {
  // Taken before Start, since afterwards the service's own listener would answer the probe.
  const bool takenBefore = PortTaken(kPort);
  ScriptDomain domain;
  DebugService service(domain);
  if (!DebugService::kCompiledIn) {
    EXPECT_FALSE(service.Start(kPort));
    EXPECT_FALSE(service.IsListening());
    if (!takenBefore) {
      EXPECT_FALSE(PortTaken(kPort)) << "a release build refuses connections";
    }
    return;
  }
  if (takenBefore) GTEST_SKIP() << "something else on this machine holds port 56000";
  ASSERT_TRUE(service.Start(kPort));
  EXPECT_EQ(service.BoundAddress(), "127.0.0.1:56000") << "loopback only";
  Client client;
  ASSERT_TRUE(client.Connect("127.0.0.1", kPort));
  EXPECT_EQ(client.Ask(service, "eval 6 * 7"), "ok 42");
  const std::string other = OtherAddress();
  if (!other.empty()) {
    Client outside;
    EXPECT_FALSE(outside.Connect(other, kPort)) << "not reachable on " << other;
  }
}

TEST(DebugServiceTest, SpeaksItsLineProtocol) {
  if (!DebugService::kCompiledIn) GTEST_SKIP() << "a release build has no debug service";
  ScriptDomain domain;
  DebugService service(domain);
  // Port 0 lets the system choose a free port, so this test does not depend on a fixed one.
  ASSERT_TRUE(service.Start(0));
  const std::string address = service.BoundAddress();
  const int port = std::stoi(address.substr(address.find(':') + 1));
  Client client;
  ASSERT_TRUE(client.Connect("127.0.0.1", port));
  // Only the beginning of an answer is compared, so "ok " accepts whatever follows. The order
  // matters: the second row and the globals check rely on the variable set by the first. In the
  // second row the values are parted by a tab, and the newline inside the string comes back
  // escaped, which keeps the answer on one line.
  const char* exchanges[][2] = {
      {"eval answer = 41 + 1", "ok "},
      {"eval answer, 'a\\nb'", "ok 42\ta\\nb"},
      {"eval error('boom')", "error console:1: boom"},
      {"eval io.open('x')", "error console:1: attempt to index a nil value (global 'io')"},
      {"help", "ok eval <code> | globals | help | quit"},
      {"frobnicate now", "error unknown command: frobnicate"},
  };
  for (const auto& e : exchanges) {
    const std::string answer = client.Ask(service, e[0]);
    EXPECT_EQ(answer.substr(0, std::string(e[1]).size()), e[1]) << e[0] << " -> " << answer;
  }
  const std::string globals = client.Ask(service, "globals");
  EXPECT_EQ(globals.rfind("ok ", 0), 0u);
  EXPECT_NE(globals.find(" answer "), std::string::npos) << globals;
  EXPECT_EQ(globals.find(" io "), std::string::npos) << globals;

  Client second;
  ASSERT_TRUE(second.Connect("127.0.0.1", port));
  // The refusal arrives unasked, so it is read without sending anything. After quit the place is
  // free for the third client.
  EXPECT_EQ(second.ReadLine(service), "error another client is connected");
  EXPECT_EQ(client.Ask(service, "quit"), "ok bye");
  Client third;
  ASSERT_TRUE(third.Connect("127.0.0.1", port));
  EXPECT_EQ(third.Ask(service, std::string(DebugService::kMaxLineBytes + 10, 'x')), "error line too long");
}

TEST(DebugServiceTest, ABusyPortIsAWarningAndTheGameGoesOn) {
  if (!DebugService::kCompiledIn) GTEST_SKIP() << "a release build has no debug service";
  ScriptDomain domain;
  DebugService first(domain);
  ASSERT_TRUE(first.Start(0));
  const std::string address = first.BoundAddress();
  const int port = std::stoi(address.substr(address.find(':') + 1));
  // Set up before the second Start, so that it catches the warning.
  LogCapture log;
  DebugService second(domain);
  EXPECT_FALSE(second.Start(port));
  EXPECT_FALSE(second.IsListening());
  // Polling has to be harmless after a failed Start, as callers may go on doing it every frame.
  second.Poll();
  bool warned = false;
  for (const auto& line : log.Lines())
    warned = warned || (line.level == LogLevel::Warning && line.text.find("is busy") != std::string::npos);
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace vz
