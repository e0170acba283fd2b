// The key-value store: one file per key, atomic replacement, keys that cannot leave the
// data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/KeyValueStore.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Exercises the store's static calls against a real data folder that each test's Harness sets up,
// so a Harness must exist before the first call. Results are checked through the calls and through
// the files themselves: the value, the error text, the write count and the folder's contents. The
// listing is sorted because directory iteration promises no order, and a comparison with a fixed
// list would otherwise depend on the file system.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KeyValueStore, KeysNeverNameAPathOutsideTheFolder) {
  struct Case {
    // A std::string rather than a C string, so the key with a NUL inside reaches the store with
    // all three characters instead of as "a".
    std::string key;
    bool valid;
  } cases[] = {
      {"userDataKey", true},
      {"a", true},
      {"userDataKey.damaged-20240101-120000-2", true},
      {"A_b-9.z", true},
      {std::string(128, 'k'), true},
      {std::string(129, 'k'), false},
      {"", false},
      {".", false},
      {"..", false},
      {".hidden", false},
      {"../escape", false},
      {"a/b", false},
      {"/etc/passwd", false},
      {"a\\b", false},
      {"a b", false},
      {"a\nb", false},
      {std::string("a\0b", 3), false},
      {"名字", false},
  };
  test::Harness h;
  for (const Case& c : cases) {
    EXPECT_EQ(KeyValueStore::IsValidKey(c.key), c.valid) << c.key;
    std::string error;
    EXPECT_EQ(KeyValueStore::SetString(c.key, "x", &error), c.valid) << c.key;
    if (!c.valid) {
      EXPECT_NE(error.find("invalid key"), std::string::npos) << error;
    }
  }
  // A leftover temporary would show here as well, since its name starts with a dot and such a name
  // is no valid key.
  for (const auto& name : FilesIn(h.DataDir())) EXPECT_TRUE(KeyValueStore::IsValidKey(name)) << name;
  EXPECT_FALSE(fs::exists(fs::path(h.DataDir()).parent_path().parent_path() / "escape"));
}

TEST(KeyValueStore, SetGetReplaceDelete) {
  test::Harness h;
  EXPECT_FALSE(KeyValueStore::HasKey("k"));
  std::string error;
  EXPECT_EQ(KeyValueStore::GetString("k", &error), std::nullopt);
  EXPECT_EQ(error, "") << "a missing key is not an error";

  ASSERT_TRUE(KeyValueStore::SetString("k", "first"));
  // The length is given because a plain literal would end at the NUL and store just "se".
  ASSERT_TRUE(KeyValueStore::SetString("k", std::string("se\0cond\n", 8)));
  EXPECT_TRUE(KeyValueStore::HasKey("k"));
  EXPECT_EQ(KeyValueStore::GetString("k"), std::string("se\0cond\n", 8));
  // Both sets count, while HasKey and GetString add nothing.
  EXPECT_EQ(KeyValueStore::WriteCount(), 2u);
  EXPECT_EQ(FilesIn(h.DataDir()), std::vector<std::string>{"k"}) << "no temporary file is left behind";
  std::ifstream in(KeyValueStore::PathOf("k"), std::ios::binary);
  std::string onDisk((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(onDisk, std::string("se\0cond\n", 8)) << "one plain file per key";

  ASSERT_TRUE(KeyValueStore::SetString("empty", ""));
  // An empty value comes back as an empty string, not as nullopt, which stands for a missing key.
  EXPECT_EQ(KeyValueStore::GetString("empty"), "");

  EXPECT_TRUE(KeyValueStore::DeleteKey("k"));
  EXPECT_FALSE(KeyValueStore::HasKey("k"));
  EXPECT_TRUE(KeyValueStore::DeleteKey("k")) << "deleting what is not there is fine";
}

TEST(KeyValueStore, RenameNeverReplaces) {
  test::Harness h;
  ASSERT_TRUE(KeyValueStore::SetString("a", "A"));
  ASSERT_TRUE(KeyValueStore::SetString("b", "B"));
  std::string error;
  EXPECT_FALSE(KeyValueStore::RenameKey("a", "b", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(KeyValueStore::GetString("b"), "B");
  EXPECT_EQ(KeyValueStore::GetString("a"), "A");
  ASSERT_TRUE(KeyValueStore::RenameKey("a", "c"));
  EXPECT_FALSE(KeyValueStore::HasKey("a"));
  EXPECT_EQ(KeyValueStore::GetString("c"), "A");
  // A missing source makes a rename fail, although deleting a missing key succeeds.
  EXPECT_FALSE(KeyValueStore::RenameKey("missing", "d"));
}

TEST(KeyValueStore, FailedWriteKeepsTheOldValue) {
  test::Harness h;
  ASSERT_TRUE(KeyValueStore::SetString("k", "old"));
  // A folder where the temporary file would go makes the write fail, even for root.
  std::string blocker = h.App().DataDir() + ".k." + std::to_string(::getpid()) + ".tmp";
  // The name must match the one the store builds from key and process id: for process 42 it is
  // ".k.42.tmp". With another name the write would succeed and the test would prove nothing.
  fs::create_directory(blocker);
  std::string error;
  EXPECT_FALSE(KeyValueStore::SetString("k", "new", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_EQ(KeyValueStore::GetString("k"), "old");
  // Only the first write counts; the failed one leaves the counter alone.
  EXPECT_EQ(KeyValueStore::WriteCount(), 1u);
  fs::remove(blocker);
  EXPECT_TRUE(KeyValueStore::SetString("k", "new"));
  EXPECT_EQ(KeyValueStore::GetString("k"), "new");
}

}  // namespace
}  // namespace vz
