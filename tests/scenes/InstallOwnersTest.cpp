// Every need of every part is installed by its owner at start-up: after InstallOwners no field of
// a Needs struct still holds its default, except the few whose default is the behaviour.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/DataNeeds.h"
#include "engine/ResetForTests.h"
#include "events/EventsNeeds.h"
#include "foundation/AndroidManager.h"
#include "foundation/BasicSecurity.h"
#include "foundation/DrawView.h"
#include "foundation/FoundationNeeds.h"
#include "foundation/Platform.h"
#include "foundation/WidgetText.h"
#include "scenes/InstallOwners.h"
#include "shell/ShellNeeds.h"
#include "shop/ads/AdTriggers.h"
#include "shop/video/RewardedVideo.h"
#include "shop/video/VideoAdButton.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/ShopNeeds.h"
#include "stage/MapNeeds.h"
#include "stage/StageNeeds.h"
#include "support/NeedsFields.h"

namespace {

// The declaration-order indexes of the fields of `installed` that still hold their default,
// less the exempted ones.
template <class T>
class DefaultFields {
 public:
  // Leaves one field out of the report and returns the object, so calls can be chained before In.
  // An exempted field is skipped whether or not someone installed it.
  template <class M>
  DefaultFields& Except(M T::*field) {
    // A pointer to member cannot be stored in a set or compared across field types. A throwaway
    // object turns it into a byte offset, which In works out the same way for the installed
    // object.
    T probe{};
    exempt_.insert(reinterpret_cast<const char*>(&(probe.*field)) -
                   reinterpret_cast<const char*>(&probe));
    return *this;
  }
  // Compares each field of the installed object with the same field of a freshly built T. An empty
  // result means that every field outside the exemptions was replaced.
  std::vector<size_t> In(T& installed) const {
    T defaults{};
    std::vector<size_t> left;
    testsupport::ForEachFieldPair(installed, defaults, [&](auto& a, auto& b, size_t index) {
      auto offset = reinterpret_cast<const char*>(&a) - reinterpret_cast<const char*>(&installed);
      if (testsupport::SameTarget(a, b) && !exempt_.count(offset)) left.push_back(index);
    });
    return left;
  }

