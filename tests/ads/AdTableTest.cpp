// The ad table: the weighted draw per placement, the country rows, the built-in table and the
// cache text in the preferences.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "AdsFixture.h"
#include "engine/Random.h"

namespace adstest {
namespace {

using Row = AdTable::Status;

// Builds a row whose texts are all empty. The five weights belong to companies 1 to 5, and
// `active` can be changed to test what values other than 1 do.
Row Weights(int id, std::array<int, 5> w, int active = 1) {
  return Row(id, active, w[0], w[1], w[2], w[3], w[4], "", "", "", "", "");
}

// How often each company (0 = nothing) is drawn over many seeds.
std::array<double, 6> Shares(const Row& row, int draws) {
  // The company number is used as the index, so slot 0 collects the draws in which nothing was
  // chosen and the six shares add up to 1.
  std::array<double, 6> counts{};
  for (int seed = 1; seed <= draws; ++seed) {
    // Each draw comes from a new generator with a fixed seed, so the result is the same on each
    // run of the test.
    engine::Random random(static_cast<uint64_t>(seed) * 7919u);
    counts[Zorvan::JudgeRow(&row, random).company] += 1;
  }
  for (double& c : counts) c /= draws;
  return counts;
}

TEST(AdJudgeTest, EachCompanyIsDrawnWithItsWeightOverManySeeds) {
  struct Case {
    std::array<int, 5> weights;
    std::array<double, 6> expected;  // nothing, company 1 .. 5
  };
  // Weights are percentages taken in company order, and what is left up to 100 draws nothing: 10 +
  // 20 + 5 leaves 0.65. With {100, 30} the first company already fills the range and the second is
  // never reached. A negative weight behaves like zero.
  const Case cases[] = {
      {{20, 0, 0, 0, 0}, {0.80, 0.20, 0, 0, 0, 0}},
      {{0, 50, 0, 0, 0}, {0.50, 0, 0.50, 0, 0, 0}},
      {{100, 30, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
      {{30, 30, 40, 0, 0}, {0, 0.30, 0.30, 0.40, 0, 0}},
      {{0, 0, 0, 100, 0}, {0, 0, 0, 0, 1, 0}},
      {{10, 0, 20, 0, 5}, {0.65, 0.10, 0, 0.20, 0, 0.05}},
      {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
      {{-5, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // With 20000 draws the standard deviation of a share is at most about 0.0035, so the tolerance
    // of 0.015 is more than four times that.
    auto shares = Shares(Weights(8, c.weights), 20000);
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(shares[k], c.expected[k], 0.015)
          << "company " << k << " of weights " << c.weights[0] << "," << c.weights[1];
  }
}

TEST(AdJudgeTest, AnInactiveRowOrNoRowDrawsNothingAndAnyOtherActiveValueDraws) {
  engine::Random random(3);
  Row off = Weights(8, {100, 0, 0, 0, 0}, 0);
  EXPECT_EQ(Zorvan::JudgeRow(&off, random).company, 0);
  // The row is handed back even when it draws nothing, so a caller can still read its texts.
  EXPECT_EQ(Zorvan::JudgeRow(&off, random).row, &off);
  EXPECT_EQ(Zorvan::JudgeRow(nullptr, random).company, 0);
  Row two = Weights(8, {100, 0, 0, 0, 0}, 2);
  EXPECT_EQ(Zorvan::JudgeRow(&two, random).company, 1);
}

TEST(AdTableRowTest, TheCountryPicksTheBaseTheAbroadOrTheTaiwanRow) {
  // The ids encode the region: for placement 8 the base row is 8, the row for abroad is 8 + 1000
  // and the one for Taiwan is 8 + 2000.
  struct Case {
    std::vector<int> ids;
    const char* country;
    int expected;  // 0: no row
  };
  // Taiwan takes 2008 if it is there and otherwise 1008. Other countries, and an empty code, take
  // 1008 and fall back to 8. Japan takes the base row or none, so {1008} with "JP" finds nothing.
  // Upper and lower case make no difference.
  const Case cases[] = {
      {{8, 1008}, "TW", 1008},
      {{8, 1008}, "tw", 1008},
      {{8, 1008, 2008}, "Tw", 2008},
      {{8, 1008, 2008}, "JP", 8},
      {{8, 1008, 2008}, "jp", 8},
      {{8, 1008}, "US", 1008},
      {{8}, "US", 8},
      {{1008}, "JP", 0},
      {{2008}, "TW", 2008},
      {{8, 1008}, "", 1008},
  };
  for (const Case& c : cases) {
    AdTable::Rows rows;
    rows.push_back(std::nullopt);  // an absent row is passed over
    // The weights are all zero, since only the ids matter for choosing a row.
    for (int id : c.ids) rows.push_back(Weights(id, {}));
    AdTable table(rows);
    const Row* row = table.RowFor(8, c.country);
    EXPECT_EQ(row ? row->id : 0, c.expected) << c.country << " " << c.ids.size();
  }
}

class AdTableManagerTest : public AdsFixture {};

TEST_F(AdTableManagerTest, TheBuiltInTableServesItsPlacementsAndNothingElse) {
  // The link is set before the manager is made, and it comes back as string01 of the in-house
  // rows.
  Zorvan::AdTableDefault::link = "https://example.org/apps";
  MakeManager();  // no cache: the built-in table
  ASSERT_TRUE(AdManager::IsLoaded());
  EXPECT_FALSE(AdManager::IsConnect());
  auto draw = [](int placement) {
    // The start value -1 differs from 0, so a result of 0 proves that the callback was called and
    // drew nothing.
    int company = -1;
    AdManager::Judge(placement, [&](int c, const Row*) { company = c; });
    return company;
  };
  EXPECT_EQ(draw(1), 1);   // the mediation banner, always
  EXPECT_EQ(draw(13), 4);  // the referrer interstitial: in-house
  EXPECT_EQ(draw(14), 4);
  for (int placement : {2, 3, 4, 5, 9, 12, 20, 24}) EXPECT_EQ(draw(placement), 0) << placement;
  const Row* exit = AdManager::RowFor(14);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->string01, "https://example.org/apps");
  EXPECT_EQ(exit->string02, "新アプリ");
  country = "US";
  // The country is looked at on each request for a row, so the same table gives the other text
  // without being loaded again.
  EXPECT_EQ(AdManager::RowFor(14)->string02, "New App!");
  EXPECT_EQ(AdManager::RowFor(15)->state01, 15);
  EXPECT_TRUE(AdManager::AdEnabled(AdSetting::ResultInterstitical));
  EXPECT_FALSE(AdManager::AdEnabled(AdSetting::TitleExitDialog));
  // `GetAdStatus` takes a position in the list, not a placement: position 15 is the last one and
  // holds row 1019. Positions outside the list give null.
  EXPECT_EQ(AdManager::GetAdStatus(15)->id, 1019);
  EXPECT_EQ(AdManager::GetAdStatus(16), nullptr);  // the list's length
  EXPECT_EQ(AdManager::GetAdStatus(-1), nullptr);
}

TEST_F(AdTableManagerTest, ShareOfResultInterstitialsFollowsTheDevicesCountry) {
  MakeManager();
  // The callback adds the company number, so the sum equals the number of ads only as long as
  // company 1 is the one drawn. Any other company would push the share above the expected 0.05.
  int shown = 0;
  for (int i = 0; i < 5000; ++i)
    AdManager::Judge(AdSetting::CloseShopInterstitical, [&](int c, const Row*) { shown += c; });
  EXPECT_NEAR(shown / 5000.0, 0.05, 0.015);
  country = "DE";
  // The count starts again for the second country; without that the first 5000 draws would be
  // included in the share.
  shown = 0;
  for (int i = 0; i < 5000; ++i)
    AdManager::Judge(AdSetting::CloseShopInterstitical, [&](int c, const Row*) { shown += c; });
  EXPECT_NEAR(shown / 5000.0, 0.15, 0.02);
}

TEST_F(AdTableManagerTest, ActiveTwoDrawsButIsNotEnabled) {
  UseTable({Weights(5, {100, 0, 0, 0, 0}, 2)});
  // `AdEnabled` accepts an active value of exactly 1, whereas the draw refuses only 0, so the two
  // disagree about this row.
  EXPECT_FALSE(AdManager::AdEnabled(AdSetting::ResultIconLeft));
  int company = 0;
  AdManager::Judge(AdSetting::ResultIconLeft, [&](int c, const Row*) { company = c; });
  EXPECT_EQ(company, 1);
}

TEST(AdTableCacheTest, TwelveFieldsMakeOneRowAndTrailingFieldsAreDropped) {
  // The fields are the id, the active value, five weights and five texts. The five commas at the
  // end stand for five empty texts, making twelve fields.
  auto one = Zorvan::ReadAdTableCache("1,1,100,0,0,0,0,,,,,");
  ASSERT_TRUE(one && one->List());
  ASSERT_EQ(one->List()->size(), 1u);
  const Row& r = *(*one->List())[0];
  EXPECT_EQ(r.id, 1);
  EXPECT_EQ(r.active, 1);
  EXPECT_EQ(r.state01, 100);
  EXPECT_EQ(r.string05, "");
  // The thirteenth field is too little for another row, so it is dropped and the first row stays.
  auto thirteen = Zorvan::ReadAdTableCache("1,1,100,0,0,0,0,,,,,,99");
  EXPECT_EQ(thirteen->List()->size(), 1u);
  // Fields that should be numbers but are not read as 0, and the row is kept with its texts.
  auto junk = Zorvan::ReadAdTableCache("x,1,y,0,0,0,0,a,b,c,d,e");
  EXPECT_EQ((*junk->List())[0]->id, 0);
  EXPECT_EQ((*junk->List())[0]->state01, 0);
  EXPECT_EQ((*junk->List())[0]->string01, "a");
  EXPECT_EQ(Zorvan::ReadAdTableCache(""), nullptr);
}

TEST(AdTableCacheTest, TextsWithCommasAndPercentSignsSurviveTheRoundTrip) {
  // The link holds both a real comma and the literal characters %2C. The comma has to be escaped
  // because it separates fields, and the percent sign as well, or the %2C would come back as a
  // comma.
  AdTable table(
      {Row(14, 1, 0, 0, 0, 100, 0, "https://a.example/?x=1,2&y=%2C", "Yes, new!", "100%", "", "e"),
       std::nullopt, Weights(8, {20, 0, 0, 0, 0})});
  auto text = Zorvan::WriteAdTableCache(&table);
  ASSERT_TRUE(text);
  auto back = Zorvan::ReadAdTableCache(*text);
  // Three entries were written but the absent one leaves no trace, so the row with id 8 moves up
  // to index 1.
  ASSERT_EQ(back->List()->size(), 2u);
  const Row& r = *(*back->List())[0];
  EXPECT_EQ(r.string01, "https://a.example/?x=1,2&y=%2C");
  EXPECT_EQ(r.string02, "Yes, new!");
  EXPECT_EQ(r.string03, "100%");
  EXPECT_EQ(r.string05, "e");
  EXPECT_EQ((*back->List())[1]->state01, 20);
}

TEST(AdTableCacheTest, NoRowsWriteTheEmptyTextAndOnlyAbsentRowsWriteNothing) {
  EXPECT_EQ(Zorvan::WriteAdTableCache(nullptr), "");
  AdTable noList;
  EXPECT_EQ(Zorvan::WriteAdTableCache(&noList), "");
  AdTable empty(AdTable::Rows{});
  EXPECT_EQ(Zorvan::WriteAdTableCache(&empty), "");
  // A list that has entries, all of them absent, gives no text at all. That differs from the empty
  // text, which stands for no table, no list or no entries.
  AdTable absent(AdTable::Rows{std::nullopt, std::nullopt});
  EXPECT_EQ(Zorvan::WriteAdTableCache(&absent), std::nullopt);
}

TEST_F(AdTableManagerTest, TheCachedTableIsReadOnceAndUsedAtRegistration) {
  // The text has to be stored before the manager is made, because that is when it is read.
  engine->preferences().SetString(AdManager::OldAdTableKey, "5,1,0,100,0,0,0,,,,,");
  MakeManager();
  ASSERT_NE(AdManager::RowFor(5), nullptr);
  // The cached table replaces the built-in one as a whole; placements it lacks are not filled in.
  EXPECT_EQ(AdManager::RowFor(8), nullptr);  // not the built-in table
  // A later change of the stored text is not read again in this run.
  engine->preferences().SetString(AdManager::OldAdTableKey, "");
  // The table from the first reading is kept in memory, so row 5 is still found after the stored
  // text has been emptied.
  EXPECT_NE(AdManager::OldAdTable()->FindRow(5), nullptr);
}

}  // namespace
}  // namespace adstest
