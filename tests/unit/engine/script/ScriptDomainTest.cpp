/*
 * Runs small Lua sources in a ScriptDomain and checks what comes back, results as well as error
 * text. Package and Entry build the source, LoadAssembly defines it with the line map in kSymbols,
 * and Invoke then calls the function by type and method name, so a load has to come first.
 * Evaluate needs no assembly: it runs loose text and puts either the values or the error into one
 * string. Globals outlive a call, so the tests make new domains rather than share one.
 */
#include <gtest/gtest.h>

#include "engine/script/ScriptDomain.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <string>

namespace vz {
namespace {

const std::string kSymbols =
    R"({"chunk": "HotFix_Project", "version": 1, "files": [{"file": "Test.lua", "firstLine": 2, "lineCount": 50}]})";

// A package: a version line, then the test's source (so source line n is package line n + 1).
std::string Package(const std::string& source) { return "-- HotFix_Project version 1\n" + source; }

std::string Entry(const std::string& body) {
  return Package("HotFix_Project = { InstanceClass = {} }\nfunction HotFix_Project.InstanceClass.StaticFunTest()\n" +
                 body + "\nend\n");
}

TEST(ScriptDomainTest, LoadsAPackageAndInvokesItsStaticMethod) {
  ScriptDomain domain;
  std::string seen;
  domain.Expose("log", [&seen](const std::string& text) -> std::optional<std::string> {
    seen = text;
    return std::nullopt;
  });
  std::string error;
  // Lua's * binds tighter than .., so the script joins 'hello ' to the integer 42.
  ASSERT_TRUE(domain.LoadAssembly(Entry("Game.log('hello ' .. 6 * 7)"), kSymbols, error)) << error;
  EXPECT_TRUE(domain.HasAssembly());
  EXPECT_TRUE(seen.empty()) << "loading defines, it does not call";
  ASSERT_TRUE(domain.Invoke("HotFix_Project.InstanceClass", "StaticFunTest", error)) << error;
  EXPECT_EQ(seen, "hello 42");
}

TEST(ScriptDomainTest, AMissingTypeOrMethodIsAnErrorNotACrash) {
  ScriptDomain domain;
  std::string error;
  ASSERT_TRUE(domain.LoadAssembly(Entry(""), kSymbols, error)) << error;
  EXPECT_FALSE(domain.Invoke("HotFix_Project.Other", "StaticFunTest", error));
  EXPECT_NE(error.find("type HotFix_Project.Other not found"), std::string::npos) << error;
  EXPECT_FALSE(domain.Invoke("HotFix_Project.InstanceClass", "Nope", error));
  EXPECT_NE(error.find("method HotFix_Project.InstanceClass.Nope not found"), std::string::npos) << error;
  ScriptDomain empty;
  // Without a load even the right names fail, and the call returns false instead of raising.
  EXPECT_FALSE(empty.Invoke("HotFix_Project.InstanceClass", "StaticFunTest", error)) << "nothing loaded";
}

TEST(ScriptDomainTest, ErrorsNameTheSourceFileAndLine) {
  ScriptDomain domain;
  std::string error;
  ASSERT_TRUE(domain.LoadAssembly(Entry("local x = nil\nreturn x.field"), kSymbols, error)) << error;
  EXPECT_FALSE(domain.Invoke("HotFix_Project.InstanceClass", "StaticFunTest", error));
  // rfind with position 0 can match only at the start, so this is a prefix test: file and line
  // must lead the message.
  EXPECT_EQ(error.rfind("Test.lua:4: attempt to index a nil value", 0), 0u) << error;

  ScriptDomain syntax;
  EXPECT_FALSE(syntax.LoadAssembly(Package("local = 1\n"), kSymbols, error));
  EXPECT_EQ(error.rfind("Test.lua:1:", 0), 0u) << error;
  EXPECT_FALSE(syntax.HasAssembly());
}

// What a sandboxed script must not reach, and the call that proves it.
TEST(ScriptDomainTest, TheSandboxReachesNoFilesProcessesOrLoaders) {
  // The first string only labels a failure; the second is the Lua text that is run.
  const char* cases[][2] = {
      {"io", "return io.open('/etc/passwd')"},
      {"os", "return os.execute('true')"},
      {"package", "return package.loadlib('libc.so.6', 'socket')"},
      {"debug", "return debug.getregistry()"},
      {"load", "return load('return 1')()"},
      {"loadfile", "return loadfile('/etc/passwd')"},
      {"dofile", "return dofile('/etc/passwd')"},
      {"require", "return require('socket')"},
      {"collectgarbage", "return collectgarbage('stop')"},
      {"string.dump", "return string.dump(function() end)"},
  };
  for (const auto& c : cases) {
    ScriptDomain domain;
    std::string result;
    // On failure the string holds the error, on success the returned values, which is why it is
    // printed if the call gets through.
    EXPECT_FALSE(domain.Evaluate(c[1], result)) << c[0] << " is reachable: " << result;
  }
  ScriptDomain domain;
  std::string result;
  // The calls above could also fail for reasons of their own, such as a missing module. type()
  // accepts nil without an error, so it shows that the globals themselves are absent.
  ASSERT_TRUE(domain.Evaluate("type(io), type(os), type(package), type(debug), type(require)", result));
  EXPECT_EQ(result, "nil\tnil\tnil\tnil\tnil");
  // Several values come back joined by tabs. utf8.char(20320) is U+4F60, the last character
  // expected below.
  ASSERT_TRUE(domain.Evaluate("string.upper('ok'), math.max(2, 3), #table.pack(1, 2), utf8.char(20320)", result));
  EXPECT_EQ(result, "OK\t3\t2\t你") << "the harmless libraries are there";
}

TEST(ScriptDomainTest, BytecodeIsRefused) {
  // Real bytecode of a harmless chunk, made by a plain interpreter.
  lua_State* L = luaL_newstate();
  ASSERT_EQ(luaL_loadstring(L, "HotFix_Project = {}"), LUA_OK);
  std::string bytecode;
  // lua_dump may hand over the chunk in several parts, so the writer appends; returning 0 tells it
  // to go on. The final 0 keeps the debug information.
  lua_dump(
      L,
      [](lua_State*, const void* p, size_t n, void* ud) {
        static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
        return 0;
      },
      &bytecode, 0);
  // The string owns a copy of the bytes, so the interpreter can be closed before they are used.
  lua_close(L);
  ASSERT_FALSE(bytecode.empty());

  ScriptDomain domain;
  std::string error;
  EXPECT_FALSE(domain.LoadAssembly(bytecode, kSymbols, error));
  EXPECT_NE(error.find("bytecode"), std::string::npos) << error;
  EXPECT_FALSE(domain.HasAssembly());
}

TEST(ScriptDomainTest, AnEndlessLoopIsStoppedAndTheDomainGoesOn) {
  // The last loop is a tail call, which reuses its stack frame: it would never end in a stack
  // overflow, so only the instruction count can stop it.
  const char* loops[] = {
      "while true do end",
      // Catching the budget error does not buy more time.
      "while true do pcall(function() while true do end end) end",
      "local function f() return f() end return f()",
  };
  for (const char* loop : loops) {
    ScriptDomain domain(ScriptLimits{.maxInstructionsPerCall = 200000});
    std::string error;
    ASSERT_TRUE(domain.LoadAssembly(Entry(loop), kSymbols, error)) << error;
    EXPECT_FALSE(domain.Invoke("HotFix_Project.InstanceClass", "StaticFunTest", error)) << loop;
    EXPECT_NE(error.find("instruction budget"), std::string::npos) << loop << ": " << error;
    EXPECT_NE(error.find("Test.lua:"), std::string::npos) << "names where it was stopped: " << error;
    std::string result;
    // The same domain is used again, which shows that the budget is counted per call and not over
    // the domain's life.
    ASSERT_TRUE(domain.Evaluate("1 + 1", result)) << "the next call has a fresh budget: " << result;
    EXPECT_EQ(result, "2");
  }
}

TEST(ScriptDomainTest, AllocatingWithoutEndIsStoppedAtTheMemoryCap) {
  // Three ways to grow: many live strings in a table, one string that doubles (past 4 MiB after
  // about 22 rounds), and a single huge request of 2^40 bytes.
  const char* hogs[] = {
      "local t = {} local i = 0 while true do i = i + 1 t[i] = string.rep('x', 1000) .. i end",
      "local s = 'x' while true do s = s .. s end",
      "return string.rep('x', 1 << 40)",
  };
  for (const char* hog : hogs) {
    // The cap is 4 MiB (4 << 20 = 4194304 bytes). The instruction budget is set high so that
    // memory runs out first.
    ScriptDomain domain(ScriptLimits{.maxMemoryBytes = 4u << 20, .maxInstructionsPerCall = 100'000'000});
    std::string error;
    ASSERT_TRUE(domain.LoadAssembly(Entry(hog), kSymbols, error)) << error;
    EXPECT_FALSE(domain.Invoke("HotFix_Project.InstanceClass", "StaticFunTest", error)) << hog;
    // Either wording is accepted, as a request may be refused by the cap or for its sheer size.
    EXPECT_TRUE(error.find("memory") != std::string::npos || error.find("too large") != std::string::npos)
        << hog << ": " << error;
    EXPECT_LE(domain.MemoryInUse(), 4u << 20);
    std::string result;
    EXPECT_TRUE(domain.Evaluate("'still' .. ' here'", result)) << result;
  }
}

TEST(ScriptDomainTest, ExposedFunctionsTakeAndGiveText) {
  ScriptDomain domain;
  domain.Expose("setting", [](const std::string& name) -> std::optional<std::string> {
    if (name == "Language") return "Chs";
    return std::nullopt;
  });
  domain.Expose("fail", [](const std::string&) -> std::optional<std::string> { throw std::runtime_error("refused"); });
  std::string result;
  // An empty optional reaches Lua as nil, and so does the answer to a table given in place of
  // text. The parentheses cut the last call to exactly one value.
  ASSERT_TRUE(domain.Evaluate("Game.setting('Language'), Game.setting('Other'), (Game.setting({}))", result)) << result;
  EXPECT_EQ(result, "Chs\tnil\tnil");
  // A C++ exception thrown by the callback becomes a script error that carries its message.
  EXPECT_FALSE(domain.Evaluate("Game.fail('x')", result));
  EXPECT_NE(result.find("refused"), std::string::npos) << result;
}

TEST(ScriptDomainTest, EvaluatesStatementsAndListsGlobals) {
  ScriptDomain domain;
  std::string result;
  ASSERT_TRUE(domain.Evaluate("answer = 42", result)) << result;
  // The global set by the previous call is still there, and a bare expression gives back its
  // value.
  ASSERT_TRUE(domain.Evaluate("answer", result));
  EXPECT_EQ(result, "42");
  EXPECT_FALSE(domain.Evaluate("error('boom')", result));
  EXPECT_NE(result.find("boom"), std::string::npos);
  const auto globals = domain.Globals();
  EXPECT_NE(std::find(globals.begin(), globals.end(), "answer"), globals.end());
  EXPECT_NE(std::find(globals.begin(), globals.end(), "Game"), globals.end());
  EXPECT_EQ(std::find(globals.begin(), globals.end(), "io"), globals.end());
}

}  // namespace
}  // namespace vz
