// Merging the server's backup into the local record: stars, item counters, cats, furniture,
// the replacing restore, and replies that must change nothing.
#include "backup/BackupFixture.h"
#include "support/DiamondCountForTests.h"

namespace {

// Feeds hand-built backups to ApplyUserStatusItems and checks the result both in the in-memory
// record and in the rows of the local database. Backup() supplies a complete but empty reply, and
// each test fills in only the sections it is about. By default the reply is merged with what is
// stored here; manager->overwrite turns the same call into a replacement. The last test leaves
// backups aside and covers the numbering of gifts.
class RestoreMerge : public BackupFixture {
 protected:
  void SetUp() override {
    BackupFixture::SetUp();
    AddManager();
  }
  // Both flags are needed for a reply that counts as complete; the refusal test clears eof alone
  // and expects nothing to change.
  Items Backup() {
    Items items;
    items.status = true;
    items.eof = true;
    return items;
  }
  // Wraps a number so that it can stand beside null elements in the furniture arrays.
  static std::optional<int> Element(int v) { return v; }
};

TEST_F(RestoreMerge, StarsRiseAndAppendAndOnlyChangedStagesAreWritten) {
  save->data.stageStars = {3, 1, 2};
  // Stage numbers start at 1 and the vector at 0, hence the minus one. The rows are written first
  // so that the merge meets existing ones.
  for (int stage = 1; stage <= 3; ++stage)
    save->StageSave(0, stage, save->data.stageStars[stage - 1]);
  save->stageStarsData.difficult = {1};
  Items items = Backup();
  // Each digit is one stage and the larger count wins: 3 against 2 stays 3, 1 against 2 becomes 2,
  // 2 against 3 becomes 3, and the fourth digit is appended as 0.
  items.userAchieve = "2230";
  items.userDifficult = "3";
  ASSERT_TRUE(manager->ApplyUserStatusItems(items));
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{3, 2, 3, 0}));
  EXPECT_EQ(save->stageStarsData.difficult, (std::vector<int>{3}));
  EXPECT_EQ(save->oRMAccess->GetStage(0, 1).Stage_Data, 3);
  EXPECT_EQ(save->oRMAccess->GetStage(0, 2).Stage_Data, 2);
  EXPECT_EQ(save->oRMAccess->GetStage(0, 3).Stage_Data, 3);
  // Stage 4 has 0 stars, so its id, not its count, is what shows that a row was written.
  EXPECT_EQ(save->oRMAccess->GetStage(0, 4).Stage_Id, 4);
  EXPECT_EQ(save->oRMAccess->GetStage(1, 1).Stage_Data, 3);

  // Local stages beyond the server's text stay, and the record reached the disk.
  Items shorter = Backup();
  shorter.userAchieve = "1";
  ASSERT_TRUE(manager->ApplyUserStatusItems(shorter));
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{3, 2, 3, 0}));
  Restart();
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{3, 2, 3, 0}));
}

TEST_F(RestoreMerge, ItemCountersComeFromTheServer) {
  Items items = Backup();
  // The counters are told apart by position alone: first continues, second hammers, fourth the
  // chance maximum, fifth diamonds.
  items.userItems = "7_1_2_5_40";
  ASSERT_TRUE(manager->ApplyUserStatusItems(items));
  EXPECT_EQ(save->data.continuePoint, 7);
  EXPECT_EQ(save->data.hammerPoint, 1);
  EXPECT_EQ(save->data.chanceMax, 5);
  EXPECT_EQ(save->data.diamondPoint, 40);
}

TEST_F(RestoreMerge, CatsKeepTheLargerCountsAndTakeTheServersScaleAndRestTime) {
  auto& orm = *save->oRMAccess;
  orm.InsertDataItem(ORMAccess::Cat, 3, 10, 4, 0, 100, 0, 0);
  // Counted after the local cat is inserted, so the later "+ 1" stands for the second cat alone.
  const size_t catsBefore = orm.GetDataItemList(ORMAccess::Cat).size();
  Items items = Backup();
  items.userCats.emplace();
  using Cat = Items::CatState;
  // Entries of one kind are matched in order. This one meets the local row: 10 against 8 keeps 10,
  // 4 against 6 takes 6, while scale 120 and rest time 300 replace the local values even where
  // those are only to be copied.
  items.userCats->push_back(Cat{"mike", 8, 6, 0, 120, 300, 3, -1});  // the local cat
  items.userCats->push_back(Cat{"kuro", 2, 1, 1, 90, 0, 3, -1});     // a second of its kind
  items.userCats->push_back(Cat{"", -1, 0, 0, 0, 0, 5, 0});          // no strokes: not new
  items.userCats->push_back(Cat{"far", 1, 1, 0, 100, 0, 32, 0});     // no such kind
  items.userCats->push_back(std::nullopt);
  ASSERT_TRUE(manager->ApplyUserStatusItems(items));
  auto tama = Row(ORMAccess::Cat, 3, 0);
  ASSERT_TRUE(tama);
  EXPECT_EQ(tama->state01, 10);
  EXPECT_EQ(tama->state02, 6);
  EXPECT_EQ(tama->state04, 120);
  EXPECT_EQ(tama->state05, 300);
  EXPECT_EQ(tama->use_flag, 0);  // placed stays placed
  EXPECT_EQ(tama->name, "mike");
  auto kuro = Row(ORMAccess::Cat, 3, 1);
  ASSERT_TRUE(kuro);
  EXPECT_EQ(kuro->use_flag, -1);
  EXPECT_FALSE(Row(ORMAccess::Cat, 5, 0));
  EXPECT_FALSE(Row(ORMAccess::Cat, 32, 0));
  EXPECT_EQ(save->tbl_user_catList.size(), catsBefore + 1);  // the cat list was read again
}

