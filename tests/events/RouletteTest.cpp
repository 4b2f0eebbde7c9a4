// The bonus roulette: the draw over many seeds in both modes, its boundaries, the wheel resting
// on the drawn sector and granting exactly that, the empty wheel, a run ended mid-spin, and the
// share wheel after a share that did or did not go out (from the game's own server too).
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "EventsFixture.h"
#include "engine/PluginBridge.h"
#include "engine/Random.h"
#include "engine/UIButton.h"
#include "shell/ExternalUrl.h"
#include "shopcore/ShareButtons.h"
#include "shopcore/Sharing.h"
#include "support/DiamondCountForTests.h"
#include "support/ServerProcess.h"

namespace {

using roulette::Sector;

std::vector<Sector> Weighted(std::vector<float> weights) {
  std::vector<Sector> s;
  for (size_t i = 0; i < weights.size(); ++i)
    s.push_back({static_cast<int>(i + 1), 1, ShopCategory::Diamond, 0, static_cast<int>(i + 1),
                 weights[i]});
  return s;
}

TEST(RouletteDraw, DrawsFollowTheWeightsAndRestInsideTheDrawnSector) {
  struct Case {
    std::vector<float> weights;
    bool equal;
    std::vector<double> expected;  // share of the draws per sector
  };
  const std::vector<Case> cases = {
      {{50, 30, 20}, false, {0.5, 0.3, 0.2}},
      {{30, 40}, false, {0.3, 0.7}},  // the last sector takes what the weights leave
      {{70, 10, 10, 10}, true, {0.7, 0.1, 0.1, 0.1}},
      {{25, 25, 25, 25}, true, {0.25, 0.25, 0.25, 0.25}},
  };
  constexpr int kDraws = 20000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weights.size() * 10 + c.equal);
    auto sectors = Weighted(c.weights);
    std::vector<int> hits(sectors.size());
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      engine::Random random(seed);
      for (int i = 0; i < kDraws / 20; ++i) {
        auto d = roulette::DrawPrize(sectors, c.equal, random.Value() * 100, random.Value());
        ASSERT_TRUE(d);
        ++hits[d->prizeNo];
        // The wheel rests on the drawn point, and the pointer reads the drawn sector there.
        float fraction = roulette::PointerFraction(roulette::RestAngle(d->v));
        auto span = roulette::Spans(sectors, c.equal)[d->prizeNo];
        EXPECT_GE(fraction, span.begin - 0.001f);
        EXPECT_LE(fraction, span.end + 0.001f);
      }
    }
    for (size_t i = 0; i < hits.size(); ++i)
      EXPECT_NEAR(hits[i] / double(kDraws), c.expected[i], 0.015) << "sector " << i;
  }
}

TEST(RouletteDraw, BoundariesGoToTheLaterSector) {
  struct Case {
    std::vector<float> weights;
    float r;
    int prize;
  };
  const std::vector<Case> cases = {
      {{50, 30, 20}, 65, 1},  {{50, 30, 20}, 50, 1}, {{50, 30, 20}, 0, 0},
      {{50, 30, 20}, 100, 2}, {{30, 40}, 99.9f, 1},  {{30, 40}, 29.9f, 0},
  };
  for (const auto& c : cases) {
    auto d = roulette::DrawPrize(Weighted(c.weights), false, c.r, 0);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->prizeNo, c.prize) << c.r;
  }
  // The pointer test includes both ends: a shared boundary reads the later sector.
  EXPECT_EQ(roulette::SectorAt(Weighted({50, 30, 20}), false, 0.5f), 1);
  EXPECT_NEAR(roulette::RestAngle(65), 126, 0.01);
  EXPECT_FALSE(roulette::DrawPrize({}, false, 10, 0));
  EXPECT_EQ(roulette::SectorAt({}, true, 0.3f), -1);
  EXPECT_DOUBLE_EQ(roulette::ToRoundDown(-12.345, 1), -12.3);
  EXPECT_DOUBLE_EQ(roulette::ToRoundDown(12.399, 2), 12.39);
}

class RouletteTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    shell::ExternalUrl::UseReportingOpener([this](const std::string& url) {
      opened.push_back(url);
      return openerWorks;
    });
    share::RegisterDesktopSharePlugin();
  }
  void TearDown() override {
    shell::ExternalUrl::UseOpener(nullptr);
    engine::PluginBridge::Unregister(Zorvan::Android::UrlScheme::ClassName);
    EventsFixture::TearDown();
  }
  // Today's wheel: sectors of 1, 2, 3 diamonds (normal wheel) and 10, 20 (share wheel).
  static void ArmToday(bool equal = false) {
    RouletteManager::RouletteBonusFlag = true;
    RouletteManager::DispPercentageEqualFlag = equal;
    RouletteManager::roulette_list.clear();
    int id = 1;
    for (auto [wheel, vol, weight] : std::vector<std::tuple<int, int, int>>{
             {1, 1, 50}, {1, 2, 30}, {1, 3, 20}, {2, 10, 50}, {2, 20, 50}}) {
      RouletteManager::RouletteList row;
      row.id = id++, row.r_id = wheel, row.weight = weight;
      row.e_cat = static_cast<int>(ShopCategory::Diamond), row.e_id = 0, row.e_vol = vol;
      RouletteManager::roulette_list.push_back(row);
    }
  }
  RouletteManager* Wheel() {
    auto* r = events::AddRoulette(*engine, *Root());
    engine->RunFrames(1);
    return r;
  }
  // Lets the wheel's pieces drop in until it is ready to spin.
  bool Ready(RouletteManager* r) {
    for (int i = 0; i < 400 && !r->rouletteOkFlag; ++i) engine->RunFrames(1);
    return r->rouletteOkFlag;
  }
  // Spins, once ready, and runs the wheel to rest; the sector it drew.
  int SpinToRest(RouletteManager* r) {
    EXPECT_TRUE(Ready(r));
    r->CatStart();
    EXPECT_TRUE(r->RouletteFlag);
    int drawn = r->prizeNo;
    for (int i = 0; i < 2000 && r->RouletteFlag; ++i) engine->RunFrames(1);
    EXPECT_FALSE(r->RouletteFlag);
    return drawn;
  }
  // A button of the offer's share sheet, by name.
  static engine::GameObject* ShareSheetButton(RouletteManager* r, const std::string& name) {
    for (auto* b : r->tweetButton->GetComponentsInChildren<engine::UIButton>(true))
      if (b->gameObject().name == name) return &b->gameObject();
    ADD_FAILURE() << "no " << name;
    return r->tweetButton.Get();
  }
  std::vector<std::string> opened;
  bool openerWorks = true;
};

TEST_F(RouletteTest, TheWheelRestsOnTheDrawnSectorAndGrantsItOnce) {
  for (bool equal : {false, true}) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(seed * 10 + equal);
      ArmToday(equal);
      engine->random().Seed(seed);
      DiamondCountForTests::Set(Data().diamondPoint, 10);
      auto* r = Wheel();
      r->TouchStart();
      // Dropping in: not yet to be started.
      r->CatStart();
      EXPECT_FALSE(r->RouletteFlag);
      int drawn = SpinToRest(r);
      ASSERT_GE(drawn, 0);
      const int amount = r->categoryList[drawn].itemNum;
      EXPECT_EQ(r->targetNo, drawn);
      // The sector at rest under the pointer is the one drawn bigger.
      for (size_t i = 0; i < r->targetList.size(); ++i) {
        auto* t = r->targetList[i]->GetComponent<RouletteTarget>();
        EXPECT_FLOAT_EQ(t->itemObject->transform().localScale.x,
                        static_cast<int>(i) == drawn ? RouletteManager::TargetScale : 1.0f);
      }
      EXPECT_EQ(
          roulette::SectorAt(r->categoryList, equal, roulette::PointerFraction(r->wheelAngle)),
          drawn);
      EXPECT_EQ(Data().diamondPoint, 10 + amount);
      EXPECT_FALSE(RouletteManager::PrizeOwed());
      EXPECT_FALSE(RouletteManager::RouletteBonusFlag);
      EXPECT_NE(r->getItemTextLabel->text().find("x" + std::to_string(amount)), std::string::npos);
      // Closing the popup, a second start and a second close grant nothing more.
      r->EndAnime();
      r->CatStart();
      r->EndFinish();
      EXPECT_FALSE(r->RouletteFlag);
      EXPECT_EQ(Restart()->data.diamondPoint, 10 + amount);
      engine->Destroy(&r->gameObject());
      engine->RunFrames(1);
    }
  }
}

