#pragma once
// DebugService: a line protocol over TCP into one script domain, for developers. It exists
// only in development builds (VZ_DEVELOPMENT); a release build compiles none of its
// socket code, and Start there does nothing. It listens on 127.0.0.1 only, one client at a
// time, and works from Poll without ever blocking the frame.
//
// Lines (at most kMaxLineBytes, ended by "\n"), each answered by one line:
//   eval <code>   "ok <values, tab-separated>" or "error <message>"
//   globals       "ok <names, space-separated>"
//   help          "ok eval <code> | globals | help | quit"
//   quit          "ok bye", then the connection closes
// Newlines inside an answer are written as "\n".

#include <string>

namespace vz {

class ScriptDomain;

class DebugService {
 public:
#ifdef VZ_DEVELOPMENT
  static constexpr bool kCompiledIn = true;
#else
  static constexpr bool kCompiledIn = false;
#endif
  static constexpr size_t kMaxLineBytes = 4096;

  explicit DebugService(ScriptDomain& domain);
  ~DebugService();
  DebugService(const DebugService&) = delete;
  DebugService& operator=(const DebugService&) = delete;

  /// Listens on 127.0.0.1:`port` (0: any free port). A busy port logs a warning and
  /// gives false; so does every call in a release build, which has no service.
  bool Start(int port);
  void Stop();
  bool IsListening() const { return listener_ >= 0; }
  /// "127.0.0.1:56000" while listening, else "".
  std::string BoundAddress() const;
  /// Accepts a waiting client, reads what it sent and answers its complete lines.
  void Poll();

 private:
  std::string Answer(const std::string& line);
  void CloseClient();

  ScriptDomain& domain_;
  int listener_ = -1;
  int client_ = -1;
  std::string pending_;
};

}  // namespace vz