TEST_F(RestoreMerge, FurnitureValuesAreTheUseFlagPlusOne) {
  auto& orm = *save->oRMAccess;
  orm.InsertDataItem(ORMAccess::Toy, 2, 0, 0, 0, 0, 0, ORMAccess::Get);
  Items items = Backup();
  // Position 0 is item 1, and the stored flag is the value minus one: 1 gives 0 and 0 gives -1. A
  // value of -1 means not owned, so bed 3 gets no row.
  items.h1Array = {Element(1), Element(0), Element(-1), Element(0), Element(1)};
  items.to1Array = {std::nullopt, Element(-1)};
  ASSERT_TRUE(manager->ApplyUserStatusItems(items));
  EXPECT_EQ(Row(ORMAccess::Bed, 1)->use_flag, 0);
  EXPECT_EQ(Row(ORMAccess::Bed, 2)->use_flag, -1);
  EXPECT_FALSE(Row(ORMAccess::Bed, 3));
  EXPECT_EQ(Row(ORMAccess::Bed, 4)->use_flag, -1);
  EXPECT_FALSE(Row(ORMAccess::Bed, 5));  // beds have four items
  // Owned here but not on the server: it waits for the server again rather than being lost.
  EXPECT_EQ(Row(ORMAccess::Toy, 2)->use_flag, ORMAccess::Waiting);
}

TEST_F(RestoreMerge, AReplacingRestoreDropsLocalStarsAndItemsFirst) {
  save->data.stageStars = {3, 3, 3};
  save->data.deviceId = "old";
  save->oRMAccess->InsertDataItem(ORMAccess::Bowl, 1, 0, 0, 0, 0, 0, 0);
  // Without this flag the three local stages would survive a backup of "1"; with it the result is
  // exactly one stage.
  manager->overwrite = true;
  Items items = Backup();
  items.userAchieve = "1";
  ASSERT_TRUE(manager->ApplyUserStatusItems(items));
  EXPECT_EQ(save->data.stageStars, (std::vector<int>{1}));
  EXPECT_FALSE(Row(ORMAccess::Bowl, 1));
  // The fallback "?" tells an id that was set to empty from one that is missing.
  EXPECT_EQ(save->data.deviceId.value_or("?"), "");
}

TEST_F(RestoreMerge, ABrokenOrIncompleteBackupChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(Items&)> spoil;
  };
  const Case cases[] = {
      {"not complete", [](Items& i) { i.eof = false; }},
      {"a letter among the stars", [](Items& i) { i.userAchieve = "2x3"; }},
      {"more than three stars", [](Items& i) { i.userEvent = "4"; }},
      {"a word among the counters", [](Items& i) { i.userItems = "1_two_3"; }},
      {"an empty counter", [](Items& i) { i.userItems = "1__3"; }},
  };
  // This state is set once for all cases, since no refused backup may alter it.
  save->data.stageStars = {2, 1};
  DiamondCountForTests::Set(save->data.diamondPoint, 9);
  save->data.deviceId = "here";
  save->oRMAccess->InsertDataItem(ORMAccess::Bowl, 2, 0, 0, 0, 0, 0, 0);
  manager->overwrite = true;  // even a replacing restore keeps everything
  for (const Case& c : cases) {
    Items items = Backup();
    // Every section is valid before one is spoiled. A merge that wrote the good sections before
    // checking the rest would show up as 333, 99 diamonds or a fourth bed.
    items.userAchieve = "333";
    items.userItems = "1_1_1_1_99";
    items.h1Array = {Element(1), Element(1), Element(1), Element(1)};
    c.spoil(items);
    EXPECT_FALSE(manager->ApplyUserStatusItems(items)) << c.what;
    EXPECT_EQ(save->data.stageStars, (std::vector<int>{2, 1})) << c.what;
    EXPECT_EQ(save->data.diamondPoint, 9) << c.what;
    EXPECT_EQ(save->data.deviceId.value_or(""), "here") << c.what;
    EXPECT_TRUE(Row(ORMAccess::Bowl, 2)) << c.what;
    EXPECT_FALSE(Row(ORMAccess::Bed, 4)) << c.what;
  }
}

// The first cat of a kind gets identity 0 and the second 1, so GetIdentityNo then returns 2, the
// next free number. Kind 32 does not exist and must leave neither a row nor a report.
TEST_F(RestoreMerge, GiftsCountIdentityNumbersPerKind) {
  manager->GetCatGift(ORMAccess::Cat, 4, 110);
  manager->GetCatGift(ORMAccess::Cat, 4, 130);
  manager->GetCatGift(ORMAccess::Cat, 32, 100);
  EXPECT_EQ(Row(ORMAccess::Cat, 4, 0)->use_flag, ORMAccess::Waiting);
  EXPECT_EQ(Row(ORMAccess::Cat, 4, 1)->state04, 130);
  EXPECT_FALSE(Row(ORMAccess::Cat, 32, 0));
  EXPECT_EQ(MainManager::GetIdentityNo(ORMAccess::Cat, 4), 2);
  EXPECT_EQ(MainManager::GetIdentityNo(ORMAccess::Cat, 6), 0);
  // The first of a kind reports scale 0, a later one its scale.
  std::vector<std::string> scales;
  // Other operations may be among the sent ones, so only the gift reports are picked. The first
  // reads 0 although its cat was given scale 110.
  for (auto& s : poster.sent)
    if (s.operation == "/history/insertUserAction2") scales.push_back(s.Field("user_state01"));
  ASSERT_EQ(scales.size(), 2u);
  EXPECT_EQ(scales[0], "0");
  EXPECT_EQ(scales[1], "130");
}

}  // namespace
