// Mixing: the outcome rules as a table, and a mixing day on the real save model with the clock
// moved forward and back.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/Clock.h"
#include "engine/Database.h"
#include "house/CageManager.h"
#include "house/CatMixing.h"
#include "house/CatSelectWindow.h"
#include "house/HouseFixture.h"
#include "house/MixingRules.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "stage/StageServices.h"

namespace {

using MixCat = CatSelectWindow::MixCat;

// Answers the scripted draws in order; a draw beyond the script fails the test.
struct Script {
  std::deque<int> values;
  int used = 0;
  house::MixDraw Draw() {
    return [this](int min, int max) {
      ++used;
      if (values.empty()) {
        ADD_FAILURE() << "unexpected draw in [" << min << ", " << max << ")";
        return min;
      }
      int v = values.front();
      values.pop_front();
      EXPECT_GE(v, min);
      EXPECT_LT(v, max);
      return v;
    };
  }
};

Tbl_User_Item Row(int catNo, int useFlag = ORMAccess::Get) {
  Tbl_User_Item row;
  row.category_id = ORMAccess::Cat;
  row.item_id = catNo;
  row.use_flag = useFlag;
  return row;
}

struct OutcomeCase {
  const char* name;
  std::vector<MixCat> kinds;
  std::vector<Tbl_User_Item> rows;
  int left, right;
  std::deque<int> draws;
  int catNo, scaleHundredths;
  bool rare;
  int drawsUsed;
};

TEST(MixingRules, OutcomeTable) {
  const std::vector<OutcomeCase> cases = {
      {"no bred-only kind: smallest kitten of the left parent",
       {},
       {},
       3,
       7,
       {0, 0},
       3,
       50,
       false,
       2},
      {"largest kitten of the right parent", {}, {}, 3, 7, {4, 1}, 7, 90, false, 2},
      {"seventy exactly (no float truncation to 69)", {}, {}, 3, 7, {2, 0}, 3, 70, false, 2},
      {"a draw at the chance misses", {{24, 30}}, {}, 3, 7, {30, 1, 0}, 3, 60, false, 3},
      {"a draw under the chance wins at full size", {{24, 30}}, {}, 3, 7, {29}, 24, 100, true, 1},
      {"an owned kind costs no draw, the next one is tried",
       {{24, 100}, {25, 100}},
       {Row(24)},
       3,
       7,
       {0},
       25,
       100,
       true,
       1},
      {"a given-away row still counts as owned",
       {{24, 100}},
       {Row(24, ORMAccess::Sell)},
       3,
       7,
       {1, 0},
       3,
       60,
       false,
       2},
      {"two sure kinds: the first in table order",
       {{25, 100}, {24, 100}},
       {},
       3,
       7,
       {99},
       25,
       100,
       true,
       1},
      {"a small kind is never below eighty", {}, {}, 38, 7, {0, 0}, 38, 80, false, 2},
      {"a small kind keeps ninety", {}, {}, 38, 7, {4, 0}, 38, 90, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script{c.draws};
    int rare = CatSelectWindow::CheckNewCat(c.kinds, c.rows, script.Draw());
    house::MixOutcome out = house::DecideOutcome(c.left, c.right, rare, script.Draw());
    EXPECT_EQ(out.catNo, c.catNo);
    EXPECT_EQ(out.scaleHundredths, c.scaleHundredths);
    EXPECT_EQ(out.rare, c.rare);
    EXPECT_EQ(script.used, c.drawsUsed);
  }
}

TEST(MixingRules, BredOnlyKindsKeyOnTheImageIdInTableOrder) {
  auto cat = [](int id, int imageId, int stageNo, int chance) {
    Mst_Cat c;
    c.id = id;
    c.image_id = imageId;
    c.stage_no = stageNo;
    c.condition_patterns1 = chance;
    return c;
  };
  std::vector<Mst_Cat> master = {cat(90, 26, -3, 40), cat(91, 5, 2, 1), cat(92, 24, -3, 10)};
  auto kinds = CatSelectWindow::BredOnlyKinds(master);
  ASSERT_EQ(kinds.size(), 2u);
  EXPECT_EQ(kinds[0].catNo, 26);
  EXPECT_EQ(kinds[0].percentage, 40);
  EXPECT_EQ(kinds[1].catNo, 24);
}

TEST(MixingRules, AwaySecondsNeverNegative) {
  const int64_t s = engine::Clock::kTicksPerSecond;
  const int64_t t = 600'000'000'000'000'000;
  EXPECT_EQ(house::AwaySeconds(t, t + 90 * s + s / 2), 90.0f);
  EXPECT_EQ(house::AwaySeconds(t, t - 3600 * s), 0.0f);
  EXPECT_EQ(house::AwaySeconds(0, t), 0.0f);  // no logout stored yet
}

class MixingDay : public housetest::HouseTest {
 protected:
  const int64_t s = engine::Clock::kTicksPerSecond;
  const int64_t morning = 638'000'000'000'000'000;

  void SetUp() override {
    housetest::HouseTest::SetUp();
    engine::Clock::SetOverride([this] { return now; });
    stage::StageRecords::UsePoster(&poster);
    // The first cat every player gets leaves the house to cat 3.
    Db().UpdateDataItem(ORMAccess::Cat, 1, 0, ORMAccess::Get);
    Db().InsertDataItem(ORMAccess::Cat, 3, 0, 0, 0, 0, 0, ORMAccess::Cage1);
    Db().InsertDataItem(ORMAccess::Cat, 7, 0, 0, 0, 0, 0, ORMAccess::Get);
    Db().InsertDataItem(ORMAccess::Cat, 7, 0, 0, 1, 60, 0, ORMAccess::Get);  // a kitten
    save->LoadUserCat();
    save->LoadCouplingCat();
    rowsBefore = Db().GetDataItemList(ORMAccess::Cat).size();
  }
  void TearDown() override {
    stage::StageRecords::UsePoster(nullptr);
    engine::Clock::SetOverride({});
    housetest::HouseTest::TearDown();
  }
  int FlagOf(int catNo, int identityNo) {
    auto row = Db().GetDataItemOne(ORMAccess::Cat, catNo, identityNo);
    return row ? row->use_flag : 99;
  }
  // The app going away at one clock reading and coming back at another.
  void Away(int64_t leave, int64_t back) {
    now = leave;
    save->SaveCouplingCat();
    save->data.logoutTime = now;
    now = back;
    house::CatMixing::AdvanceAway(*save, save->data.logoutTime, now);
  }

  int64_t now = morning;
  size_t rowsBefore = 0;
  house::MixParent mike{3, 0}, tora{7, 0}, kitten{7, 1};
};

TEST_F(MixingDay, StartRefusesWhatCannotMixAndWritesBothParents) {
  EXPECT_EQ(house::CatMixing::Start(*save, mike, mike), house::MixStart::SameCat);
  EXPECT_EQ(house::CatMixing::Start(*save, mike, kitten), house::MixStart::Kitten);
  EXPECT_EQ(house::CatMixing::Start(*save, mike, {9, 0}), house::MixStart::NotOwned);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Cage1);

  ASSERT_EQ(house::CatMixing::Start(*save, mike, tora), house::MixStart::Started);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Coupling);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::Coupling);
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 3, 0)->state05, house::MixSeconds);
  EXPECT_EQ(save->couplingCatList.size(), 2u);
  EXPECT_EQ(house::CatMixing::Parents(*save), (std::vector<house::MixParent>{mike, tora}));
  EXPECT_NE(std::find(poster.sent.begin(), poster.sent.end(), "/history/insertUserAction"),
            poster.sent.end());
  EXPECT_EQ(house::CatMixing::Start(*save, tora, mike), house::MixStart::Busy);
}