TEST_F(RouletteTest, TheTiltedWheelRestsWithTheDrawnSectorUnderThePointer) {
  // As a run starts: sectors drawn the same size, the wheel tilted.
  RouletteManager::ResetState();
  EXPECT_TRUE(RouletteManager::DispPercentageEqualFlag);
  EXPECT_TRUE(RouletteManager::board3DFlag);
  for (bool equal : {false, true}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(seed * 10 + equal);
      ArmToday(equal);
      engine->random().Seed(seed);
      auto* r = Wheel();
      r->TouchStart();
      const int drawn = SpinToRest(r);
      ASSERT_GE(drawn, 0);
      const float k = r->Squash();
      EXPECT_NEAR(k, std::cos(66 * 3.14159265f / 180), 1e-4);
      // Flattened and not turned as a picture: the sectors turn inside it, each icon on the
      // ellipse where its sector now is, and the one under the pointer (straight up) is drawn.
      EXPECT_FLOAT_EQ(r->board->transform().localEulerAngles.z, 0);
      auto* board = r->board->GetComponent<engine::UISprite>();
      EXPECT_LT(board->height, board->width / 2);
      const auto spans = roulette::Spans(r->categoryList, equal);
      for (size_t i = 0; i < r->targetList.size(); ++i) {
        auto* t = r->targetList[i]->GetComponent<RouletteTarget>();
        EXPECT_FLOAT_EQ(t->frameSprite->fillStart, -std::fmod(r->wheelAngle, 360.0f));
        const engine::Vector3 at = t->itemObject->transform().localPosition;
        const float angle = std::atan2(at.y / k, at.x) * 180 / 3.14159265f;
        const float off = std::fabs(std::remainder(angle - 90, 360.0f));
        const float half = (spans[i].end - spans[i].begin) * 180;
        EXPECT_EQ(off < half, static_cast<int>(i) == drawn) << i << " off " << off;
      }
      // Seen flat, the same wheel turns as a whole with the pointer on the same sector.
      r->Change3D();
      EXPECT_FALSE(RouletteManager::board3DFlag);
      engine->RunFrames(1);
      EXPECT_FLOAT_EQ(r->board->transform().localEulerAngles.z, r->wheelAngle);
      EXPECT_FLOAT_EQ(r->finger->transform().localPosition.y, r->finger2DPos.y);
      EXPECT_EQ(board->height, board->width);
      r->Change3D();
      engine->Destroy(&r->gameObject());
      engine->RunFrames(1);
    }
  }
}

