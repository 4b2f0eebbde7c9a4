/*
 * Drives the database layer directly, without a save model: user rows through ORMAccess, master
 * rows through ORMAccessMst, and the two manager components that stay once per run. The fixture
 * opens user.db in a temporary folder; the tests write rows, read them back and check what an
 * absent row or a refused request returns. The master tests use the built master.db, whose stored
 * copy is replaced depending on the DBVer preference and on whether the file exists. The last test
 * makes its own engine and does not use the fixture.
 */
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/DBManagerBasic.h"
#include "data/ORMAccessMst.h"
#include "engine/Engine.h"
#include "engine/SceneRegistry.h"
#include "support/LogCapture.h"

namespace {

class DatabaseAccessTest : public DataFixture {
 protected:
  // The base set-up comes first because it makes the engine. No save model runs here, so the DB
  // folder is made by hand before the file is opened.
  void SetUp() override {
    DataFixture::SetUp();
    std::filesystem::create_directories(dir.path() / "DB");
    ASSERT_TRUE(user.Open(UserDb()));
  }
  // As a member of the derived class it is destroyed before the base's temporary folder.
  ORMAccess user;
};

TEST_F(DatabaseAccessTest, StageUpsertNeverStoresAStageTwice) {
  user.UpdateStage(0, 5, 3);
  // Stage 5 of list 0 is replaced, not added, and the last value wins even when it is lower: 3
  // becomes 2.
  user.UpdateStage(0, 5, 2);
  auto rows = user.GetStageList(0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Stage_Data, 2);
  EXPECT_EQ(user.GetStage(0, 5).Stage_Data, 2);
  // A stage without a row comes back as an empty row with id 0, not as an error.
  EXPECT_EQ(user.GetStage(0, 6).Stage_Id, 0);
  EXPECT_TRUE(user.GetStageList(1).empty());
}

TEST_F(DatabaseAccessTest, StateColumnsAndItemQueries) {
  user.InsertDataItem(1, 4, 0, 9, 0, 0, 0, ORMAccess::Get);
  // The call returns the new value, 9 + 1 = 10. An absent row and a state number without a column
  // both give -1.
  EXPECT_EQ(user.AddDataState(1, 4, 0, ORMAccess::Eat, 1), 10);
  EXPECT_EQ(user.AddDataState(1, 5, 0, ORMAccess::Eat, 1), -1);
  testsupport::LogCapture log;
  EXPECT_EQ(user.AddDataState(1, 4, 0, 6, 1), -1);
  user.UpdateDataState(1, 4, 0, 0, 5);
  EXPECT_TRUE(log.Contains("state number 6 names no column"));
  EXPECT_TRUE(log.Contains("state number 0 names no column"));
  EXPECT_EQ(user.GetDataItemOne(1, 4, 0)->state01, 0) << "a refused number changes no column";
  user.UpdateDataState(1, 4, 0, ORMAccess::Scale, 50);
  EXPECT_EQ(user.GetDataItemOne(1, 4, 0)->state04, 50);
  // The name is kept as plain text, quote and all; reading the row back also shows that its table
  // is still there.
  user.UpdateName(1, 4, 0, "Tama'); DROP TABLE Tbl_User_Item; --");
  EXPECT_EQ(user.GetDataItemOne(1, 4, 0)->name, "Tama'); DROP TABLE Tbl_User_Item; --");

  // Nothing found takes a different form per query: no value here, an empty list below, and -1
  // when a single id is asked for.
  EXPECT_FALSE(user.GetDataItemListByNo(1, 7).has_value());
  EXPECT_TRUE(user.GetDataItemList(2).empty());
  EXPECT_EQ(user.GetDataItemOneId(1, ORMAccess::Get), 4);
  EXPECT_EQ(user.GetDataItemOneId(1, ORMAccess::Waiting), -1);
  EXPECT_EQ(ORMAccess::StateColumn(3), std::string("state03"));
}

TEST_F(DatabaseAccessTest, AnItemRowThatWasNotStoredIsNotReportedAsStored) {
  EXPECT_EQ(user.InsertDataItem(1, 4, 0, 0, 0, 0, 0, ORMAccess::Waiting), 4);
  // The table is dropped through a second connection, so the next insert fails in the database. A
  // stored row returns its item id, a failed one -1.
  ASSERT_TRUE(OpenUserDb()->Execute("DROP TABLE Tbl_User_Item"));
  testsupport::LogCapture log;
  EXPECT_EQ(user.InsertDataItem(1, 5, 0, 0, 0, 0, 0, ORMAccess::Waiting), -1);
}

TEST_F(DatabaseAccessTest, ItemTableStepToleratesAnExistingTable) {
  // Opening the file already made the table; setting the version back to 0 makes the step run
  // against it. The version must still rise to 2.
  engine->preferences().SetInt("DBver_Data", 0);
  testsupport::LogCapture log;
  user.TblItemAdd();
  EXPECT_EQ(engine->preferences().GetInt("DBver_Data"), 2);
  EXPECT_FALSE(log.Contains("cannot be made"));
}

TEST_F(DatabaseAccessTest, ScoresBestFirst) {
  // The lower score goes in first, so insertion order alone would fail the check.
  user.UpdateDataScore(10, "a", "JP");
  user.UpdateDataScore(30, "b", "US");
  auto scores = user.GetDataScore();
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].Score, 30);
  // Nineteen characters fit a date and time to the second, as in YYYY-MM-DD HH:MM:SS.
  EXPECT_EQ(scores[0].InsertTime.size(), 19u);
}