TEST_F(MixingDay, ClockForwardAndBackThenOneBirth) {
  ASSERT_EQ(house::CatMixing::Start(*save, mike, tora), house::MixStart::Started);
  // Three draws that miss the shipped bred-only kinds 24 to 26, then the size and the side.
  Script script{{99, 99, 99, 2, 1}};

  // Six hours away.
  Away(morning, morning + 6 * 3600 * s);
  ASSERT_EQ(save->couplingCatList.size(), 2u);
  EXPECT_NEAR(save->CalcCouplingRestTime(), 6 * 3600, 1);
  EXPECT_FALSE(house::CatMixing::Finish(*save, mike, tora, script.Draw()));

  // The clock is set back ten hours: no time is given back or away.
  Away(morning + 6 * 3600 * s, morning - 4 * 3600 * s);
  EXPECT_NEAR(save->CalcCouplingRestTime(), 6 * 3600, 1);
  // Coming back from the set-back clock: the stored logout time is the set-back one, and only
  // the real two hours since then count.
  Away(morning - 4 * 3600 * s, morning - 2 * 3600 * s);
  EXPECT_NEAR(save->CalcCouplingRestTime(), 4 * 3600, 1);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Coupling);

  // The rest of the day, after a restart that reloads the timers from the rows.
  now = morning + 1 * 3600 * s;
  save->SaveCouplingCat();
  save->data.logoutTime = now;
  save->Save();
  Restart();
  engine::Clock::SetOverride([this] { return now; });
  save->LoadUserCat();
  save->LoadCouplingCat();
  EXPECT_NEAR(save->CalcCouplingRestTime(), 4 * 3600, 1);
  now = morning + 5 * 3600 * s;
  house::CatMixing::AdvanceAway(*save, save->data.logoutTime, now);
  EXPECT_TRUE(house::CatMixing::Finished(*save));
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::CouplingEnd);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::CouplingEnd);

  // The wrong pair is refused; the right one gives one kitten of the right parent at 0.7.
  EXPECT_FALSE(house::CatMixing::Finish(*save, mike, kitten, script.Draw()));
  auto birth = house::CatMixing::Finish(*save, mike, tora, script.Draw());
  ASSERT_TRUE(birth);
  EXPECT_FALSE(birth->outcome.rare);
  EXPECT_EQ(birth->outcome.catNo, 7);
  EXPECT_EQ(birth->outcome.scaleHundredths, 70);
  EXPECT_EQ(birth->identityNo, 2);
  auto baby = Db().GetDataItemOne(ORMAccess::Cat, 7, 2);
  ASSERT_TRUE(baby);
  EXPECT_EQ(baby->use_flag, ORMAccess::Waiting);
  EXPECT_EQ(baby->state04, 70);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Get);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::Get);
  EXPECT_FALSE(house::CatMixing::Finished(*save));

  // A repeated finish (a second event, a stale window) gives nothing.
  Script more{{99, 99, 99, 0, 0}};
  EXPECT_FALSE(house::CatMixing::Finish(*save, mike, tora, more.Draw()));
  EXPECT_FALSE(Db().GetDataItemOne(ORMAccess::Cat, 7, 3));
  EXPECT_EQ(Db().GetDataItemList(ORMAccess::Cat).size(), rowsBefore + 1);
}

