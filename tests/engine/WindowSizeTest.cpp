// The first window fits the display's usable area in 9 : 16, and a size the player chose is
// kept across runs while it fits.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/WindowSize.h"
#include "support/TempDir.h"

namespace {

using engine::ScreenRect;
using engine::WindowSize;

TEST(WindowSize, FirstSizeFitsTheUsableAreaOfSeveralDisplays) {
  struct Case {
    const char* display;
    ScreenRect usable;
    WindowSize want;
  } cases[] = {
      {"1366x768 laptop with a panel", {0, 28, 1366, 740}, {374, 666}},
      {"1920x1080 with a panel", {0, 0, 1920, 1040}, {526, 936}},
      {"4K", {0, 0, 3840, 2100}, {1063, 1890}},
      {"portrait 1080x1920", {0, 0, 1080, 1880}, {951, 1692}},
      {"narrow and tall", {0, 0, 500, 1000}, {450, 800}},
      {"unknown display", {0, 0, 0, 0}, {540, 960}},
  };
  for (auto& c : cases) {
    WindowSize got = engine::FirstWindowSize(c.usable);
    EXPECT_EQ(got, c.want) << c.display << ": " << got.w << "x" << got.h;
    if (c.usable.h > 0) {
      EXPECT_LE(got.h, c.usable.h * 9 / 10) << c.display;
      EXPECT_LE(got.w, c.usable.w * 9 / 10) << c.display;
      EXPECT_NEAR(got.w * 16.0 / got.h, 9.0, 0.05) << c.display;
    }
  }
}

TEST(WindowSize, TheChosenSizeIsKeptWhileItFits) {
  testsupport::TempDir dir;
  auto file = dir / "config" / "window.json";
  ScreenRect laptop{0, 28, 1366, 740};
  EXPECT_EQ(engine::ChooseWindowSize(laptop, engine::LoadWindowSize(file)),
            engine::FirstWindowSize(laptop));
  ASSERT_TRUE(engine::SaveWindowSize(file, {600, 700}));
  EXPECT_EQ(engine::ChooseWindowSize(laptop, engine::LoadWindowSize(file)), (WindowSize{600, 700}));
  // Moved to a smaller display: the old size would not fit, so the first size is used.
  ScreenRect small{0, 0, 1024, 600};
  EXPECT_EQ(engine::ChooseWindowSize(small, engine::LoadWindowSize(file)),
            engine::FirstWindowSize(small));
  std::ofstream(file) << "{\"width\": \"wide\"}";
  EXPECT_FALSE(engine::LoadWindowSize(file));
}

}  // namespace
