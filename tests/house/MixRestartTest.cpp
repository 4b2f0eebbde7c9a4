// A mix across restarts of the real start-up (the title scene builds the save model and the app
// manager, nothing is loaded by hand): the time away finishes it, it is collected once, and a
// process stopped or a write refused while collecting loses neither the kitten nor the mix.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "engine/SceneRegistry.h"
#include "engine/UIEventSystem.h"
#include "house/CatMixing.h"
#include "house/HouseFixture.h"
#include "house/MixingRules.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"
#include "support/FaultyVfs.h"
#include "support/SaveDataSetup.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using house::CatMixing;
using house::MixParent;

class MixAcrossRestarts : public ::testing::Test {
 protected:
  static constexpr int64_t s = engine::Clock::kTicksPerSecond;
  static constexpr int64_t h = 3600 * s;
  const int64_t morning = 638'000'000'000'000'000;

  void TearDown() override {
    CatMixing::betweenParentsAndKitten = nullptr;
    Stop();
    engine::Clock::SetOverride({});
  }

  // The game started as a player starts it, on this data folder.
  void Boot(const fs::path& folder) {
    engine::ResetForTests::RunAll();
    engine::Clock::SetOverride([this] { return now; });
    testsupport::UseTestSaveData(folder, &poster);
    engine::SceneRegistry::Clear();
    engine = std::make_unique<engine::Engine>();
    engine->SetPreferencesFile(folder / "preferences.json");
    events = std::make_unique<engine::UIEventSystem>(*engine);
    scenes::RegisterAll();
    scenes::InstallOwners();
    engine->LoadSceneNow("Start");
    engine->RunFrames(3);
    ASSERT_TRUE(SaveData::instance);
  }
  // Closing the game: the exit flow stores the timers and the logout time.
  void Quit() {
    engine->Quit();
    engine->RunFrames(1);
    Stop();
  }
  // The process ends with no exit flow at all.
  void Stop() {
    events.reset();
    engine.reset();
    SaveData::UsePoster(nullptr);
  }

  SaveData& Save() { return *SaveData::instance; }
  ORMAccess& Db() { return *Save().oRMAccess; }
  int FlagOf(int catNo, int identityNo) {
    auto row = Db().GetDataItemOne(ORMAccess::Cat, catNo, identityNo);
    return row ? row->use_flag : 99;
  }
  // A first run that starts mixing cat 3 with cat 7 and closes an hour later.
  void StartMixAndClose() {
    Boot(dir.path());
    Db().InsertDataItem(ORMAccess::Cat, 3, 0, 0, 0, 0, 0, ORMAccess::Get);
    Db().InsertDataItem(ORMAccess::Cat, 7, 0, 0, 0, 0, 0, ORMAccess::Get);
    ASSERT_EQ(CatMixing::Start(Save(), mike, tora), house::MixStart::Started);
    now += h;
    Quit();
  }
  // The shipped bred-only kinds have no chance: three draws miss, then the size and the side.
  house::MixDraw Draw() {
    return [this](int min, int) {
      if (draws.empty()) return min;
      int v = draws.front();
      draws.pop_front();
      return v;
    };
  }
  std::optional<house::MixBirth> Collect() {
    draws = {99, 99, 99, 2, 1};
    return CatMixing::Finish(Save(), mike, tora, Draw());
  }
  size_t Kittens(int catNo) {
    size_t n = 0;
    for (const auto& row : Db().GetDataItemList(ORMAccess::Cat))
      if (row.item_id == catNo && row.state04 > 0 && row.state04 < 100) ++n;
    return n;
  }

  testsupport::TempDir dir;
  housetest::QuietPoster poster;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::UIEventSystem> events;
  std::deque<int> draws;
  int64_t now = morning;
  MixParent mike{3, 0}, tora{7, 0};
};

TEST_F(MixAcrossRestarts, TheTimeAwayCountsAndTheKittenIsCollectedOnce) {
  StartMixAndClose();

  // Seven hours after the start the mix runs on from its stored time, the six hours since the
  // close counted away.
  now += 6 * h;
  Boot(dir.path());
  ASSERT_EQ(Save().couplingCatList.size(), 2u);
  EXPECT_NEAR(Save().CalcCouplingRestTime(), house::MixSeconds - 6 * 3600, 2);
  EXPECT_FALSE(CatMixing::Finished(Save()));
  Quit();

  // Thirteen hours after the start it has finished and is collected once.
  now = morning + 13 * h;
  Boot(dir.path());
  ASSERT_TRUE(CatMixing::Finished(Save()));
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::CouplingEnd);
  ASSERT_TRUE(Collect());
  EXPECT_EQ(Kittens(7), 1u);
  EXPECT_FALSE(Collect());
  Quit();

  // The next start has nothing to collect, and a new mix can begin.
  now += h;
  Boot(dir.path());
  EXPECT_FALSE(CatMixing::Finished(Save()));
  EXPECT_FALSE(Collect());
  EXPECT_EQ(Kittens(7), 1u);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Get);
  EXPECT_EQ(CatMixing::Start(Save(), mike, tora), house::MixStart::Started);
}

TEST_F(MixAcrossRestarts, AStartWithTheClockSetBackCountsNothingAway) {
  StartMixAndClose();
  now = morning - 24 * h;
  Boot(dir.path());
  EXPECT_NEAR(Save().CalcCouplingRestTime(), house::MixSeconds, 2);
  Quit();
}

TEST_F(MixAcrossRestarts, AKillBetweenParentsAndKittenKeepsTheMixToCollect) {
  StartMixAndClose();
  now = morning + 13 * h;
  Boot(dir.path());
  // What a kill at that point leaves on disk: the files as they are (the shared-memory index is
  // rebuilt by the next opener).
  testsupport::TempDir killed;
  CatMixing::betweenParentsAndKitten = [&] {
    if (fs::exists(dir / "preferences.json"))
      fs::copy_file(dir / "preferences.json", killed / "preferences.json");
    fs::create_directories(killed / "DB");
    for (const auto& f : fs::directory_iterator(dir / "DB")) {
      std::string name = f.path().filename().string();
      if (name.ends_with("-shm")) continue;
      fs::copy_file(f.path(), killed / "DB" / name);
    }
  };
  ASSERT_TRUE(Collect());
  CatMixing::betweenParentsAndKitten = nullptr;
  Stop();

  Boot(killed.path());
  ASSERT_TRUE(CatMixing::Finished(Save())) << "the kill lost the mix";
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::CouplingEnd);
  EXPECT_EQ(Kittens(7), 0u);
  ASSERT_TRUE(Collect());
  EXPECT_EQ(Kittens(7), 1u);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Get);
}

TEST_F(MixAcrossRestarts, ARefusedKittenWriteKeepsTheParentsMixing) {
  testsupport::FaultyVfs vfs;
  StartMixAndClose();
  now = morning + 13 * h;
  Boot(dir.path());
  CatMixing::betweenParentsAndKitten = [&] { vfs.FailWrites(true); };
  EXPECT_FALSE(Collect());
  vfs.FailWrites(false);
  CatMixing::betweenParentsAndKitten = nullptr;
  EXPECT_TRUE(CatMixing::Finished(Save()));
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::CouplingEnd);
  EXPECT_EQ(Kittens(7), 0u);
  Quit();

  Boot(dir.path());
  ASSERT_TRUE(Collect());
  EXPECT_EQ(Kittens(7), 1u);
  Stop();
}

}  // namespace