// The kinds only a mix gives, at the chances the shipped master gives them: each is born of two
// parents, tried in the master's order, never once owned.
TEST_F(MixingDay, EachBredOnlyKindIsBornOfTwoParents) {
  std::map<int, int> chance;
  for (const MixCat& kind : CatSelectWindow::BredOnlyKinds(save->mst_catList))
    chance[kind.catNo] = kind.percentage;
  ASSERT_EQ(chance.size(), 3u);
  for (int kind : {24, 25, 26}) {
    ASSERT_EQ(chance.count(kind), 1u) << kind;
    EXPECT_GT(chance[kind], 0) << kind << " could never be born";
  }
  auto wins = [&](int kind) { return chance[kind] - 1; };  // the highest draw that wins
  auto loses = [&](int kind) { return chance[kind]; };     // the lowest that loses
  struct Case {
    const char* name;
    std::vector<int> owned;
    std::deque<int> draws;
    int catNo;
    bool rare;
  };
  const std::vector<Case> cases = {
      {"the first kind under its chance", {}, {wins(24)}, 24, true},
      {"the first misses, the second wins", {}, {loses(24), wins(25)}, 25, true},
      {"two miss, the third wins", {}, {loses(24), loses(25), wins(26)}, 26, true},
      {"owned kinds are passed without a draw", {24, 25}, {wins(26)}, 26, true},
      {"all three miss: a kitten of a parent",
       {},
       {loses(24), loses(25), loses(26), 0, 1},
       7,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Db().dbManager()->Execute(
        "DELETE FROM Tbl_User_Item WHERE category_id = 1 AND item_id BETWEEN 24 AND 26"));
    for (int kind : c.owned)
      Db().InsertDataItem(ORMAccess::Cat, kind, 0, 0, 0, 0, 0, ORMAccess::Get);
    save->LoadUserCat();
    ASSERT_EQ(house::CatMixing::Start(*save, mike, tora), house::MixStart::Started);
    save->InitCouplingCat(SaveData::CouplingTime, true);
    Script script{c.draws};
    auto birth = house::CatMixing::Finish(*save, mike, tora, script.Draw());
    ASSERT_TRUE(birth);
    EXPECT_EQ(birth->outcome.catNo, c.catNo);
    EXPECT_EQ(birth->outcome.rare, c.rare);
    EXPECT_EQ(script.used, static_cast<int>(c.draws.size()));
    if (c.rare) {
      auto row = Db().GetDataItemOne(ORMAccess::Cat, c.catNo, 0);
      ASSERT_TRUE(row);
      EXPECT_EQ(row->state04, 100);  // a grown cat of its kind
    }
  }
}

