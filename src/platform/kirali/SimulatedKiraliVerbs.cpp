/*
 * Gives the driver an "sdk" verb that triggers adverts and outside events by hand. Adverts are
 * requested through Platform, the way the game asks for them, whereas pushes, web messages and
 * notices are raised directly on the current simulated SDK. The first argument picks the event and
 * the count of the rest must fit.
 */
#include "platform/kirali/SimulatedKiraliVerbs.h"

#include <charconv>

#include "engine/app/Driver.h"
#include "engine/foundation/Log.h"
#include "platform/Platform.h"
#include "platform/kirali/SimulatedKirali.h"

namespace vz {
namespace {

constexpr const char* kUsage =
    "usage: sdk reward | fullscreen | push TITLE TEXT | click TITLE TEXT | web TEXT | ab CONFIG | "
    "realname adult|minor|fail | antiaddiction auto|notice";

// Reads args[1] and args[2] unchecked, so callers must first make sure that both are there.
KiraliApi::PushMessage Message(const std::vector<std::string>& args) {
  KiraliApi::PushMessage m;
  m.from = 1;
  m.title = args[1];
  m.text = args[2];
  m.openUrl = "https://www.example.com/vazurur/news";
  m.msgId = 1001;
  return m;
}

std::string Run(const std::vector<std::string>& args) {
  SimulatedKirali* sdk = SimulatedKirali::Current();
  if (!sdk) return "sdk: the game does not run with the simulated SDK (start it with --platform android)";
  if (args.empty()) return kUsage;
  const std::string& what = args[0];
  // Counts what follows the event name: "push Hi There" gives 2. The subtraction cannot wrap,
  // because empty input has returned above.
  size_t n = args.size() - 1;
  if (what == "reward" && n == 0) {
    Platform::CreateRewardVideo(
        [](bool watched) { Log::Info(std::string("sdk reward: called back with ") + (watched ? "true" : "false")); },
        "", "");
  } else if (what == "fullscreen" && n == 0) {
    Platform::CreateFullScreenVideoAd();
  } else if (what == "push" && n == 2) {
    sdk->ArrivePush(Message(args));
  } else if (what == "click" && n == 2) {
    sdk->ClickNotification(Message(args));
  } else if (what == "web" && n == 1) {
    sdk->SendWebMessage(args[1]);
  } else if (what == "ab" && n == 1) {
    sdk->FinishAbTest(true, args[1]);
  } else if (what == "realname" && n == 1 && (args[1] == "adult" || args[1] == "minor")) {
    sdk->PassRealName(args[1] == "adult");
  } else if (what == "realname" && n == 1 && args[1] == "fail") {
    sdk->FailRealName(4001, "身份信息不匹配");
  } else if (what == "antiaddiction" && n == 1 && (args[1] == "auto" || args[1] == "notice")) {
    sdk->TriggerAntiAddiction({.AutoPopup = args[1] == "auto", .CanPlayTime = 0});
  } else {
    return kUsage;
  }
  // An empty answer means the request was accepted, not that its effect has happened: raised
  // events reach the game on a later frame.
  return {};
}

}  // namespace

void RegisterSimulatedKiraliVerbs() {
  Driver::RegisterVerb("sdk", [](Driver&, const std::vector<std::string>& args) { return Run(args); });
}

}  // namespace vz
