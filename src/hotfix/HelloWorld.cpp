#include "hotfix/HelloWorld.h"

#include "core/GameConfig.h"
#include "core/ScheduleHelper.h"
#include "engine/assets/Assets.h"
#include "engine/foundation/Log.h"
#include "hotfix/HotFixPackage.h"
#include "ui/ToastManager.h"

namespace vz {

namespace {

constexpr const char* kFailure = "加载热更DLL失败";
constexpr const char* kAdvice = "请先生成热更工程 (make hotfix) 再运行";
// A script's log line or toast is cut here, so a runaway string cannot flood the log.
constexpr size_t kMaxScriptText = 1000;

std::string Cut(const std::string& text) {
  return text.size() <= kMaxScriptText ? text : text.substr(0, kMaxScriptText) + "…";
}

}  // namespace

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

void HelloWorld::OnSignatures(std::shared_ptr<TextAsset> packageSig, std::shared_ptr<TextAsset> symbolsSig) {
  std::string error;
  long version = 0;
  if (!packageSig || !symbolsSig) {
    error = "the package is not signed (no .sig.txt beside it)";
  } else {
    const HotFixFiles files{*fs, *p, packageSig->text, symbolsSig->text};
    if (HotFixPackage::Verify(files, version, error)) appdomain->LoadAssembly(*fs, *p, error);
  }
  if (!appdomain->HasAssembly()) {
    Log::Error(std::string(kFailure) + ": " + error + "。" + kAdvice);
    return;
  }
  HotFixPackage::Accept(version);
#ifdef VZ_DEVELOPMENT
  if (debugPort > 0) {
    debug_ = std::make_unique<DebugService>(*appdomain);
    if (!debug_->Start(debugPort)) debug_.reset();
  }
#endif
  std::weak_ptr<bool> alive = alive_;
  entryId_ = ScheduleHelper::ScheduleOnce(
      [this, alive] {
        if (!alive.expired()) CallEntry();
      },
      kEntryDelaySeconds);
}

void HelloWorld::CallEntry() {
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
  alive_.reset();
  debug_.reset();
  fs.reset();
  p.reset();
  appdomain.reset();
}

}  // namespace vz
