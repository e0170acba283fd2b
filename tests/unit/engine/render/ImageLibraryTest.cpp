// SDL_image opened on the first picture decoded: without it every decode fails with the
// reason, said once, and the game goes on.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/foundation/Log.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/Texture.h"
#include "support/ErrorLineGuard.h"
#include "support/TestSupport.h"

namespace vz {
namespace {

TEST(ImageLibraryTest, WithoutTheLibraryAPictureFailsWithTheReasonSaidOnce) {
  // The library is opened once per process; ctest runs each test in a process of its own.
  if (!ImageLibrary::UseFileForTests("libvz-no-such-image-library.so"))
    GTEST_SKIP() << "the library was opened before this test in the same process";
  test::ExpectErrorLinesStartingWith("pictures: cannot load libvz-no-such-image-library.so");
  test::ExpectErrorLinesStartingWith("picture cannot be decoded: a.png");
  LogCapture log;
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  EXPECT_EQ(Texture::FromBytes(png, "a.png"), nullptr);
  EXPECT_EQ(Texture::FromBytes(png, "a.png"), nullptr);
  EXPECT_FALSE(ImageLibrary::Opened());
  EXPECT_EQ(ImageLibrary::SavePNG(nullptr, "/nowhere.png"), -1);
  EXPECT_NE(std::string(SDL_GetError()).find("libvz-no-such-image-library.so"), std::string::npos);
  int said = 0;
  for (const auto& line : log.Lines()) said += line.text.find("pictures: cannot load") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(log.Contains("picture cannot be decoded: a.png (cannot load libvz-no-such-image-library.so"));
}

}  // namespace
}  // namespace vz
