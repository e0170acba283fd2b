/*
 * Gathers up to three sets of script files, picks one and starts it. Start, OnPackage, OnSymbols
 * and OnSignatures form a chain of asset loads, each begun by the callback before it, and together
 * they build the shipped set. When a content server is configured, FetchFromServer adds a
 * downloaded and a cached set; LoadBest then verifies them all, loads the newest and schedules
 * CallEntry. Since the steps are asynchronous, each callback holds a weak pointer to alive_ and
 * tests it before touching the component.
 */
#include "hotfix/HelloWorld.h"

#include <filesystem>
#include <fstream>

#include "core/GameConfig.h"
#include "core/ScheduleHelper.h"
#include "engine/assets/Assets.h"
#include "engine/assets/HttpClient.h"
#include "engine/foundation/AppSettings.h"
#include "engine/foundation/Log.h"
#include "hotfix/HotFixPackage.h"
#include "ui/ToastManager.h"

namespace vz {

namespace {

constexpr const char* kFailure = "加载热更DLL失败";
constexpr const char* kAdvice = "请先生成热更工程 (make hotfix) 再运行";
// A script's log line or toast is cut here, so a runaway string cannot flood the log.
constexpr size_t kMaxScriptText = 1000;

// The four files, by their asset address; the content server and the cache use the same names.
const char* const kCacheFiles[4] = {HotFixPackage::kPackageAddress, HotFixPackage::kSymbolsAddress,
                                    HotFixPackage::kPackageSignatureAddress, HotFixPackage::kSymbolsSignatureAddress};

// An empty result means there is no data folder, and both cache functions then do nothing. The
// folder setting must already end in a separator.
std::string CacheDir() { return AppSettings::dataDir.empty() ? "" : AppSettings::dataDir + "HotFixCache/"; }

// Drops the address's folder: "ILScripts/HotFix_Project.dll.txt" becomes "HotFix_Project.dll.txt"
// inside the cache folder. An address without a slash is kept whole, because npos + 1 wraps to 0.
std::string CachePath(const char* address) {
  const std::string name = address;
  return CacheDir() + name.substr(name.find('/') + 1);
}

// All or nothing: false may leave `files` partly filled, so the caller must drop it. The order of
// `parts` has to match kCacheFiles.
bool ReadCache(HotFixFiles& files) {
  if (CacheDir().empty()) return false;
  std::string* parts[4] = {&files.package, &files.symbols, &files.packageSignature, &files.symbolsSignature};
  for (int i = 0; i < 4; ++i)
    if (!Assets::ReadFile(CachePath(kCacheFiles[i]), *parts[i])) return false;
  return true;
}

// Each file is written aside and renamed, so a crash leaves old or new files, never half
// of one; a mixed set fails its signature check and the shipped files take over.
void WriteCache(const HotFixFiles& files) {
  if (CacheDir().empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(CacheDir(), ec);
  const std::string* parts[4] = {&files.package, &files.symbols, &files.packageSignature, &files.symbolsSignature};
  for (int i = 0; i < 4; ++i) {
    const std::string path = CachePath(kCacheFiles[i]);
    {
      std::ofstream out(path + ".tmp", std::ios::binary | std::ios::trunc);
      out << *parts[i];
      if (!out) {
        Log::Warning("hot-fix: cannot cache " + path);
        return;
      }
    }
    // The inner scope has closed the stream, so its buffer is flushed before the file takes its
    // final name.
    std::filesystem::rename(path + ".tmp", path, ec);
    if (ec) {
      Log::Warning("hot-fix: cannot cache " + path + ": " + ec.message());
      return;
    }
  }
}

// The limit counts bytes, and the ellipsis comes on top of it.
std::string Cut(const std::string& text) {
  return text.size() <= kMaxScriptText ? text : text.substr(0, kMaxScriptText) + "…";
}

}  // namespace

// Start calls this before any package is loaded. The handlers capture nothing, so they do not
// depend on this component's lifetime; nullopt stands for no result, which is also the answer to
// an unknown setting name.
void HelloWorld::ExposeGameApi() {
  appdomain->Expose("log", [](const std::string& text) -> std::optional<std::string> {
    Log::Info("[HotFix] " + Cut(text));
    return std::nullopt;
  });
  appdomain->Expose("toast", [](const std::string& text) -> std::optional<std::string> {
    ToastManager::ShowPlainToast(Cut(text));
    return std::nullopt;
  });
  // Read-only switches of the game; nothing of the player's record.
  appdomain->Expose("setting", [](const std::string& name) -> std::optional<std::string> {
    if (name == "Language") {
      const bool english = GameConfig::instance && GameConfig::instance->Language == LangaugeEnum::En;
      return english ? "En" : "Chs";
    }
    if (name == "Debug") return GameConfig::DebugOn() ? "true" : "false";
    if (name == "PackageVersion") return std::to_string(HotFixPackage::AcceptedVersion());
    return std::nullopt;
  });
}

// alive_ has to be set before the first load: a weak pointer taken from an empty shared pointer is
// expired from the start, and the callback would then do nothing.
void HelloWorld::Start() {
  appdomain = std::make_unique<ScriptDomain>();
  ExposeGameApi();
  alive_ = std::make_shared<bool>(true);
  Log::Info("LoadHotFixAsset");
  std::weak_ptr<bool> alive = alive_;
  Assets::Load<TextAsset>(HotFixPackage::kPackageAddress, [this, alive](std::shared_ptr<TextAsset> asset) {
    if (!alive.expired()) OnPackage(std::move(asset));
  });
}

// A missing package ends the whole chain here, before the content server or the cache is
// consulted. OnSymbols does the same for a missing symbol file.
void HelloWorld::OnPackage(std::shared_ptr<TextAsset> asset) {
  if (!asset) {
    Log::Warning(std::string("热更资源缺失: ") + HotFixPackage::kPackageAddress + ", " + kAdvice);
    return;
  }
  fs = std::move(asset->text);
  std::weak_ptr<bool> alive = alive_;
  Assets::Load<TextAsset>(HotFixPackage::kSymbolsAddress, [this, alive](std::shared_ptr<TextAsset> symbols) {
    if (!alive.expired()) OnSymbols(std::move(symbols));
  });
}

void HelloWorld::OnSymbols(std::shared_ptr<TextAsset> asset) {
  if (!asset) {
    Log::Warning(std::string("热更资源缺失: ") + HotFixPackage::kSymbolsAddress + ", " + kAdvice);
    return;
  }
  p = std::move(asset->text);
  // The two signatures come next, one after the other; both must be in before a check.
  std::weak_ptr<bool> alive = alive_;
  Assets::Load<TextAsset>(HotFixPackage::kPackageSignatureAddress, [this, alive](std::shared_ptr<TextAsset> first) {
    if (alive.expired()) return;
    Assets::Load<TextAsset>(HotFixPackage::kSymbolsSignatureAddress,
                            [this, alive, first](std::shared_ptr<TextAsset> second) {
                              if (!alive.expired()) OnSignatures(first, std::move(second));
                            });
  });
}

// Relies on fs and p having been filled by the two steps before it. A missing signature does not
// stop the chain: it marks the shipped set unsigned, so a server or cached set can still be used.
void HelloWorld::OnSignatures(std::shared_ptr<TextAsset> packageSig, std::shared_ptr<TextAsset> symbolsSig) {
  Candidate shipped{"shipped",
                    {*fs, *p, packageSig ? packageSig->text : "", symbolsSig ? symbolsSig->text : ""},
                    !packageSig || !symbolsSig,
                    false};
  if (AppSettings::contentServer.empty()) {
    LoadBest({std::move(shipped)});
    return;
  }
  FetchFromServer(std::move(shipped));
}

// Sends four requests at once and continues when the last one has answered, in whatever order they
// finish. The callbacks share ownership of `fetch`, so it outlives this call, and the index `i`
// puts each body in its kCacheFiles position.
void HelloWorld::FetchFromServer(Candidate shipped) {
  struct Fetch {
    Candidate shipped;
    std::string bodies[4];
    int answered = 0;
    bool complete = true;
  };
  auto fetch = std::make_shared<Fetch>();
  fetch->shipped = std::move(shipped);
  std::weak_ptr<bool> alive = alive_;
  for (int i = 0; i < 4; ++i) {
    const std::string address = kCacheFiles[i];
    HttpClient::Get(
        AppSettings::contentServer + "/" + address, {}, [this, alive, fetch, i, address](HttpResponse response) {
          if (response.error.empty() && response.status == 200) {
            fetch->bodies[i] = std::move(response.body);
          } else {
            // One failed file rules out the whole download, since a set is only usable with all
            // four.
            fetch->complete = false;
            // An unreachable server would fail all four requests, so a transport error is logged
            // only for the first answer. A bad status is logged for each file.
            if (fetch->answered == 0 || response.error.empty())
              Log::Warning("热更服务器无法取得 " + address + ": " +
                           (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
          }
          // Counts failures too, otherwise the fourth answer would never be recognised. Members
          // are used only after the alive test.
          if (++fetch->answered < 4 || alive.expired()) return;
          std::vector<Candidate> candidates;
          if (fetch->complete) {
            candidates.push_back({"content server",
                                  {fetch->bodies[0], fetch->bodies[1], fetch->bodies[2], fetch->bodies[3]},
                                  false,
                                  true});
          }
          Candidate cached{"cache", {}, false, false};
          if (ReadCache(cached.files)) candidates.push_back(std::move(cached));
          // The order settles ties, because LoadBest replaces its choice only for a higher
          // version: with server 4, cache 4 and shipped 3, the server's set wins.
          candidates.push_back(std::move(fetch->shipped));
          LoadBest(std::move(candidates));
        });
  }
}

// The newest set that passes every check wins; a fetched one is kept for the next start.
void HelloWorld::LoadBest(std::vector<Candidate> candidates) {
  const Candidate* best = nullptr;
  long bestVersion = 0;
  std::string error = "nothing to load";
  for (const Candidate& c : candidates) {
    std::string why = "the package is not signed (no .sig.txt beside it)";
    long version = 0;
    // An unsigned set skips Verify and keeps the preset reason in `why`.
    if (!c.unsignedFiles && HotFixPackage::Verify(c.files, version, why)) {
      if (!best || version > bestVersion) {
        best = &c;
        bestVersion = version;
      }
      continue;
    }
    // The shipped set's reason is kept for the final error message. The other sets only warn, as
    // the shipped one still follows them.
    if (c.source == "shipped") {
      error = why;
    } else {
      Log::Warning("热更包未通过校验 (" + c.source + "): " + why);
    }
  }
  if (best) {
    // Replaces the shipped bytes, so the members hold the set that is handed to the interpreter.
    fs = best->files.package;
    p = best->files.symbols;
    if (best->source != "shipped")
      Log::Info("hot-fix: version " + std::to_string(bestVersion) + " from the " + best->source);
    if (best->fromServer) WriteCache(best->files);
    appdomain->LoadAssembly(*fs, *p, error);
  }
  // Covers both cases: no set passed the checks, or the interpreter did not take the one chosen.
  if (!appdomain->HasAssembly()) {
    Log::Error(std::string(kFailure) + ": " + error + "。" + kAdvice);
    return;
  }
  // Comes after the load, so a version that failed to load does not raise the minimum and shut out
  // older working ones.
  HotFixPackage::Accept(bestVersion);
#ifdef VZ_DEVELOPMENT
  if (debugPort > 0) {
    debug_ = std::make_unique<DebugService>(*appdomain);
    // A service that could not start is dropped, so Debugger() returns null and Update has nothing
    // to poll.
    if (!debug_->Start(debugPort)) debug_.reset();
  }
#endif
  std::weak_ptr<bool> alive = alive_;
  // The id is kept so that OnDestroy can cancel the call during the delay.
  entryId_ = ScheduleHelper::ScheduleOnce(
      [this, alive] {
        if (!alive.expired()) CallEntry();
      },
      kEntryDelaySeconds);
}

void HelloWorld::CallEntry() {
  // The scheduled call has fired, so its id is cleared first; a destroy from here on has nothing
  // to cancel.
  entryId_ = 0;
  std::string error;
  if (!appdomain->Invoke(kEntryType, kEntryMethod, error)) Log::Error("热更脚本出错: " + error);
}

void HelloWorld::Update() {
  if (debug_) debug_->Poll();
}

void HelloWorld::OnDestroy() {
  // A pending entry call must not fire into a destroyed component.
  if (entryId_ != 0) ScheduleHelper::UnSchedule(entryId_);
  entryId_ = 0;
  // Expires the weak pointers held by loads, server requests and the entry call still under way.
  alive_.reset();
  // The debug service was built on a reference to the script domain, so it has to go before
  // appdomain does.
  debug_.reset();
  fs.reset();
  p.reset();
  appdomain.reset();
}

}  // namespace vz
