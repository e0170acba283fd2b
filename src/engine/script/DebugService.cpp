/*
 * Carries text commands from one TCP client into a ScriptDomain and sends back one line for each.
 * Start opens the listening socket, and each Poll then accepts, gathers received bytes in
 * pending_, cuts them into lines and sends what Answer returns. The sockets are non-blocking, so a
 * Poll with nothing to read returns at once. Without VZ_DEVELOPMENT the same methods are compiled
 * as stubs, so callers need no conditional code.
 */
#include "engine/script/DebugService.h"

#include "engine/foundation/Log.h"
#include "engine/script/ScriptDomain.h"

#ifdef VZ_DEVELOPMENT
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace vz {

DebugService::DebugService(ScriptDomain& domain) : domain_(domain) {}

DebugService::~DebugService() { Stop(); }

namespace {

// A line feed becomes a backslash and an n, and carriage returns are dropped, so a multi-line
// traceback still fits the one-line reply.
std::string OneLine(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

}  // namespace

std::string DebugService::Answer(const std::string& line) {
  const size_t space = line.find(' ');
  // Without a space, substr(0, npos) takes the whole line as the verb. "eval 1 + 2" splits at the
  // first space only, into "eval" and "1 + 2", and is answered "ok 3".
  const std::string verb = line.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
  if (verb == "eval") {
    std::string result;
    const bool ok = domain_.Evaluate(rest, result);
    return (ok ? "ok " : "error ") + OneLine(result);
  }
  if (verb == "globals") {
    std::string names;
    for (const auto& n : domain_.Globals()) names += (names.empty() ? "" : " ") + n;
    return "ok " + names;
  }
  if (verb == "help") return "ok eval <code> | globals | help | quit";
  if (verb == "quit") return "ok bye";
  return "error unknown command: " + OneLine(verb.substr(0, 64));
}

#ifdef VZ_DEVELOPMENT

bool DebugService::Start(int port) {
  // Starting again first closes the old listener and client, so a failed Start leaves the service
  // stopped.
  Stop();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    Log::Warning(std::string("script debug service: no socket: ") + std::strerror(errno));
    return false;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this machine only, never the network
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
    Log::Warning("script debug service: port " + std::to_string(port) + " is busy (" + std::strerror(errno) +
                 "); going on without it");
    ::close(fd);
    return false;
  }
  listener_ = fd;
  Log::Info("script debug service on " + BoundAddress());
  return true;
}

// Resetting both descriptors to -1 lets Stop be repeated, as when the destructor follows an
// explicit call.
void DebugService::Stop() {
  CloseClient();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

void DebugService::CloseClient() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
  // Half a line left by this client must not become the start of the next one's first command.
  pending_.clear();
}

std::string DebugService::BoundAddress() const {
  if (listener_ < 0) return "";
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  // Asks the socket itself, because with port 0 the system picks the number.
  if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return "";
  char ip[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &addr.sin_addr, ip, sizeof ip);
  return std::string(ip) + ":" + std::to_string(ntohs(addr.sin_port));
}

void DebugService::Poll() {
  if (listener_ < 0) return;
  const int incoming = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (incoming >= 0) {
    if (client_ >= 0) {
      const char busy[] = "error another client is connected\n";
      (void)!::send(incoming, busy, sizeof busy - 1, MSG_NOSIGNAL);
      ::close(incoming);
    } else {
      client_ = incoming;
    }
  }
  if (client_ < 0) return;
  char buf[1024];
  while (true) {
    const ssize_t n = ::recv(client_, buf, sizeof buf, 0);
    if (n > 0) {
      pending_.append(buf, static_cast<size_t>(n));
      // Stops reading once more than 16384 bytes are held, so a client that keeps sending cannot
      // hold the frame in this loop.
      if (pending_.size() > 4 * kMaxLineBytes) break;  // the rest waits for the next frame
      continue;
    }
    // Zero means the peer closed the connection; EAGAIN or EWOULDBLOCK only means that nothing
    // more has arrived yet.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      CloseClient();
      return;
    }
    break;
  }
  size_t newline;
  while (client_ >= 0 && (newline = pending_.find('\n')) != std::string::npos) {
    // An overlong line stays in pending_, so the check after the loop finds it and refuses it.
    if (newline > kMaxLineBytes) break;
    std::string line = pending_.substr(0, newline);
    pending_.erase(0, newline + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string reply = Answer(line) + "\n";
    (void)!::send(client_, reply.data(), reply.size(), MSG_NOSIGNAL);
    // CloseClient also empties pending_, so commands sent after quit are not run.
    if (line == "quit") CloseClient();
  }
  const size_t end = client_ >= 0 ? pending_.find('\n') : std::string::npos;
  // Measures the first line, or the unfinished text if no newline has come. 4096 bytes without a
  // newline are kept for the next Poll; 4097 end the connection.
  if (client_ >= 0 && (end == std::string::npos ? pending_.size() : end) > kMaxLineBytes) {
    const char tooLong[] = "error line too long\n";
    (void)!::send(client_, tooLong, sizeof tooLong - 1, MSG_NOSIGNAL);
    CloseClient();
  }
}

#else  // a release build: no sockets, nothing listens

// listener_ keeps its initial -1 here, so IsListening is false as well.
bool DebugService::Start(int) { return false; }
void DebugService::Stop() {}
void DebugService::CloseClient() {}
std::string DebugService::BoundAddress() const { return ""; }
void DebugService::Poll() {}

#endif

}  // namespace vz