// Eight sectors drawn the same size, as the server sends them: on the low tilted wheel no
// sector's icon or count lies over a neighbour's while the wheel turns and at rest.
TEST_F(RouletteTest, OnTheTiltedWheelEverySectorsIconAndCountStayClearOfTheOthers) {
  struct Box {
    float left, bottom, right, top;
  };
  // Where each stands on the screen: the icons and counts stay upright however the wheel turns.
  auto boxes = [](RouletteTarget& t) {
    auto around = [](const engine::Transform& part, float w, float h) {
      const engine::Vector3 c = part.position();
      const float s = part.lossyScale().x;
      return Box{c.x - w * s / 2, c.y - h * s / 2, c.x + w * s / 2, c.y + h * s / 2};
    };
    engine::UISprite& icon = *t.itemSprite;
    engine::UILabel& num = *t.itemNum;
    return std::vector<Box>{
        around(icon.transform(), static_cast<float>(icon.width), static_cast<float>(icon.height)),
        around(num.transform(), num.printedSize().x, num.printedSize().y)};
  };
  auto meet = [](const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
  };
  RouletteManager::ResetState();
  ASSERT_TRUE(RouletteManager::board3DFlag);
  RouletteManager::RouletteBonusFlag = true;
  for (int id = 1; id <= 8; ++id) {
    RouletteManager::RouletteList row;
    row.id = id, row.r_id = 1, row.weight = 10;
    row.e_cat = static_cast<int>(ShopCategory::Diamond), row.e_id = 0, row.e_vol = id % 3 + 1;
    RouletteManager::roulette_list.push_back(row);
  }
  engine->random().Seed(3);
  auto* r = Wheel();
  r->TouchStart();
  ASSERT_TRUE(Ready(r));
  r->CatStart();
  ASSERT_EQ(r->targetList.size(), 8u);
  int overlaps = 0;
  for (int frame = 0; frame < 2000 && r->RouletteFlag; ++frame) {
    engine->RunFrames(1);
    for (size_t i = 0; i < r->targetList.size(); ++i)
      for (size_t j = i + 1; j < r->targetList.size(); ++j)
        for (const Box& a : boxes(*r->targetList[i]->GetComponent<RouletteTarget>()))
          for (const Box& b : boxes(*r->targetList[j]->GetComponent<RouletteTarget>()))
            if (meet(a, b)) ++overlaps;
  }
  EXPECT_EQ(overlaps, 0);
  engine->Destroy(&r->gameObject());
  engine->RunFrames(1);
}

TEST_F(RouletteTest, AnEmptyWheelNeverSpins) {
  RouletteManager::RouletteBonusFlag = true;
  RouletteManager::roulette_list.clear();
  DiamondCountForTests::Set(Data().diamondPoint, 4);
  auto* r = Wheel();
  // Nothing to land on: neither the button nor the login popup leads to it.
  EXPECT_FALSE(r->rouletteButtonObject->activeSelf());
  r->OpenLoginWindow();
  engine->RunFrames(30);
  EXPECT_FALSE(r->loginWindow->openFlag());
  r->TouchStart();
  engine->RunFrames(300);  // every drop has landed
  r->CatStart();
  engine->RunFrames(3);
  EXPECT_FALSE(r->RouletteFlag);
  EXPECT_FALSE(r->rouletteOkFlag);
  EXPECT_FALSE(RouletteManager::PrizeOwed());
  EXPECT_TRUE(RouletteManager::RouletteBonusFlag);  // the day's spin is still owed
  EXPECT_EQ(Data().diamondPoint, 4);
}

TEST_F(RouletteTest, ARunEndedMidSpinPaysThePrizeAtTheNextStartOnce) {
  ArmToday();
  engine->random().Seed(3);
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  auto* r = Wheel();
  r->TouchStart();
  ASSERT_TRUE(Ready(r));
  r->CatStart();
  const int amount = r->categoryList[r->prizeNo].itemNum;
  engine->RunFrames(5);
  ASSERT_TRUE(r->RouletteFlag);
  {
    // Already on disk while the wheel turns.
    auto db = OpenUserDb();
    auto row = db->QueryFirst("SELECT Data FROM Tbl_Data_Int WHERE Id = ?", {59});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetInt("Data"), amount);
  }
  engine->Destroy(&r->gameObject());
  engine->RunFrames(1);
  Restart();
  RouletteManager::ResetState();  // a new run: the login bonus does not arm the day again
  auto* again = Wheel();
  EXPECT_EQ(Data().diamondPoint, amount);
  EXPECT_FALSE(RouletteManager::PrizeOwed());
  EXPECT_NE(again->getItemTextLabel->text().find("x" + std::to_string(amount)), std::string::npos);
  engine->Destroy(&again->gameObject());
  engine->RunFrames(1);
  Wheel();
  EXPECT_EQ(Restart()->data.diamondPoint, amount);
}

