// The launcher display: its turn follows the aim, and each of its two animations steps through
// its frames once, rests on its first frame and starts anew when started again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubble/Archery.h"

using bubble::Archery;

namespace {

// The frames shown after each step of `frameTime`, until the animation rests.
std::vector<std::string> Frames(Archery& a, bool stock, float frameTime) {
  std::vector<std::string> shown{stock ? a.stockSpriteName() : a.spriteName()};
  for (int i = 0; i < 20 && (stock ? a.stockAnimeFlag : a.animeFlag); ++i) {
    a.Update(1.5707964f, frameTime);
    shown.push_back(stock ? a.stockSpriteName() : a.spriteName());
  }
  return shown;
}

}  // namespace

TEST(Archery, EachAnimationPlaysItsFramesOnceAndRestsOnTheFirst) {
  Archery a;
  a.StartAnimation();
  EXPECT_EQ(Frames(a, false, a.animeTime),
            (std::vector<std::string>{"archery1", "archery2", "archery3", "archery4", "archery5",
                                      "archery6", "archery3", "archery1"}));
  EXPECT_FALSE(a.animeFlag);
  a.StartstockAnimation();
  EXPECT_EQ(Frames(a, true, a.stockAnimeTime),
            (std::vector<std::string>{"stock1", "stock2", "stock3", "stock4", "stock2", "stock1"}));
  // A new start in the middle begins again from the first frame.
  a.StartAnimation();
  a.Update(1.5707964f, a.animeTime);
  a.Update(1.5707964f, a.animeTime);
  EXPECT_EQ(a.spriteName(), "archery3");
  a.StartAnimation();
  EXPECT_EQ(a.spriteName(), "archery1");
  // Nothing moves while neither runs.
  Archery idle;
  idle.Update(1.5707964f, 1.0f);
  EXPECT_EQ(idle.spriteName(), "archery1");
  EXPECT_EQ(idle.stockSpriteName(), "stock1");
}

TEST(Archery, TheTurnIsZeroStraightUpAndPositiveToTheLeft) {
  Archery a;
  a.Update(1.5707964f, 0);
  EXPECT_NEAR(a.degrees(), 0.0f, 1e-4f);
  a.Update(1.5707964f + 0.5f, 0);
  EXPECT_NEAR(a.degrees(), 0.5f * 57.29578f, 1e-3f);
}
