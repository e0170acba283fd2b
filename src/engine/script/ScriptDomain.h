#pragma once
// ScriptDomain: one sandboxed Lua 5.4 interpreter holding a loaded script package.
// Scripts see the base functions without file or code loading, the string, table, math
// and utf8 libraries, and the functions the game exposes in the table `Game`; nothing
// reaches files, sockets, the process or the saved record. Every call into a script is
// protected, limited in memory and in instructions, and a failure comes back as text
// with the script's own file and line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vz {

struct ScriptLimits {
  /// The whole interpreter's heap, bytes.
  size_t maxMemoryBytes = 16u << 20;
  /// Virtual-machine instructions one call (a load, an invoke, an evaluation) may run.
  int64_t maxInstructionsPerCall = 20'000'000;
};

class ScriptDomain {
 public:
  /// A game function seen by scripts as Game.<name>(text): its argument as text (or
  /// empty), its answer as text, or nil when it has none.
  using Function = std::function<std::optional<std::string>(const std::string&)>;

  explicit ScriptDomain(ScriptLimits limits = {});
  ~ScriptDomain();
  ScriptDomain(const ScriptDomain&) = delete;
  ScriptDomain& operator=(const ScriptDomain&) = delete;

  /// Makes `fn` callable from scripts as Game.<name>.
  void Expose(const std::string& name, Function fn);

  /// Runs a package's source text (bytecode is refused) so that it defines its types.
  /// `symbols` is the package's symbol file (JSON: chunk name and the source files with
  /// their line ranges), used to name the source line of errors; it may be empty. False
  /// with `error` set when the package cannot be read or its top level fails.
  bool LoadAssembly(const std::string& package, const std::string& symbols, std::string& error);
  bool HasAssembly() const { return loaded_; }

  /// Calls the function `method` of the table at the dotted path `typeName`
  /// ("HotFix_Project.InstanceClass") without arguments. False with `error` set when it
  /// is missing or fails.
  bool Invoke(const std::string& typeName, const std::string& method, std::string& error);

  /// Evaluates one expression (or, failing that, one statement) and gives its values as
  /// text. False with `result` holding the error.
  bool Evaluate(const std::string& code, std::string& result);
  /// Names of the global variables scripts have defined or can see, sorted.
  std::vector<std::string> Globals() const;

  /// Bytes the interpreter holds now.
  size_t MemoryInUse() const;

  /// The interpreter's state; opaque outside the module.
  struct State;

 private:
  bool Run(int nargs, int nresults, std::string& error);
  std::string Readable(const std::string& message) const;

  std::unique_ptr<State> state_;
  bool loaded_ = false;
};

}  // namespace vz