TEST_F(MixingDay, FinishRefusedWhileParentsNoLongerMix) {
  ASSERT_EQ(house::CatMixing::Start(*save, mike, tora), house::MixStart::Started);
  save->InitCouplingCat(SaveData::CouplingTime, true);
  ASSERT_TRUE(house::CatMixing::Finished(*save));
  // One parent's row was moved behind the window's back (another run collected it).
  Db().UpdateRestTime(ORMAccess::Cat, 7, 0, 0, ORMAccess::Get);
  Script script{{99, 99, 99, 0, 0}};
  EXPECT_FALSE(house::CatMixing::Finish(*save, mike, tora, script.Draw()));
  EXPECT_EQ(script.used, 0);
  EXPECT_EQ(Db().GetDataItemList(ORMAccess::Cat).size(), rowsBefore);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::CouplingEnd);
}

TEST_F(MixingDay, StartingTakesAParentOutOfTheHouse) {
  OpenHouse();
  ASSERT_TRUE(Cat() && Cat()->gameObject().activeSelf());
  ASSERT_EQ(CageManager::catNum, 1);
  ASSERT_EQ(house::CatMixing::Start(*save, tora, mike), house::MixStart::Started);
  EXPECT_FALSE(Cat()->gameObject().activeSelf());
  EXPECT_EQ(CageManager::catNum, 0);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Coupling);
}

TEST_F(MixingDay, HouseKeepsAMixingCatOutAndTakesItsCapacity) {
  save->data.catCapacityCurrent = 1;
  OpenHouse();
  ASSERT_TRUE(Cat());
  ASSERT_TRUE(Cat()->gameObject().activeSelf());  // cat 3 lives in the house
  // Full with one place: another cat gets the offer of a second place, nothing moves.
  EXPECT_EQ(House()->ChangeCatAtlas(7, 0, 1), house::PutInAction::OfferCapacity);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::Get);
  EXPECT_EQ(House()->ChangeCatAtlas(3, 0, 1), house::PutInAction::TakeOut);
  EXPECT_EQ(FlagOf(3, 0), ORMAccess::Get);
  EXPECT_EQ(CageManager::catNum, 0);

  ASSERT_EQ(house::CatMixing::Start(*save, mike, tora), house::MixStart::Started);
  EXPECT_EQ(House()->ChangeCatAtlas(7, 0, 1), house::PutInAction::Mixing);
  EXPECT_EQ(FlagOf(7, 0), ORMAccess::Coupling);
  EXPECT_FALSE(Cat()->gameObject().activeSelf());
  // The kitten may live in the house meanwhile.
  EXPECT_EQ(House()->ChangeCatAtlas(7, 1, 0.6f), house::PutInAction::PutIn);
  EXPECT_EQ(FlagOf(7, 1), ORMAccess::Cage1);
  EXPECT_EQ(CageManager::catNum, 1);
}

// The mix's OK with fewer than two parents says what is missing, in the player's language.
class MixSaysWhy : public housetest::HouseTest {};

TEST_F(MixSaysWhy, MixWithOneAnimalSaysTwoAreNeeded) {
  save->data.level = 10;
  save->data.newUser = 0;
  for (bool english : {false, true}) {
    int language = english ? MainManager::languageEnglish : MainManager::languageJapanese;
    engine->preferences().SetInt(MainManager::settingLanguageKey, language);
    engine->preferences().SetInt(MainManager::settingButtonLanguageKey, language);
    OpenHouse(30);
    CatSelectWindow* select = engine->FindObjectOfType<CatSelectWindow>(true);
    ASSERT_TRUE(select);
    select->OpenCoupling();
    engine->RunFrames(30);
    select->OpenCouplingDes();
    engine->RunFrames(30);
    MessageWindow* over = House()->catOverWindow.Get();
    ASSERT_TRUE(over && over->openFlag()) << "the mix said nothing";
    EXPECT_EQ(over->text(),
              english ? "A mix needs two animals." : "ミックスには どうぶつが2ひき必要です。");
    engine->LoadSceneNow("Title");
    engine->RunFrames(2);
  }
}

}  // namespace
