#pragma once
// HttpManager: posts one JSON text to a web address and hands the response body to a
// callback. Nothing waits: the request runs while frames go on, and the callback runs on
// the main thread. Failures are logged as errors and never reach the caller.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vz {

class HttpManager {
 public:
  /// Receives the whole response body. May be empty.
  using TextCallback = std::function<void(const std::string&)>;

  /// What DoPost completes with, filled in on the main thread when the request has ended.
  class PostTask {
   public:
    bool IsDone() const { return done_; }
    /// True when the request succeeded and the callback ran without error; false until done.
    bool Result() const { return result_; }
    /// Runs `then` with the result once done (at once if it already is).
    void Then(std::function<void(bool)> then);

   private:
    friend class HttpManager;
    void Complete(bool result);
    bool done_ = false;
    bool result_ = false;
    std::vector<std::function<void(bool)>> then_;
  };

  /// Starts posting `strData` to `strUrl` and returns at once; `cb` gets the body of a
  /// successful (2xx) response.
  static void Post(const std::string& strUrl, const std::string& strData, TextCallback cb);
  /// As Post; the task completes with true when the request succeeded and `cb` (if any)
  /// ran without throwing. A failed request does not call `cb`.
  static std::shared_ptr<PostTask> DoPost(const std::string& strUrl, const std::string& strData, TextCallback cb);
};

}  // namespace vz