TEST_F(DatabaseAccessTest, ShippedMasterData) {
  ORMAccessMst mst;
  ASSERT_TRUE(
      mst.Open(dir.path() / "DB", std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db"));
  auto cats = mst.GetMstCatAll();
  ASSERT_EQ(cats.size(), 31u);
  for (size_t i = 0; i < cats.size(); ++i) {
    // Image ids must run from 1 to 31 in row order without a gap, so index 0 holds image 1.
    EXPECT_EQ(cats[i].image_id, static_cast<int>(i) + 1);
    EXPECT_TRUE(cats[i].name && !cats[i].name->empty());
    EXPECT_TRUE(cats[i].name_en && !cats[i].name_en->empty());
    EXPECT_TRUE(cats[i].description && cats[i].description_en);
  }
  // An unknown cat gives an empty row with id 0, while an unknown stage condition gives no value,
  // so callers test the two differently.
  EXPECT_EQ(mst.GetMstCat(99).id, 0);
  EXPECT_FALSE(mst.GetMstCat(99).name.has_value());
  EXPECT_FALSE(mst.GetMstCatStageCondition(99).has_value());
  ASSERT_TRUE(mst.GetMstCatStageCondition(5).has_value());
  EXPECT_EQ(mst.GetMstCatStageCondition(5)->condition_patterns1, ORMAccessMst::Stage);
  auto levels = mst.GetMstLevelAll();
  ASSERT_FALSE(levels.empty());
  // The first level needs no stars, so a player without any still has a level.
  EXPECT_EQ(levels[0].star, 0);
  EXPECT_EQ(levels[0].item_type, ORMAccessMst::Diamond);
}

TEST_F(DatabaseAccessTest, MasterCopyWhenOlderOrMissing) {
  auto shipped = dir.path() / "shipped.db";
  std::filesystem::copy_file(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db", shipped);
  auto stored = dir.path() / "DB" / "master.bytes";
  // One below the current 17, so the stored copy counts as old and is made from the shipped file.
  engine->preferences().SetInt("DBVer", 16);
  ORMAccessMst mst;
  ASSERT_TRUE(mst.Open(dir.path() / "DB", shipped));
  EXPECT_EQ(engine->preferences().GetInt("DBVer"), 17);
  EXPECT_TRUE(std::filesystem::exists(stored));

  // Up to date and present: the stored copy stays, even when the shipped one changes.
  auto stamp = std::filesystem::last_write_time(stored);
  // The shipped path leads nowhere, so an attempt to copy would fail and be noticed.
  ASSERT_TRUE(mst.Open(dir.path() / "DB", dir.path() / "nothing-here.db"));
  EXPECT_EQ(std::filesystem::last_write_time(stored), stamp);

  // Missing: copied again although the preference says 17.
  std::filesystem::remove(stored);
  ASSERT_TRUE(mst.Open(dir.path() / "DB", shipped));
  EXPECT_EQ(mst.GetMstCatAll().size(), 31u);

  // A failed copy keeps the old file and the preference.
  engine->preferences().SetInt("DBVer", 3);
  testsupport::LogCapture log;
  // Version 3 asks for a copy that cannot be made. Open still succeeds on the old file, and the
  // unchanged preference lets a later start try again.
  EXPECT_TRUE(mst.Open(dir.path() / "DB", dir.path() / "nothing-here.db"));
  EXPECT_TRUE(log.Contains("データベース読み込み失敗"));
  EXPECT_EQ(engine->preferences().GetInt("DBVer"), 3);
  EXPECT_EQ(mst.GetMstCatAll().size(), 31u);
}

}  // namespace

namespace {

// The managers' companions stay once for the run: a scene that makes them again loses its copies.
TEST(DatabaseManagers, TheFirstOfEachStaysAndALaterCopyRemovesItself) {
  engine::Engine e;
  // The builder runs at every load of the scene, so the second load makes a second pair of
  // managers.
  engine::SceneRegistry::Register("Again", [](engine::Engine& engine) {
    engine.CreateObject("DBManagerBasic")->AddComponent<DBManagerBasic>();
    engine.CreateObject("DBManagerBasicMst")->AddComponent<DBManagerBasicMst>();
  });
  ASSERT_TRUE(e.LoadSceneNow("Again"));
  ASSERT_EQ(e.AllComponentsOfType<DBManagerBasic>().size(), 1u);
  engine::Handle<DBManagerBasic> first = e.AllComponentsOfType<DBManagerBasic>()[0];
  engine::Handle<DBManagerBasicMst> firstMst = e.AllComponentsOfType<DBManagerBasicMst>()[0];
  ASSERT_TRUE(e.LoadSceneNow("Again"));
  // The counts are taken after a frame, by which time the later copies have removed themselves.
  e.Frame();
  ASSERT_EQ(e.AllComponentsOfType<DBManagerBasic>().size(), 1u);
  ASSERT_EQ(e.AllComponentsOfType<DBManagerBasicMst>().size(), 1u);
  EXPECT_EQ(e.AllComponentsOfType<DBManagerBasic>()[0], first.Get());
  EXPECT_EQ(e.AllComponentsOfType<DBManagerBasicMst>()[0], firstMst.Get());
  // The registry is shared by the whole process, so the scene is taken out again for the tests
  // that follow.
  engine::SceneRegistry::Clear();
}

}  // namespace