TEST_F(RouletteTest, AShareTradesTheOfferedPrizeForTheShareWheelAndAFailedOneLeavesTheOffer) {
  DiamondShop::rouletteTwitterFlag = true;
  for (bool works : {false, true}) {
    SCOPED_TRACE(works);
    openerWorks = works;
    opened.clear();
    ArmToday();
    engine->random().Seed(7);
    DiamondCountForTests::Set(Data().diamondPoint, 0);
    auto* r = Wheel();
    r->TouchStart();
    int first = r->categoryList[SpinToRest(r)].itemNum;
    engine->RunFrames(30);
    // Only offered: nothing granted while the player chooses, and the offer shows the prize.
    ASSERT_TRUE(r->getItemWindowfirst->openFlag());
    EXPECT_FALSE(r->getItemWindow->openFlag());
    EXPECT_EQ(Data().diamondPoint, 0);
    EXPECT_TRUE(RouletteManager::PrizeOwed());
    EXPECT_EQ(r->getItemNumLabelfirst->text(), "x" + std::to_string(first));
    EXPECT_FALSE(r->getItemSpritefirst->spriteName.empty());
    // The share is the map's: a sheet with the invitation to edit, and its post button.
    ShareSheetButton(r, "Share Sheet Button")->SendMessage("OnClick");
    engine->RunFrames(30);
    auto* tweet = r->tweetButton->GetComponent<NormalTweetButton>();
    ASSERT_NE(tweet, nullptr);
    EXPECT_NE(tweet->textLabel->text().find("#drimmoss_game"), std::string::npos);
    ShareSheetButton(r, "Share Sheet Post")->SendMessage("OnClick");
    engine->RunFrames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://twitter.com/intent/tweet?text=", 0), 0u);
    if (!works) {
      EXPECT_EQ(r->wheelKind, RouletteManager::NormalWheel);
      ASSERT_TRUE(r->getItemWindowfirst->openFlag());
      // Not sharing (here the back key, as the get button does) takes the prize, once.
      r->getItemWindowfirst->BackKey();
      engine->RunFrames(30);
      EXPECT_EQ(Data().diamondPoint, first);
      EXPECT_TRUE(r->getItemWindow->openFlag());
      r->TwitterSuccsess();  // a late answer trades nothing
      EXPECT_EQ(r->wheelKind, RouletteManager::NormalWheel);
    } else {
      ASSERT_EQ(r->wheelKind, RouletteManager::ShareWheel);
      EXPECT_FALSE(RouletteManager::PrizeOwed());
      EXPECT_FALSE(r->getItemWindowfirst->openFlag());
      ASSERT_EQ(r->categoryList.size(), 2u);
      int second = r->categoryList[SpinToRest(r)].itemNum;
      engine->RunFrames(30);
      // The share wheel's prize in place of the first, granted at once.
      EXPECT_EQ(Data().diamondPoint, second);
      EXPECT_FALSE(r->getItemWindowfirst->openFlag());
      EXPECT_TRUE(r->getItemWindow->openFlag());
    }
    const int held = Data().diamondPoint;
    EXPECT_EQ(Restart()->data.diamondPoint, held);  // kept as granted
    engine->Destroy(&r->gameObject());
    engine->RunFrames(1);
  }
}