 private:
  // Byte offsets from the start of a T, not declaration indexes.
  std::set<std::ptrdiff_t> exempt_;
};

// A part with a need that nobody installs.
struct PlantedNeeds : engine::Needs<PlantedNeeds> {
  // The three fields have the indexes 0, 1 and 2, which the test below expects by number, so their
  // order matters.
  std::function<int()> installed = [] { return 0; };
  std::function<void(int)> forgotten = [](int) {};
  std::function<bool()> ownDefault = [] { return true; };
};

// Proves that the check can fail at all; without this, a comparison that never reported anything
// would let the real test below pass.
TEST(InstallOwnersTest, TheCheckFindsANeedLeftAtItsDefault) {
  PlantedNeeds& needs = PlantedNeeds::Get();
  EXPECT_EQ(testsupport::FieldCount<PlantedNeeds>(), 3u);
  // This has to come before the assignment below, because Get gives the shared object and nothing
  // in it may be installed yet.
  EXPECT_EQ(DefaultFields<PlantedNeeds>().In(needs), (std::vector<size_t>{0, 1, 2}));
  needs.installed = [] { return 1; };
  // Index 0 is now installed and index 2 is exempted, which leaves only the forgotten field, index
  // 1.
  EXPECT_EQ(DefaultFields<PlantedNeeds>().Except(&PlantedNeeds::ownDefault).In(needs),
            (std::vector<size_t>{1}));
}

// A failure prints the declaration-order indexes of the fields left over, counted from 0. A new
// field in one of these structs has to be installed by InstallOwners or be exempted here with a
// reason.
TEST(InstallOwnersTest, EveryNeedHasItsOwner) {
  scenes::InstallOwners();
  const std::vector<size_t> none;
  // The shell's server flows are the app manager's own (it is their owner).
  using Shell = shell::ShellNeeds;
  EXPECT_EQ(DefaultFields<Shell>()
                .Except(&Shell::loadUserStatus)
                .Except(&Shell::updateUserStatus)
                .Except(&Shell::initInformationDialog)
                .Except(&Shell::openInformationDialog)
                .Except(&Shell::updateInformationDialog)
                .Except(&Shell::post)
                .In(Shell::Get()),
            none);
  // Sounds, music, sprite texts and the information dialog go to the app manager, built before.
  EXPECT_EQ(DefaultFields<StageNeeds>()
                .Except(&StageNeeds::playSound)
                .Except(&StageNeeds::setBgm)
                .Except(&StageNeeds::openInformationDialog)
                .Except(&StageNeeds::allSpriteTranslationInit)
                .In(StageNeeds::Get()),
            none);
  // The exemptions belong to one struct only: playSound is listed for the stage and again here,
  // because each struct has a field of its own.
  EXPECT_EQ(DefaultFields<MapNeeds>()
                .Except(&MapNeeds::playSound)
                .Except(&MapNeeds::mapMusic)
                .Except(&MapNeeds::catFeatures)
                .In(MapNeeds::Get()),
            none);
  EXPECT_EQ(DefaultFields<ShopNeeds>().Except(&ShopNeeds::playBuySound).In(ShopNeeds::Get()), none);
  // The login bonus's day is the wall clock's.
  EXPECT_EQ(DefaultFields<EventsNeeds>().Except(&EventsNeeds::today).In(EventsNeeds::Get()), none);
  // These two have no exemptions, so a single field left at its default fails the test.
  EXPECT_EQ(DefaultFields<DataNeeds>().In(DataNeeds::Get()), none);
  EXPECT_EQ(DefaultFields<FoundationNeeds>().In(FoundationNeeds::Get()), none);
}

// Class-wide state that tests or a run change comes back before the next test.
TEST(InstallOwnersTest, ClassWideStateComesBackBeforeEachTest) {
  // One piece of class-wide state: change moves it off its starting value, and fresh tells whether
  // it holds that value.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> fresh;
  };
  // Each change must pick a value that its fresh rejects, such as 0.2 seconds against the starting
  // 5, or the case fails before any reset.
  const std::vector<Case> cases = {
      {"the desktop advert's length", [] { AdmobVideoMediationManager::DesktopAdSeconds = 0.2f; },
       [] { return AdmobVideoMediationManager::DesktopAdSeconds == 5; }},
      {"the plug-in wait", [] { Velmora::Android::AndroidManager::waitTime = 5; },
       [] { return Velmora::Android::AndroidManager::waitTime == 0; }},
      {"the shop configuration's version", [] { DiamondShop::ConfigVersion = 3; },
       [] { return DiamondShop::ConfigVersion == 0; }},
      {"the video heart's flight", [] { VideoAdButton::AnimationFlag = true; },
       [] { return !VideoAdButton::AnimationFlag; }},
      {"the ad-unit ids",
       [] {
         AdmobAdScript::AdMobMediationID = "m";
         AdmobAdScript::AdMobInterstitialID = "i";
       },
       [] {
         // Both ids must be empty, so a reset that clears only one of them is caught.
         return AdmobAdScript::AdMobMediationID.empty() &&
                AdmobAdScript::AdMobInterstitialID.empty();
       }},
      {"the hardware keys", [] { foundation::Platform::SetHardwareKeys(false); },
       [] { return foundation::Platform::HasHardwareKeys(); }},
      {"the security defaults", [] { Velmora::Basic::Security::SetDefaults("p", "s"); },
       [] { return Velmora::Basic::Security::Password().empty(); }},
      {"the label country",
       [] { Zorvan::WidgetLabelLocalization::Country = Zorvan::CountryCode::US; },
       [] { return Zorvan::WidgetLabelLocalization::Country == Zorvan::CountryCode::JP; }},
      {"the overlay's log lines",
       [] {
         // The handler is called directly, which puts a line in the queue without going through
         // the engine's log.
         Velmora::SceneScript::Profiler::DrawView::DebugLogHandler(engine::LogLevel::Info, "x");
       },
       [] { return Velmora::SceneScript::Profiler::DrawView::logQueue().empty(); }},
  };
  // The first check shows that the change took effect; otherwise the second would pass even if the
  // reset did nothing. State that no registered reset covers fails the second check. Resetting
  // inside the loop also keeps one case's change from reaching the next.
  for (const Case& c : cases) {
    c.change();
    EXPECT_FALSE(c.fresh()) << c.what;
    engine::ResetForTests::RunAll();
    EXPECT_TRUE(c.fresh()) << c.what;
  }
}

}  // namespace
