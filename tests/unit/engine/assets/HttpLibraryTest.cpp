// libcurl is no part of the game's start: the game does not link it, and the HTTP client
// opens it for the first request.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/assets/HttpClient.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

bool CurlLoaded() {
  void* lib = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
  if (lib) dlclose(lib);
  return lib != nullptr;
}

TEST(HttpLibraryTest, TheGameStartsWithoutLibcurlAndTheFirstRequestOpensIt) {
  // What the dynamic loader maps when the game starts.
  std::string loaded;
  if (FILE* p = popen("LD_TRACE_LOADED_OBJECTS=1 " VZ_TEST_BINARY, "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) loaded += buf;
    pclose(p);
  }
  ASSERT_NE(loaded.find("libSDL2"), std::string::npos) << loaded;
  EXPECT_EQ(loaded.find("libcurl"), std::string::npos) << loaded;

  test::Harness h(test::Harness::Options{.installGame = false});
  ASSERT_FALSE(CurlLoaded());
  std::optional<HttpResponse> got;
  HttpClient::Get("http://127.0.0.1:1/", {}, [&](HttpResponse r) { got = std::move(r); });
  for (int i = 0; i < 600 && !got; ++i) h.Frames(1);
  ASSERT_TRUE(got);
  EXPECT_TRUE(CurlLoaded());
  EXPECT_FALSE(got->error.empty()) << "nothing listens on port 1";
  EXPECT_EQ(got->error.find("HTTP library"), std::string::npos) << got->error;
}

}  // namespace
}  // namespace vz
