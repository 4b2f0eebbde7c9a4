/*
 * Checks how the current world and the endless event decide which stage number, stage table, name
 * and star list WorldManager works with. Most tests assign worldMode and the other static state
 * directly and then ask the getters; SetWorld is used where its side effects matter. That state is
 * shared, so the order of assignments within a test counts. Tests of stored stars write through a
 * save or straight into the database, then load a save to see what was kept.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/Settings.h"

namespace {

using WorldManagerTest = DataFixture;
using Mode = WorldManager::Mode;

TEST_F(WorldManagerTest, SetWorldFlagsAndLoadsTheMap) {
  WorldManager::SetWorld(Mode::Event1);
  EXPECT_TRUE(StageData::OldMapEventFlag());
  EXPECT_TRUE(StageData::OldMapFlag);
  WorldManager::SetWorld(Mode::Difficult);
  EXPECT_FALSE(StageData::OldMapEventFlag());
  EXPECT_EQ(WorldManager::prevWorldMode, Mode::Event1);
  // The scene is loaded on each SetWorld call, even when the map shown is already the same one.
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"StageSelect000", "StageSelect000"}));
  // Leaving Difficult keeps the flag until the map settles it.
  WorldManager::SetWorld(Mode::Normal);
  EXPECT_TRUE(StageData::NotUpdateFlag);
  StageData::SetEndlessEventFlag(false);
  EXPECT_FALSE(StageData::NotUpdateFlag);
  // Assigning the mode directly bypasses SetWorld, so the flag can only come from
  // SetEndlessEventFlag, which settles it by the current world: cleared in Normal, set in
  // Difficult.
  WorldManager::worldMode = Mode::Difficult;
  StageData::SetEndlessEventFlag(false);
  EXPECT_TRUE(StageData::NotUpdateFlag);
}

TEST_F(WorldManagerTest, EndlessEventPlayStoresNothing) {
  auto* s = CreateSave();
  StageData::stageNumber = 7;
  StageData::SetEndlessEventFlag(true);
  EventState::EventRankingEventId = 12;
  // While the endless event is on, the chosen stage 7 is ignored and play counts as stage 1.
  EXPECT_EQ(WorldManager::GetStageNumber(), 1);
  EXPECT_EQ(WorldManager::GetStageNumberAsServer(), 12);
  EventState::WeeklyEvent = true;
  EventState::WeeklyEventRankingEventId = 4;
  // The weekly event wins over the ranking id 12 that is still set, and its own id is moved up by
  // 1000: 4 becomes 1004.
  EXPECT_EQ(WorldManager::GetStageNumberAsServer(), 1004);
  // The call reports success although nothing is stored, so a true result does not prove that a
  // star was written.
  EXPECT_TRUE(WorldManager::SaveStarData({3}, 1, 3));
  EXPECT_TRUE(s->data.stageStars.empty());
  // The endless table's own board, whatever the world.
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::TouchTotal), "40");
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::Blocks),
            StageData::endlessEventStageData()[1]);

  WorldManager::worldMode = Mode::Difficult;
  DifficultStageData::stageNumber = 4;
  // In Difficult the same flag changes neither the stage number nor the saving of stars: stage 4
  // is reported and the list is kept.
  StageData::SetEndlessEventFlag(true);
  EXPECT_EQ(WorldManager::GetStageNumber(), 4);
  EXPECT_TRUE(WorldManager::SaveStarData({2}, 1, 2));
  EXPECT_EQ(s->stageStarsData.difficult, std::vector<int>{2});
}

TEST_F(WorldManagerTest, ServerNumbersAndNames) {
  EXPECT_EQ(WorldManager::GetStageNumberAsServer(), -1);
  struct Case {
    Mode mode;
    int number;
    const char* name;
  };
  Event1StageData::EventDataNo = 3;
  // Each world shifts stage 7 by its own offset, for example 2000 for Difficult and 3000 for
  // Monday. The 13007 of Event1 is expected with EventDataNo at 3.
  for (auto c : {Case{Mode::Normal, 7, "Stage"}, Case{Mode::Difficult, 2007, "DifficultStage"},
                 Case{Mode::Event1, 13007, "EventStage"},
                 Case{Mode::Saturday_Sunday, 8007, "SundayEventStage"},
                 Case{Mode::Monday, 3007, "MondayEventStage"},
                 Case{Mode::Friday, 7007, "FridayEventStage"}}) {
    WorldManager::worldMode = c.mode;
    WorldManager::SetStageNumber(7);
    EXPECT_EQ(WorldManager::GetStageNumberAsServer(), c.number) << c.name;
    EXPECT_EQ(WorldManager::GetStageName(), c.name);
  }
  // A mode that matches no world gets a different fallback from each getter: -1 for numbers,
  // "error" for the name, an empty sprite name, a null table and false from saving.
  WorldManager::worldMode = static_cast<Mode>(9);
  EXPECT_EQ(WorldManager::GetStageNumberAsServer(), -1);
  EXPECT_EQ(WorldManager::GetStageName(), "error");
  EXPECT_EQ(WorldManager::GetBackgroundSpriteName(), "");
  EXPECT_EQ(WorldManager::GetStageData(), nullptr);
  EXPECT_EQ(WorldManager::GetStageTotal(), -1);
  EXPECT_EQ(WorldManager::GetStageStarsCount(), -1);
  EXPECT_FALSE(WorldManager::SaveStarData({1}, 1, 1));
}

TEST_F(WorldManagerTest, StageTablesByWorld) {
  EXPECT_EQ(WorldManager::GetStageTotal(), 200);
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::TouchTotal), StageDataExtra::Stage()[0]);
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::Blocks).size(), 165u);
  // Outside the table answers empty.
  EXPECT_EQ(WorldManager::GetStageData(200, StageData::Blocks), "");
  EXPECT_EQ(WorldManager::GetStageData(-1, StageData::TouchTotal), "");
  WorldManager::worldMode = Mode::Difficult;
  EXPECT_EQ(WorldManager::GetStageTotal(), 50);
  WorldManager::worldMode = Mode::Tuesday;
  // A known world without stages answers 0, unlike the -1 for an unknown mode.
  EXPECT_EQ(WorldManager::GetStageTotal(), 0);
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::Blocks), "");
  WorldManager::worldMode = Mode::Event1;
  EXPECT_EQ(WorldManager::GetStageTotal(), 50);
}

TEST_F(WorldManagerTest, StarsAreStoredPerWorldAndLoadedByStage) {
  auto* s = CreateSave();
  WorldManager::worldMode = Mode::Thursday;
  // The whole list goes to memory, but only the row of the stage named by the second argument goes
  // to the database. After Restart stage 1 is therefore filled with 0 and the list reads 0, 3.
  EXPECT_TRUE(WorldManager::SaveStarData({2, 3}, 2, 3));
  WorldManager::worldMode = Mode::Normal;
  // Saving the live list itself keeps it.
  s->data.stageStars = {1, 2};
  s->StageSave(0, 1, 1);
  s->data.stageStars.push_back(3);
  // The argument is the very list being replaced, so clearing the target before copying would lose
  // the stars.
  EXPECT_TRUE(WorldManager::SaveStarData(*WorldManager::GetStageStars(), 3, 3));
  EXPECT_EQ(*WorldManager::GetStageStars(), (std::vector<int>{1, 2, 3}));
  // Stages 1 and 3 were stored above; without this row for stage 2 the reloaded list would have a
  // 0 in the middle.
  s->StageSave(0, 2, 2);
  EXPECT_EQ(WorldManager::getStageStarsNumAll(), 6);
  EXPECT_EQ(s->data.level, 1);

  auto* r = Restart();
  EXPECT_EQ(r->data.stageStars, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(r->stageStarsData.thursday, (std::vector<int>{0, 3}));  // only stage 2 was stored
  EXPECT_EQ(WorldManager::getStageStarsNum(Mode::Thursday), 3);
  // The level was still 1 after the stars were saved and is 2 only now, so it is worked out on
  // loading.
  EXPECT_EQ(r->data.level, 2);
}

TEST_F(WorldManagerTest, StarsArePlacedByStageNumberWhateverTheRowOrder) {
  std::filesystem::create_directories(dir.path() / "DB");
  {
    ORMAccess db;
    ASSERT_TRUE(db.Open(UserDb()));
    // Rows go in as world, stage, stars, with the stages in the order 3, 1, 2. Loading must put
    // each at its stage number minus one, giving 3, 2, 1.
    db.UpdateStage(1, 3, 1);
    db.UpdateStage(1, 1, 3);
    db.UpdateStage(1, 2, 2);
  }
  auto* s = CreateSave();
  EXPECT_EQ(s->stageStarsData.difficult, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(s->JoinDifficultStageStars(), "321");
}

TEST_F(WorldManagerTest, DebugDeviceGetsEveryStage) {
  WorldManager::SetDebugDeviceIds("abc,dev-9");
  std::filesystem::create_directories(dir.path() / "DB");
  {
    ORMAccess db;
    ASSERT_TRUE(db.Open(UserDb()));
    // String row 0 holds the device id. It must be in the database before CreateSave, because the
    // load compares it with the list set above.
    db.InsertDataStr2(0, std::string("dev-9"));
  }
  auto* s = CreateSave();
  EXPECT_TRUE(WorldManager::DebugUser);
  EXPECT_EQ(s->data.stageStars.size(), 200u);
  EXPECT_EQ(s->data.chancePoint, 1000);
  EXPECT_EQ(s->data.playLockStage, 10000);
}

TEST_F(WorldManagerTest, NoDebugDeviceByDefault) {
  engine::Settings settings;
  settings.Set("data_dir", dir.path().string());
  // The settings name no debug devices, so Configure must leave the list empty and no save can
  // match it.
  SaveData::Configure(settings);
  SaveData::UseDataDir(dir.path());
  CreateSave();
  EXPECT_TRUE(WorldManager::debugDeviceIdList.empty());
  EXPECT_FALSE(WorldManager::DebugUser);
}

}  // namespace
