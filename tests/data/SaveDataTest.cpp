/*
 * Follows the save model from load to save and back: tests write fields, restart the model and
 * read the record again. Where the stored form matters, rows in user.db are seeded or changed
 * directly before the model loads them. The other tests run the model's own rules on loaded data,
 * such as the level from stars, mixing timers, kitten counts, dialog counters and play-lock sums.
 * Item rows inserted behind the model's back reach its lists only after a load call, so those
 * tests call LoadUserCat before they look.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/ORMAccessMst.h"
#include "data/RecordRows.h"
#include "data/SaveDataIndex.h"
#include "engine/Clock.h"
#include "support/DiamondCountForTests.h"
#include "support/LogCapture.h"

namespace {

using SaveDataTest = DataFixture;

TEST_F(SaveDataTest, EmptyDatabaseLoadsTheDefaults) {
  auto* s = CreateSave();
  ASSERT_EQ(SaveData::instance, s);
  const auto& d = s->data;
  EXPECT_EQ(d.chancePoint, 5);
  EXPECT_EQ(d.chanceMax, 5);
  EXPECT_EQ(d.level, 1);
  EXPECT_EQ(d.catCapacityCurrent, 1);
  EXPECT_EQ(d.babyCatCapacityCurrent, 5);
  EXPECT_EQ(d.playLockStage, 99999);
  EXPECT_EQ(d.playLockTimer, -1.0f);
  EXPECT_EQ(d.newUser, 1);
  EXPECT_TRUE(d.babyNotificationFlag && d.pushNotificationFlag);
  EXPECT_FALSE(d.muteFlag || d.muteSEFlag || d.notificationFlag);
  EXPECT_EQ(d.userName, std::string());
  EXPECT_EQ(d.diamondPoint, 0);
  // The first load also leaves its mark in the preferences, not just in the record.
  EXPECT_EQ(engine->preferences().GetInt("FirstLogin"), 1);
  // The default items are in place, and the cat kinds are cached.
  EXPECT_EQ(s->mst_catList.size(), 31u);
  ASSERT_EQ(s->tbl_user_catList.size(), 1u);
  // The one default row has use_flag 0, so the player does not own that cat yet.
  EXPECT_EQ(s->tbl_user_catList[0].use_flag, 0);
}

TEST_F(SaveDataTest, RecordSurvivesARestartFieldByField) {
  auto* s = CreateSave();
  auto& d = s->data;
  d.user_id = 42;
  d.deviceId = "dev-1";
  d.userName = "ねこ屋敷";
  // The record keeps the fraction of the play time, unlike the item string sent as backup.
  d.playTime = 3599.9;
  d.addChanceTimer = 12.5f;
  DiamondCountForTests::Set(d.diamondPoint, 120);
  d.muteFlag = true;
  d.notificationFlag = true;
  d.babyNotificationFlag = false;
  d.playLockTimer = -1.7f;
  d.allColorBubblePoint = 4;
  d.sameColorBubblePoint = 6;
  d.videoAdHeartNum = 3;
  d.chanceMax = 8;
  // A missing id must come back as missing, not as an empty string.
  d.resisteredId = std::nullopt;
  int64_t before = engine::Clock::NowTicks();
  ASSERT_TRUE(s->Save());

  auto& r = Restart()->data;
  EXPECT_EQ(r.user_id, 42);
  EXPECT_EQ(r.deviceId, "dev-1");
  EXPECT_EQ(Global::deviceId, "dev-1");
  EXPECT_EQ(r.userName, "ねこ屋敷");
  EXPECT_DOUBLE_EQ(r.playTime, 3599.9);
  EXPECT_FLOAT_EQ(r.addChanceTimer, 12.5f);
  EXPECT_EQ(r.diamondPoint, 120);  // converted once only, at the first start
  EXPECT_TRUE(r.muteFlag);
  EXPECT_TRUE(r.notificationFlag);
  EXPECT_FALSE(r.muteSEFlag);
  EXPECT_FALSE(r.babyNotificationFlag);
  // -1.7 is read back as -1, not as the -2 that rounding would give, while addChanceTimer above
  // keeps its fraction.
  EXPECT_EQ(r.playLockTimer, -1.0f);
  EXPECT_EQ(r.allColorBubblePoint, 4);
  EXPECT_EQ(r.sameColorBubblePoint, 6);
  EXPECT_EQ(r.videoAdHeartNum, 3);
  EXPECT_EQ(r.chanceMax, 8);
  EXPECT_FALSE(r.resisteredId.has_value());
  EXPECT_GE(r.logoutTime, before);  // the moment of the save, not the field
}

TEST_F(SaveDataTest, StoredFormsOfFlagsAndRows) {
  // The model is saved and destroyed first, so the test's own connection reads a finished file.
  CreateSave()->Save();
  DestroySave();
  auto db = OpenUserDb();
  auto row = [&](int id) {
    return db->QueryFirst("SELECT Data FROM Tbl_Data_Int WHERE Id = ?", {id})->GetInt("Data");
  };
  EXPECT_EQ(row(6), 1);  // music on is stored as 1
  EXPECT_EQ(row(9), 5);  // chanceMax lives in row 9
  db->Execute("UPDATE Tbl_Data_Int SET Data = 0 WHERE Id = 6");
  db->Execute("UPDATE Tbl_Data_Int SET Data = 7 WHERE Id = 51");
  // An id that belongs to no field must be passed over without disturbing the others.
  db->Execute("INSERT INTO Tbl_Data_Int VALUES (99, 12345)");
  // The test's connection is closed before the model opens the same file.
  db.reset();
  auto& d = CreateSave()->data;
  EXPECT_TRUE(d.muteFlag);
  EXPECT_TRUE(d.babyNotificationFlag);
  EXPECT_EQ(d.chancePoint, 5);
}

TEST_F(SaveDataTest, FirstLoginMultipliesDiamondsOnceEvenWithoutPreferences) {
  ORMAccess seed;
  std::filesystem::create_directories(dir.path() / "DB");
  ASSERT_TRUE(seed.Open(UserDb()));
  // The diamonds are written before any save model exists, so the first start finds an old count
  // of 37 and turns it into 370.
  seed.InsertDataInt2(SaveDataIndex::diamondPoint, 37);
  seed.Close();

  EXPECT_EQ(CreateSave()->data.diamondPoint, 370);
  EXPECT_EQ(Restart()->data.diamondPoint, 370);
  // FirstLogin is lost here. The count stays at 370 instead of becoming 3700, so the record itself
  // must remember that it was converted.
  engine->preferences().DeleteAll();  // a lost preferences file must not convert again
  EXPECT_EQ(Restart()->data.diamondPoint, 370);
}

TEST_F(SaveDataTest, LevelFollowsTheNormalStars) {
  auto* s = CreateSave();
  // Shipped levels: 1 at 0 stars, 2 at 3, 3 at 7.
  struct Case {
    int stars;
    int level;
  };
  // 2 stars are below the 3 of level 2, exactly 3 and 7 reach levels 2 and 3, and 5000 stops at
  // the last level, 50.
  for (auto c : {Case{2, 1}, Case{3, 2}, Case{7, 3}, Case{5000, 50}}) {
    // One stage holding all the stars is enough, because the level depends on their sum.
    s->data.stageStars.assign(1, c.stars);
    s->SetLevelFromStar(false);
    EXPECT_EQ(s->data.level, c.level) << c.stars;
    ASSERT_TRUE(s->currentLevel.has_value());
    EXPECT_EQ(s->levelMax, c.level == 50);
    // At the top level nextLevel stays on level 50 instead of becoming empty, so it can be read at
    // any level.
    EXPECT_EQ(s->nextLevel->id, c.level == 50 ? 50 : c.level + 1);
  }
}

TEST_F(SaveDataTest, MixingTimersCountDownAndFinish) {
  auto* s = CreateSave();
  ORMAccess& db = *s->oRMAccess;
  // The seventh argument is the time left: 5 for the first pair and 300 for the second.
  db.InsertDataItem(1, 4, 0, 0, 0, 0, 5, ORMAccess::Coupling);
  db.InsertDataItem(1, 5, 0, 0, 0, 0, 300, ORMAccess::Coupling);
  s->LoadUserCat();
  s->LoadCouplingCat();
  ASSERT_EQ(s->couplingCatList.size(), 2u);
  // Takes 6 off both timers. The first has only 5, so its row becomes CouplingEnd and it leaves
  // the list; the second keeps 300 - 6 = 294.
  s->InitCouplingCat(6, false);
  EXPECT_EQ(db.GetDataItemOne(1, 4, 0)->use_flag, ORMAccess::CouplingEnd);
  ASSERT_EQ(s->couplingCatList.size(), 1u);
  EXPECT_FALSE(s->couplingFinish);
  EXPECT_NEAR(s->CalcCouplingRestTime(), 294, 0.01);

  // With 0.4 left the row is already stored as ended, but the entry stays in the list until the
  // frames run the rest down. couplingFinish turns true then.
  s->couplingCatList[0].restTime = 0.4f;
  s->SaveCouplingCat();
  EXPECT_EQ(db.GetDataItemOne(1, 5, 0)->use_flag, ORMAccess::CouplingEnd);
  EXPECT_EQ(s->couplingCatList.size(), 1u);  // the countdown ends it
  engine->RunFrames(30);
  EXPECT_TRUE(s->couplingCatList.empty());
  EXPECT_TRUE(s->couplingFinish);
}

TEST_F(SaveDataTest, KittensAndTheCatRowsTheHouseCounts) {
  std::vector<Tbl_User_Item> told;
  DataNeeds::Get().catRowsLoaded = [&](const std::vector<Tbl_User_Item>& rows) { told = rows; };
  auto* s = CreateSave();
  ORMAccess& db = *s->oRMAccess;
  db.InsertDataItem(1, 2, 10000, 500, 0, 50, 0, ORMAccess::Get);  // a kitten at love maximum
  db.InsertDataItem(1, 3, 7, 2, 0, 100, 0, ORMAccess::Get);
  db.InsertDataItem(1, 6, 1, 1, 0, 40, 0, ORMAccess::Sell);  // said good-bye to
  s->LoadUserCat();
  // Cat 2 at 50 counts as a kitten. Cat 3 has reached 100, and cat 6 is left out because its flag
  // is Sell.
  EXPECT_EQ(s->GetBabyCatNum(), 1);
  // Every loaded row reaches the house, the kitten said good-bye to as well.
  ASSERT_EQ(told.size(), 4u);
  EXPECT_EQ(told[3].item_id, 6);
  ASSERT_NE(s->SearchCat(31), nullptr);
  EXPECT_EQ(s->SearchCat(99), nullptr);
}

TEST_F(SaveDataTest, DialogCountersAndPlayLockQuestions) {
  auto* s = CreateSave();
  // Four refusals are not enough; the fifth makes GetDialogNoIdList true.
  for (int i = 0; i < 4; ++i) s->SaveDialogNoIdList(7);
  EXPECT_FALSE(s->GetDialogNoIdList(7));
  s->SaveDialogNoIdList(7);
  EXPECT_TRUE(s->GetDialogNoIdList(7));
  // Asking about an id for the first time answers false and also creates its preference key.
  EXPECT_FALSE(s->GetDialogOkIdList(3));
  EXPECT_TRUE(engine->preferences().HasKey("dialog_ok_id_list_Key3"));
  s->SaveDialogOkIdList(3, true);
  EXPECT_TRUE(s->GetDialogOkIdList(3));

  EXPECT_EQ(s->CheckPlayLockStageMinNum(), 1);
  EXPECT_EQ(s->CheckPlayLockStageMaxNum(), 99998);
  EXPECT_FLOAT_EQ(s->GetPlayLockStageUnlockStar(), 2.4f);
  // With the offset of 99999 added, both ends of the range are 99999, where the plain default
  // gives 1 and 99998.
  s->data.playLockStage = 99999 + 99999;
  EXPECT_EQ(s->CheckPlayLockStageMinNum(), 99999);
  EXPECT_EQ(s->CheckPlayLockStageMaxNum(), 99999);
  s->data.playLockStage = 500;
  EXPECT_FLOAT_EQ(s->GetPlayLockStageUnlockStar(), 2.7f);
  s->data.stageStars = {3, 2, 1};
  EXPECT_EQ(s->CalcPlayLockStageStarNum(), 6);
  // The product is cut to a whole number: 2.7 x 99998 is about 269994.6, so 269994 stars are
  // needed.
  EXPECT_EQ(s->CalcNeedPlayLockStageStarNum(), static_cast<int>(2.7f * 99998.0f));
}

TEST_F(SaveDataTest, PauseSavesAndASecondSaveModelStandsDown) {
  auto* s = CreateSave();
  DiamondCountForTests::Set(s->data.diamondPoint, 9);
  // No Save call is made here; pausing the engine has to store the 9 that the restart reads.
  engine->SetPaused(true);
  engine->SetPaused(false);
  // A second model must not take over SaveData::instance, which is checked after a frame has run.
  auto* other = engine->CreateObject("Another")->AddComponent<SaveData>();
  engine->Frame();
  EXPECT_EQ(SaveData::instance, s);
  (void)other;
  EXPECT_EQ(Restart()->data.diamondPoint, 9);
}

}  // namespace
