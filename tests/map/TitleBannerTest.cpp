// The title's banner through the real title scene: `AdControllTime` holds it, shows it once
// strictly after its delay (frames of 0.25 s: in the ninth frame, at 2.25 s, not at 2.0 s) and
// closes it on every back key, also before the show.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "shell/SceneManager2.h"
#include "shop/ads/AdPluginObject.h"
#include "shop/ads/AdTriggers.h"

namespace maptest {
namespace {

using Zorvan::Android::Ad::AdController;
using Zorvan::Android::Ad::AdPluginObject;
using Zorvan::Android::Ad::AdType;
using Zorvan::Android::Ad::Company;

// A banner that counts what the slot asks of it.
class CountingBanner : public AdPluginObject {
 public:
  CountingBanner() : AdPluginObject(AdType::Banner) {}
  Company company() const override { return Company::Mediation; }
  void ShowBanner() override { ++shows; }
  void Close() override { ++closes; }
  int shows = 0, closes = 0;
};

class TitleBannerTest : public MapEngineTest {
 protected:
  void BackKey() {
    input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
  }
};

TEST_F(TitleBannerTest, TheBannerShowsOnceAfterItsDelayAndClosesOnTheBackKey) {
  ToTitle();
  auto timers = engine->FindObjectsOfType<AdControllTime>();
  ASSERT_EQ(timers.size(), 1u);
  AdControllTime* timer = timers[0];
  AdController* slot = timer->ad.Get();
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->adSetting, Zorvan::AdSetting::Mediation);
  EXPECT_EQ(slot->adType, AdType::Banner);
  EXPECT_EQ(timer->adOpenTime, 2.0f);
  // The first frames of the title went before any show.
  EXPECT_GE(timer->time, 0.0f);

  auto banner = std::make_shared<CountingBanner>();
  slot->adPluginObject = banner;
  timer->time = 0;
  for (int frame = 1; frame <= 8; ++frame) engine->Frame(0.25f);
  EXPECT_EQ(timer->time, 2.0f);
  EXPECT_EQ(banner->shows, 0);
  engine->Frame(0.25f);
  EXPECT_EQ(timer->time, -1.0f);
  EXPECT_EQ(banner->shows, 1);
  for (int frame = 0; frame < 10; ++frame) engine->Frame(0.25f);
  EXPECT_EQ(banner->shows, 1);

  // The back key closes it (the title's exit dialog opens as well).
  BackKey();
  engine->RunFrames(3);
  EXPECT_EQ(banner->closes, 1);
  EXPECT_EQ(slot->adPluginObject, nullptr);
}

}  // namespace
}  // namespace maptest
