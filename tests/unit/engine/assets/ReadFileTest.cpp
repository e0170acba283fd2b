// Reading an asset file whole: every byte as stored, whatever its size; a folder, a
// missing file or nothing readable is no asset.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

TEST(ReadFileTest, ReadsEveryByteOfAFileAndNothingOfWhatIsNoFile) {
  test::TempDir dir;
  std::string big(300000, 'x');
  for (size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>(i % 256);  // NUL bytes among them
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {{"empty", ""}, {"one byte", "a"}, {"text", "第一行\n第二行"}, {"large", big}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.Path() + "/" + c.what;
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string out = "left over";
    ASSERT_TRUE(Assets::ReadFile(path, out));
    EXPECT_EQ(out, c.bytes);
  }
  // A file that says it is empty but is not (as under /proc) is read to its end.
  std::string proc;
  ASSERT_TRUE(Assets::ReadFile("/proc/self/status", proc));
  EXPECT_NE(proc.find("Name:"), std::string::npos);

  std::string out = "kept";
  std::filesystem::create_directory(dir.Path() + "/folder");
  EXPECT_FALSE(Assets::ReadFile(dir.Path() + "/folder", out));
  EXPECT_FALSE(Assets::ReadFile(dir.Path() + "/missing", out));
  EXPECT_EQ(out, "kept") << "a failed read leaves the output as it was";
}

}  // namespace
}  // namespace vz
