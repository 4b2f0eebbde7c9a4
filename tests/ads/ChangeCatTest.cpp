// The advert placement's cat: shown only while the table enables its placement (active 1),
// blinking between its two frames every 0.75 s.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/UIRoot.h"
#include "shop/ads/ChangeCat.h"

namespace adstest {
namespace {

TEST_F(AdsFixture, TheCatFollowsItsPlacementAndBlinks) {
  engine::UIRoot* root = engine::UIRoot::Create(*engine);
  ChangeCat* cat = shop::AddChangeCat(*engine, &root->transform(), AdSetting::TitleCat, {});
  Frames(2);
  EXPECT_FALSE(cat->cat->gameObject().activeSelf());  // no table yet
  const int id = static_cast<int>(AdSetting::TitleCat);
  for (auto [active, shown] : {std::pair{2, false}, std::pair{0, false}, std::pair{1, true}}) {
    UseTable({AdTable::Status(id, active, 100, 0, 0, 0, 0, "", "", "", "", "")});
    Frames(2);
    EXPECT_EQ(cat->cat->gameObject().activeSelf(), shown) << active;
  }
  ASSERT_GE(cat->catnum, 1);
  ASSERT_LE(cat->catnum, 4);
  const std::string name = "cat" + std::to_string(cat->catnum);
  cat->timer = 0;
  Frames(1);
  EXPECT_EQ(cat->cat->spriteName, name + "_4");
  Frames(8);  // 0.9 s, past 0.75 (a frame is 0.1 s here)
  EXPECT_EQ(cat->cat->spriteName, name + "_5");
  Frames(7);  // past 1.5 s: from the start again
  EXPECT_EQ(cat->cat->spriteName, name + "_4");
}

}  // namespace
}  // namespace adstest