TEST_F(RouletteTest, WithoutShareWheelSectorsNoShareIsOfferedAndNoShareWheelOpens) {
  DiamondShop::rouletteTwitterFlag = true;
  ArmToday();
  std::erase_if(RouletteManager::roulette_list,
                [](const auto& row) { return row.r_id == RouletteManager::ShareWheel; });
  engine->random().Seed(5);
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  auto* r = Wheel();
  r->TouchStart();
  int first = r->categoryList[SpinToRest(r)].itemNum;
  engine->RunFrames(30);
  EXPECT_FALSE(r->getItemWindowfirst->openFlag());
  EXPECT_TRUE(r->getItemWindow->openFlag());
  EXPECT_EQ(Data().diamondPoint, first);
  r->TwitterSuccsess();
  EXPECT_EQ(r->wheelKind, RouletteManager::NormalWheel);
  EXPECT_EQ(r->categoryList.size(), 3u);
}

// The game's own server: the login bonus brings both wheels' sectors and the shop configuration
// switches the share on, so a share opens a share wheel that has sectors and a start.
TEST_F(RouletteTest, TheGameServersShareWheelOpensWithItsSectors) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  EventsNeeds::Get().today = EventsNeeds::LocalDay;
  events::AddLoginBonus(*engine, *Root(), false);
  ASSERT_TRUE(RunUntil([] { return !RouletteManager::roulette_list.empty(); }));
  DiamondShop::LoadProductInfo();
  ASSERT_TRUE(RunUntil([] { return DiamondShop::rouletteTwitterFlag; }));
  const size_t shareSectors = RouletteManager::SectorsOf(RouletteManager::ShareWheel).size();
  ASSERT_GT(shareSectors, 0u);
  auto* r = Wheel();
  ASSERT_TRUE(RouletteManager::RouletteBonusFlag);
  r->TouchStart();
  SpinToRest(r);
  engine->RunFrames(30);
  ASSERT_TRUE(r->getItemWindowfirst->openFlag());
  ShareSheetButton(r, "Share Sheet Button")->SendMessage("OnClick");
  engine->RunFrames(30);
  ShareSheetButton(r, "Share Sheet Post")->SendMessage("OnClick");
  engine->RunFrames(2);
  ASSERT_EQ(r->wheelKind, RouletteManager::ShareWheel);
  EXPECT_EQ(r->categoryList.size(), shareSectors);
  EXPECT_EQ(r->targetList.size(), shareSectors);
  for (const auto& c : r->categoryList) EXPECT_EQ(c.r_id, RouletteManager::ShareWheel);
  ASSERT_TRUE(Ready(r));
  engine->RunFrames(1);
  EXPECT_TRUE(r->startButton->activeInHierarchy());
}

TEST_F(RouletteTest, AfterTheLoginBonusAPopupLeadsToTheDaysSpinOnce) {
  auto* bonus = events::AddLoginBonus(*engine, *Root(), false);
  auto* r = events::AddRoulette(*engine, *Root());
  events::OpenRouletteAfterLoginBonus(bonus, r);
  engine->RunFrames(1);
  ArmToday();
  LoginBonus::LoginBonusFlag due;
  due.bonus_flg = 1;
  due.roulette_list = RouletteManager::roulette_list;
  RouletteManager::ResetState();
  bonus->ApplyLoginBonusFlag(due);
  engine->RunFrames(90);
  ASSERT_TRUE(bonus->messageWindow->openFlag());
  EXPECT_FALSE(r->loginWindow->openFlag());  // not over the bonus
  bonus->close();
  engine->RunFrames(60);
  ASSERT_TRUE(r->loginWindow->openFlag());
  EXPECT_NE(r->loginWindowLabel->text().find("ルーレット"), std::string::npos);
  r->LoginWindowStart();
  engine->RunFrames(30);
  EXPECT_FALSE(r->loginWindow->openFlag());
  EXPECT_TRUE(r->activeFalseObject->activeSelf());
  SpinToRest(r);
  r->EndAnime();
  engine->RunFrames(60);
  EXPECT_FALSE(r->activeFalseObject->activeSelf());
  // The day's spin is used: the popup does not come again.
  r->OpenLoginWindow();
  engine->RunFrames(30);
  EXPECT_FALSE(r->loginWindow->openFlag());
}

}  // namespace
