/*
 * Wraps HttpClient::Post so that a finished request comes down to a single yes or no. DoPost hands
 * back a PostTask; when the response arrives, its handler runs the caller's callback if the
 * request succeeded, logs a failure, and completes the task, which then runs the functions given
 * to Then.
 */
#include "platform/HttpManager.h"

#include <exception>
#include <utility>

#include "engine/assets/HttpClient.h"
#include "engine/foundation/Log.h"

namespace vz {

void HttpManager::PostTask::Then(std::function<void(bool)> then) {
  if (!then) return;
  if (done_) {
    then(result_);
    return;
  }
  then_.push_back(std::move(then));
}

void HttpManager::PostTask::Complete(bool result) {
  done_ = true;
  result_ = result;
  // Taken out before the loop, so a Then call made from one of these functions cannot disturb it:
  // done_ is already set, and the new function runs at once.
  auto waiting = std::move(then_);
  for (auto& then : waiting) then(result);
}

void HttpManager::Post(const std::string& strUrl, const std::string& strData, TextCallback cb) {
  DoPost(strUrl, strData, std::move(cb));
}

std::shared_ptr<HttpManager::PostTask> HttpManager::DoPost(const std::string& strUrl, const std::string& strData,
                                                           TextCallback cb) {
  auto task = std::make_shared<PostTask>();
  // The bare media type: some services refuse a charset parameter.
  HttpClient::Post(strUrl, strData, {"Content-Type: application/json"},
                   [task, cb = std::move(cb)](HttpResponse response) {
                     std::string failure;
                     if (!response.error.empty()) {
                       failure = response.error;
                     } else if (response.status < 200 || response.status > 299) {
                       failure = "HTTP status " + std::to_string(response.status);
                     } else if (cb) {
                       try {
                         cb(response.body);
                       } catch (const std::exception& e) {
                         failure = std::string("the callback failed: ") + e.what();
                       } catch (...) {
                         failure = "the callback failed";
                       }
                     }
                     // The address is not logged: it may carry keys.
                     if (!failure.empty()) Log::Error("HttpManager.DoPost failed: " + failure);
                     // Comes after the callback, so a Then function runs when cb has finished, and
                     // a throw from cb makes the result false.
                     task->Complete(failure.empty());
                   });
  return task;
}

}  // namespace vz
