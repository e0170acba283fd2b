#pragma once
// HelloWorld: runs the hot-fix script package. On its first frame it creates a script
// domain, reads the package and its symbol file (then their signatures) as text assets,
// checks them and loads them, and a second later calls the package's entry
// HotFix_Project.InstanceClass.StaticFunTest through the scheduler. Nothing unverified
// reaches the interpreter, and a package that did not load is not called.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/script/DebugService.h"
#include "engine/script/ScriptDomain.h"
#include "hotfix/HotFixPackage.h"

namespace vz {

struct TextAsset;

class HelloWorld : public Component {
  VZ_COMPONENT(HelloWorld)
 public:
  HelloWorld() = default;
  /// A copy starts afresh: domains and streams belong to the running original.
  HelloWorld(const HelloWorld& other) : Component(other) {}

  static constexpr const char* kEntryType = "HotFix_Project.InstanceClass";
  static constexpr const char* kEntryMethod = "StaticFunTest";
  static constexpr float kEntryDelaySeconds = 1.0f;

  /// The interpreter holding the package; made on the first frame, lives with the component.
  std::unique_ptr<ScriptDomain> appdomain;
  /// The package's and the symbol file's bytes while held; cleared on destroy.
  std::optional<std::string> fs;
  std::optional<std::string> p;

  /// Where a development build's script debug service listens (on 127.0.0.1) once the
  /// package has loaded; 0: nowhere. Release builds have no service at all.
  static constexpr int kDebugPort = 56000;
  static inline int debugPort = kDebugPort;
  /// The debug service while it runs; null in release builds.
  DebugService* Debugger() const { return debug_.get(); }
  /// Test harness only: no debug service, so parallel games do not contend for the port.
  static void ResetForTests() { debugPort = 0; }

  /// The scheduler id of the pending entry call, 0 when none.
  int32_t EntryCallId() const { return entryId_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnPackage(std::shared_ptr<TextAsset> asset);
  void OnSymbols(std::shared_ptr<TextAsset> asset);
  void OnSignatures(std::shared_ptr<TextAsset> packageSig, std::shared_ptr<TextAsset> symbolsSig);
  // One set of the four files and where it came from.
  struct Candidate {
    std::string source;
    HotFixFiles files;
    bool unsignedFiles = false;
    bool fromServer = false;
  };
  void FetchFromServer(Candidate shipped);
  void LoadBest(std::vector<Candidate> candidates);
  void CallEntry();
  void ExposeGameApi();

  // Expires on destroy, so asset callbacks that arrive later do nothing.
  std::shared_ptr<bool> alive_;
  std::unique_ptr<DebugService> debug_;
  int32_t entryId_ = 0;
};

}  // namespace vz
