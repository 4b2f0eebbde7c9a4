// The map and the ready window as pictures from the game binary.
#include <gtest/gtest.h>

#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace {

TEST(MapScreenshot, TheMapAndTheReadyWindowArePictures) {
  testsupport::TempDir dir;
  testsupport::Screenshot map =
      testsupport::TakeScreenshot(dir.path(), "--scene StageSelect000", 30);
  ASSERT_TRUE(map.ran);
  EXPECT_EQ(map.width, 540);
  EXPECT_EQ(map.height, 960);
  // A blank window would have the right size too; more than 50 colours means that something was
  // painted.
  EXPECT_GT(map.colours, 50u);

  testsupport::TempDir dir2;
  testsupport::Screenshot ready =
      testsupport::TakeScreenshot(dir2.path(), "--scene StageSelect000 --ready-stage 1", 60);
  ASSERT_TRUE(ready.ran);
  EXPECT_GT(ready.colours, 50u);
  // The bare map passes the colour count as well, so only this comparison can notice that
  // --ready-stage changed nothing.
  EXPECT_NE(ready.png, map.png);
}

}  // namespace
