// The PNG pictures of the shots and the golden pictures: written and read back the same, and
// errors that name the file.
#include "hosts/png/png_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/screen.h"
#include "tests/support/temp_folder.h"

namespace pimu {
namespace {

// Sends a drawn screen through WritePng and ReadPng and expects the same size and pixels, then
// checks that failed writing and reading throw std::runtime_error.
TEST(Png, WrittenPictureReadsBackTheSame) {
  ScreenDevice screen;
  screen.SetScreenMode(12);
  screen.DrawCircle(320, 240, 100, 14);
  screen.FloodFill(320, 240, 4, 14);
  // The three parts differ, so colour channels exchanged between writing and reading would show.
  screen.SetPaletteEntry(4, 65536 * 10 + 256 * 20 + 30);
  std::vector<std::uint32_t> rgb;
  screen.Render(rgb);
  testing::TempFolder folder;
  auto file = folder.path() / "screen.png";
  WritePng(file, 640, 480, rgb);
  PngPicture back = ReadPng(file);
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_EQ(back.rgb, rgb);
}

TEST(Png, ErrorsNameTheFile) {
  testing::TempFolder folder;
  // The folder is never made, so both writing and reading must fail.
  auto missing = folder.path() / "no_such_folder" / "shot.png";
  std::vector<std::uint32_t> rgb(4, 0);
  // The plus turns each lambda into a plain function pointer. Both need the same signature to
  // share one list, which is why the reader takes pixels it does not use.
  for (auto attempt :
       {+[](const std::filesystem::path&f, std::vector<std::uint32_t>&p) { WritePng(f, 2, 2, p); },
        +[](const std::filesystem::path&f, std::vector<std::uint32_t>&) { ReadPng(f); }}) {
    try {
      attempt(missing, rgb);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("shot.png"), std::string::npos) << e.what();
    }
  }
}

TEST(Png, NotAPngIsAnError) {
  testing::TempFolder folder;
  folder.Write("not_a_png.png", "just text, not a picture");
  EXPECT_THROW(ReadPng(folder.path() / "not_a_png.png"), std::runtime_error);
}

}  // namespace
}  // namespace pimu
