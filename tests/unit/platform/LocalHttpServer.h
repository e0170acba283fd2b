/*
 * Accepts connections on a background thread, parses each request just far enough to log it, and
 * sends back a canned answer. The constructor binds, listens and starts the thread, so a URL can
 * be used as soon as the object exists; the destructor raises the stop flag, shuts the listening
 * socket and joins. Tests register bodies and read the request log from their own thread, so the
 * file table and the log share one mutex. A request is logged before it is answered, so a client
 * that has its answer will find its request there.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the tests: one connection at a time, one request
// per connection. Paths: "/ok" answers 200 with a JSON body, "/empty" 200 with no body,
// "/big" 200 with kBigBody bytes and their length, "/big-unsized" the same without a
// length, "/silent" never answers (until the client gives up), a path given to Serve its
// body, anything else 404.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vz::test {

class LocalHttpServer {
 public:
  struct Request {
    std::string method, path, contentType, body;
  };
  static constexpr const char* kOkBody = "{\"answer\":42,\"text\":\"好\"}";
  static constexpr size_t kBigBody = 64 * 1024;

  LocalHttpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers running side by side do not collide;
    // getsockname below reads back the number it chose.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::listen(fd_, 16);
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started in the constructor body, when the mutex and containers declared after thread_ are
    // already initialised, because the new thread uses them at once.
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // Set before the shutdown, so that when accept fails the loop in Serve sees the flag and
    // returns instead of trying again. The join then keeps the members alive until the thread is
    // done with them.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  /// Answers GET and POST of `path` with 200 and `body` from now on.
  void Serve(const std::string& path, std::string body) {
    // A second call for the same path replaces its body. Handle checks "/silent", "/ok" and
    // "/empty" before this table, so those cannot be overridden, while an entry for "/big" would
    // win over the built-in answer.
    std::lock_guard lock(mutex_);
    files_[path] = std::move(body);
  }
  // Returns a copy made under the lock, so the caller can walk it while the server thread goes on
  // appending.
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  /// An address on 127.0.0.1 where nothing listens.
  static std::string RefusingUrl() {
    // Binding without listening gets a port number from the kernel; once the socket is closed, a
    // connect to that port is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/ok";
  }

 private:
  static std::string Lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }

  void Serve() {
    while (!stop_) {
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) {
        if (stop_) return;
        continue;
      }
      Handle(c);
      ::close(c);
    }
  }

  // Reads one request and answers it. Serve closes the socket afterwards, so an early return needs
  // no cleanup here.
  void Handle(int c) {
    std::string data;
    char buf[4096];
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof(buf), 0);
      // The client closed or failed before the header was complete; nothing is logged or answered.
      if (n <= 0) return;
      data.append(buf, static_cast<size_t>(n));
    }
    Request r;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    // For "GET /ok HTTP/1.1" sp1 is 3 and sp2 is 7, so the path is the 3 characters from index 4,
    // "/ok". A query string stays part of the path.
    size_t sp1 = first.find(' '), sp2 = first.find(' ', sp1 + 1);
    r.method = first.substr(0, sp1);
    r.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t contentLength = 0;
    // pos stands on the line break before the next header, hence the + 2. The head was cut before
    // the blank line, so the last header finds no further break and end becomes npos, which ends
    // the loop.
    for (size_t pos = lineEnd; pos != std::string::npos && pos < head.size();) {
      size_t start = pos + 2, end = head.find("\r\n", start);
      std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = Lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        if (name == "content-length") contentLength = std::stoul(value);
        if (name == "content-type") r.contentType = value;
      }
      pos = end;
    }
    // The reads above may already have taken in part of the body; the loop below fetches only the
    // rest. If the client closes early, the short body is still logged.
    r.body = data.substr(headerEnd + 4);
    while (r.body.size() < contentLength) {
      ssize_t n = ::recv(c, buf, sizeof(buf), 0);
      if (n <= 0) break;
      r.body.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(r);
    }
    if (r.path == "/silent") {
      // Hold the connection open, answering nothing, until the client closes it.
      while (!stop_) {
        // The 20 ms timeout lets the loop notice stop_ soon after the destructor sets it; a plain
        // recv could block the join for as long as the client waits.
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0 && ::recv(c, buf, sizeof(buf), 0) <= 0) return;
      }
      return;
    }
    int status = 404;
    std::string reason = "Not Found", body = "no such page";
    bool sized = true;
    if (r.path == "/ok") {
      status = 200;
      reason = "OK";
      body = kOkBody;
    } else if (r.path == "/empty") {
      status = 200;
      reason = "OK";
      body.clear();
    } else if (std::lock_guard lock(mutex_); files_.count(r.path)) {
      status = 200;
      reason = "OK";
      // The lock declared in the condition lives to the end of the else-if chain, so the lookup
      // and this read happen under one hold.
      body = files_[r.path];
    } else if (r.path == "/big" || r.path == "/big-unsized") {
      status = 200;
      reason = "OK";
      body.assign(kBigBody, 'x');
      // Without a length the client can tell the end of the body only by the connection closing.
      sized = r.path == "/big";
    }
    std::string response =
        "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: application/json\r\n" +
        (sized ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : "") + "Connection: close\r\n\r\n" + body;
    for (size_t sent = 0; sent < response.size();) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
      // up into an error return instead of a SIGPIPE that would end the test process.
      ssize_t n = ::send(c, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::map<std::string, std::string> files_;
};

}  // namespace vz::test
