// A software frame sends each pixel that changed to X once, and never more pixels than changed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/PresentRegions.h"

namespace {

using engine::ScreenRect;

TEST(PresentRegions, OverlapsGoOnceAndApartRegionsStayApart) {
  // A region is x, y, width, height. {0, 40, 518, 881} ends with row 920, so it lies wholly inside
  // {0, 0, 518, 921}; rows 0 to 39 and rows 40 to 920 meet and join into that same rectangle
  // without adding a pixel.
  struct Case {
    const char* what;
    std::vector<ScreenRect> changed, sent;
  } cases[] = {
      {"a drag: the moved window and the strip drawn inside it",
       {{0, 40, 518, 881}, {0, 0, 518, 921}},
       {{0, 0, 518, 921}}},
      {"the moved window beside the strip it uncovered",
       {{0, 0, 518, 40}, {0, 40, 518, 881}},
       {{0, 0, 518, 921}}},
      {"the same region twice", {{10, 10, 20, 20}, {10, 10, 20, 20}}, {{10, 10, 20, 20}}},
      {"two far corners",
       {{0, 0, 10, 10}, {500, 900, 10, 10}},
       {{0, 0, 10, 10}, {500, 900, 10, 10}}},
      {"empty regions", {{5, 5, 0, 10}, {1, 1, 4, 4}, {0, 0, 3, -1}}, {{1, 1, 4, 4}}},
      {"nothing", {}, {}},
  };
  // Vectors compare element by element, so the order of the regions counts too.
  for (const Case& c : cases) EXPECT_EQ(engine::RegionsToSend(c.changed), c.sent) << c.what;
}

}  // namespace
