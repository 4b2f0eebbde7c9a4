// The daily login bonus: today's reward by consecutive day, the counters, the grid, the cat
// variant, one grant per day however often it is asked, and the stand-in server's days.
#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/UILabel.h"
#include "shell/ShellNeeds.h"

#include "EventsFixture.h"
#include "support/DiamondCountForTests.h"
#include "support/ServerProcess.h"

namespace {

using I = LoginBonus::Items;
using Flag = LoginBonus::LoginBonusFlag;

Flag Due(int renzoku) {
  Flag f;
  f.bonus_flg = 1;
  f.is_renzoku = renzoku;
  return f;
}

class LoginBonusTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    EventsNeeds::Get().today = [this] { return day; };
  }
  // A panel as the map builds it, after its first frame (its request goes nowhere unless a
  // test sets a server); `cat` for the cat variant.
  LoginBonus* Panel(bool cat = false, std::vector<I> items = {}) {
    auto* b = events::AddLoginBonus(*engine, *Root(), cat);
    if (!items.empty()) b->items = std::move(items);
    engine->RunFrames(1);
    return b;
  }
  int day = 20261218;
};

TEST_F(LoginBonusTest, TodaysRewardFollowsTheConsecutiveDay) {
  const std::vector<I> cycle = {I::Heart, I::Continue, I::Diamond1, I::Diamond2,
                                I::None,  I::Heart,    I::Diamond1};
  struct Case {
    int streakBefore;
    int renzoku;
    int continueDay;
    int lives, continues, diamonds;
  };
  // Lives start at 5, continues at 0, diamonds at 0.
  std::vector<Case> cases = {
      {0, 0, 1, 6, 0, 0},  // first day: a heart, even above the life maximum
      {1, 1, 2, 5, 1, 0}, {2, 1, 3, 5, 0, 1}, {3, 1, 4, 5, 0, 3},
      {4, 1, 5, 5, 0, 0}, {7, 1, 8, 6, 0, 0},  // the cycle starts again; the label still counts 8
      {5, 0, 1, 6, 0, 0},                      // the streak broke
  };
  SetEnglish(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.streakBefore * 10 + c.renzoku);
    ++day;
    Data().chancePoint = 5;
    Data().chanceMax = 5;
    Data().continuePoint = 0;
    DiamondCountForTests::Set(Data().diamondPoint, 0);
    Data().continueLoginTotal = c.streakBefore;
    Data().totalLoginDay = 40;
    Data().videoAdDaily = 3;
    auto* b = Panel(false, cycle);
    b->bonusTotalY = 1;
    b->ApplyLoginBonusFlag(Due(c.renzoku));
    EXPECT_EQ(b->continueDay, c.continueDay);
    EXPECT_EQ(Data().continueLoginTotal, c.continueDay);
    EXPECT_EQ(Data().totalLoginDay, 41);
    EXPECT_EQ(Data().chancePoint, c.lives);
    EXPECT_EQ(Data().continuePoint, c.continues);
    EXPECT_EQ(Data().diamondPoint, c.diamonds);
    EXPECT_EQ(Data().videoAdDaily, 0);
    EXPECT_EQ(b->continueLabel->text(),
              "Day " + std::to_string(c.continueDay) + " consecutive login.");
    EXPECT_EQ(b->totalLabel->text(), "Day 41 total login.");
    // The record on disk holds the grant.
    save->Load();
    EXPECT_EQ(Data().totalLoginDay, 41);
  }
}

TEST_F(LoginBonusTest, TheGridMarksTodayAndItsEarlierAndLaterDays) {
  auto* b = Panel(false, {I::Heart, I::Continue, I::Diamond1, I::Diamond2, I::None, I::Heart});
  b->bonusTotalY = 2;
  Data().continueLoginTotal = 3;  // today is day 4: index 3
  b->ApplyLoginBonusFlag(Due(1));
  ASSERT_EQ(b->bonusList.size(), 6u);
  auto& today = *b->bonusList[3];
  EXPECT_EQ(today.gameObject().name, "bonus_0_1");
  EXPECT_EQ(today.frame->spriteName, "login_bonus_frame_2");
  EXPECT_TRUE(today.check->gameObject().activeSelf());
  EXPECT_FALSE(today.filter->gameObject().activeSelf());
  EXPECT_EQ(today.icon->spriteName, "diamond_2");
  EXPECT_TRUE(b->bonusList[0]->filter->gameObject().activeSelf());  // an earlier day stays grey
  EXPECT_FALSE(b->bonusList[5]->filter->gameObject().activeSelf());
  EXPECT_FALSE(b->bonusList[4]->icon->gameObject().activeSelf());  // None has no icon
  // The diamond days say how many they give; the others give one of what they show.
  auto amount = [&](size_t i) -> std::string {
    engine::Transform* a = b->bonusList[i]->gameObject().transform().Find("Amount");
    return a ? a->gameObject().GetComponent<engine::UILabel>()->text() : "";
  };
  EXPECT_EQ(amount(0), "");
  EXPECT_EQ(amount(2), "x1");
  EXPECT_EQ(amount(3), "x3");
  EXPECT_TRUE(b->particleFlag);
  EXPECT_EQ(Data().diamondPoint, 3);
  EXPECT_FALSE(b->bonusBase->gameObject().activeSelf());
  // Every cell is drawn above the bonus window's frame, so the days and their rewards show.
  engine::GameObject* frame = engine->FindIncludingInactive("Bonus Frame");
  ASSERT_TRUE(frame);
  int frameDepth = frame->GetComponent<engine::UISprite>()->depth;
  for (auto& cell : b->bonusList) {
    EXPECT_GT(cell->frame->depth, frameDepth);
    EXPECT_GT(cell->icon->depth, cell->frame->depth);
    EXPECT_GT(cell->check->depth, cell->icon->depth);
  }
  // Cells sit in three columns around the template.
  float x0 = b->bonusList[0]->gameObject().transform().localPosition.x;
  float x1 = b->bonusList[1]->gameObject().transform().localPosition.x;
  EXPECT_FLOAT_EQ(x1 - x0, b->offsetPos.x);
}

TEST_F(LoginBonusTest, ADayWithoutACellGrantsNothingButCounts) {
  auto* b = Panel(false, {I::Heart, I::Heart, I::Heart, I::Heart, I::Heart, I::Heart, I::Diamond2});
  b->bonusTotalY = 2;  // 3 columns: 6 cells for 7 days
  Data().continueLoginTotal = 6;
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  Data().chancePoint = 5;
  b->ApplyLoginBonusFlag(Due(1));
  EXPECT_EQ(b->bonusList.size(), 6u);
  EXPECT_EQ(Data().continueLoginTotal, 7);
  EXPECT_EQ(Data().diamondPoint, 0);
  EXPECT_EQ(Data().chancePoint, 5);
  EXPECT_FALSE(b->particleFlag);
}

TEST_F(LoginBonusTest, OneGrantPerDayHoweverOftenItIsAsked) {
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  auto* first = Panel(false, {I::Diamond1});
  first->ApplyLoginBonusFlag(Due(1));
  first->ApplyLoginBonusFlag(Due(1));  // a repeated reply
  auto* second = Panel(false, {I::Diamond1});
  second->ApplyLoginBonusFlag(Due(1));  // another panel the same day
  EXPECT_EQ(Data().diamondPoint, 1);
  EXPECT_EQ(Data().totalLoginDay, 1);
  EXPECT_TRUE(second->bonusList.empty());
  ++day;
  auto* tomorrow = Panel(false, {I::Diamond1});
  tomorrow->ApplyLoginBonusFlag(Due(1));
  EXPECT_EQ(Data().diamondPoint, 2);
  EXPECT_EQ(Data().totalLoginDay, 2);
  EXPECT_EQ(Data().continueLoginTotal, 2);
}

TEST_F(LoginBonusTest, ADayGrantedBeforeTheUpdateIsNotGrantedAgain) {
  // The version before kept the granted day in the preferences, not in the player record.
  engine->preferences().SetInt("LoginBonusLastDayKey", day);
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  Panel(false, {I::Diamond1})->ApplyLoginBonusFlag(Due(1));
  EXPECT_EQ(Data().diamondPoint, 0);
  ++day;
  Panel(false, {I::Diamond1})->ApplyLoginBonusFlag(Due(1));
  EXPECT_EQ(Data().diamondPoint, 1);
}

TEST_F(LoginBonusTest, NothingDueNothingShown) {
  auto* b = Panel(false, {I::Diamond1});
  Flag f;
  f.bonus_flg = 0;
  f.is_renzoku = 1;
  b->ApplyLoginBonusFlag(f);
  EXPECT_EQ(LoginBonus::continueFlag, 1);
  EXPECT_EQ(Data().totalLoginDay, 0);
  EXPECT_FALSE(RouletteManager::RouletteBonusFlag);
  EXPECT_FALSE(b->loginBonusPanel->activeSelf());
}

TEST_F(LoginBonusTest, ADueBonusArmsTheRouletteAndOpensThePanel) {
  auto* b = Panel(false, {I::Heart});
  Flag f = Due(0);
  f.roulette_list.resize(3);
  f.roulette_list[1].e_vol = 7;
  f.roulette_haba_type = 2;
  b->ApplyLoginBonusFlag(f);
  EXPECT_TRUE(RouletteManager::RouletteBonusFlag);
  ASSERT_EQ(RouletteManager::roulette_list.size(), 3u);
  EXPECT_EQ(RouletteManager::roulette_list[1].e_vol, 7);
  EXPECT_FALSE(RouletteManager::DispPercentageEqualFlag);
  EXPECT_TRUE(b->loginBonusPanel->activeSelf());
  engine->RunFrames(90);  // the logo fades in over a second, then the popup opens
  EXPECT_FLOAT_EQ(b->loginBonusLogo->alpha(), 1);
  EXPECT_TRUE(b->messageWindow->openFlag());
}

TEST_F(LoginBonusTest, TheCatVariantGrantsOnceAfterTheNormalBonus) {
  SetEnglish(false);
  auto* cat = Panel(true, {I::Diamond2});  // no normal bonus yet: nothing shown
  EXPECT_FALSE(cat->loginBonusPanel->activeSelf());
  EXPECT_EQ(cat->loginBonusLogo->spriteName, "cat_bonus_tx");
  engine->Destroy(&cat->gameObject());  // the house is left; one panel per visit

  DiamondCountForTests::Set(Data().diamondPoint, 0);
  Panel(false, {I::Diamond2})->ApplyLoginBonusFlag(Due(1));
  EXPECT_EQ(Data().diamondPoint, 3);
  // The first visit's tutorial has the house: the bonus waits for its end.
  bool tutorialDone = false;
  shell::ShellNeeds::Get().houseTutorialFinished = [&] { return tutorialDone; };
  auto* catAfter = Panel(true, {I::Diamond2});
  engine->RunFrames(3);
  EXPECT_EQ(Data().diamondPoint, 3);
  EXPECT_FALSE(catAfter->loginBonusPanel->activeSelf());
  tutorialDone = true;
  engine->RunFrames(1);
  EXPECT_EQ(Data().diamondPoint, 5);
  EXPECT_EQ(Data().continueLoginTotalCat, 1);
  EXPECT_EQ(Data().totalLoginDayCat, 1);
  EXPECT_EQ(catAfter->itemLabel->text(), "ダイヤモンドを2個ゲットしました！");
  Panel(true, {I::Diamond2});
  EXPECT_EQ(Data().diamondPoint, 5);
  EXPECT_EQ(Data().totalLoginDayCat, 1);
}

TEST_F(LoginBonusTest, TheStandInServerGivesOneBonusADayAndKnowsTheStreak) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  EventsNeeds::Get().today = EventsNeeds::LocalDay;  // the real day, as the server counts it
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  auto* b = Panel(false, {I::Diamond1});
  ASSERT_TRUE(RunUntil([&] { return b->loginBonusFlag.has_value(); }));
  EXPECT_EQ(b->loginBonusFlag->bonus_flg, 1);
  EXPECT_EQ(b->loginBonusFlag->is_renzoku, 0);
  EXPECT_EQ(RouletteManager::SectorsOf(RouletteManager::NormalWheel).size(), 8u);
  EXPECT_EQ(RouletteManager::SectorsOf(RouletteManager::ShareWheel).size(), 4u);
  EXPECT_EQ(Data().diamondPoint, 1);

  // The server gives the day's answer again; the game grants the day once.
  auto* again = Panel(false, {I::Diamond1});
  ASSERT_TRUE(RunUntil([&] { return again->loginBonusFlag.has_value(); }));
  EXPECT_EQ(again->loginBonusFlag->bonus_flg, 1);
  EXPECT_EQ(again->loginBonusFlag->is_renzoku, 0);
  EXPECT_EQ(Data().diamondPoint, 1);

  // Yesterday's login continues the streak on the next day's visit.
  {
    auto db = engine::sql::Database::Open(dir.path() / "server" / "server.db");
    ASSERT_TRUE(db);
    std::time_t t = std::time(nullptr) - 86400;
    std::tm tm{};
    localtime_r(&t, &tm);
    char yesterday[16];
    std::strftime(yesterday, sizeof yesterday, "%Y-%m-%d", &tm);
    ASSERT_TRUE(db->Execute("UPDATE login_days SET last_day = ?", {std::string(yesterday)}));
  }
  Data().loginBonusDay = 0;  // the game's side of the next day
  auto* next = Panel(false, {I::Diamond1, I::Diamond2});
  ASSERT_TRUE(RunUntil([&] { return next->loginBonusFlag.has_value(); }));
  EXPECT_EQ(next->loginBonusFlag->bonus_flg, 1);
  EXPECT_EQ(next->loginBonusFlag->is_renzoku, 1);
  EXPECT_EQ(Data().continueLoginTotal, 2);
  EXPECT_EQ(Data().diamondPoint, 4);
}

TEST_F(LoginBonusTest, TheClockSetBackGrantsNothing) {
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  struct Step {
    int day;
    int diamonds;
  };
  // Back and forth over four dates: only a day later than every granted one counts.
  for (Step step : {Step{20261220, 1}, Step{20261218, 1}, Step{20261221, 2}, Step{20261219, 2},
                    Step{20261221, 2}}) {
    SCOPED_TRACE(step.day);
    day = step.day;
    Panel(false, {I::Diamond1})->ApplyLoginBonusFlag(Due(1));
    EXPECT_EQ(Data().diamondPoint, step.diamonds);
  }
}

// The stand-in server on a clock the test sets, one process per start as a player's days go.
class LoginBonusDays : public LoginBonusTest {
 protected:
  // Asks the server at noon UTC of `date` (yyyy-mm-dd) and answers the reply applied.
  std::optional<Flag> AskOn(const std::string& date) {
    testsupport::ServerProcess server(dir.path() / "server", {"--clock", date + " 12:00:00"});
    if (!server.ok()) return std::nullopt;
    ServerLocation::SetBaseUrl(server.url());
    std::string digits = date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2);
    day = std::stoi(digits);
    auto* b = Panel(false, {I::Diamond1, I::Diamond2});
    if (!RunUntil([&] { return b->loginBonusFlag.has_value(); })) return std::nullopt;
    return b->loginBonusFlag;
  }
};

TEST_F(LoginBonusDays, TheServerIsDueNothingOnADayNotLaterThanTheLast) {
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  struct Step {
    const char* date;
    int bonus, renzoku, diamonds;
  };
  for (Step step :
       {Step{"2026-12-20", 1, 0, 1}, Step{"2026-12-18", 0, 0, 1}, Step{"2026-12-21", 1, 1, 4},
        Step{"2026-12-19", 0, 0, 4}, Step{"2026-12-21", 1, 1, 4}}) {
    SCOPED_TRACE(step.date);
    auto flag = AskOn(step.date);
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->bonus_flg, step.bonus);
    EXPECT_EQ(flag->is_renzoku, step.renzoku);
    EXPECT_EQ(Data().diamondPoint, step.diamonds);
  }
}

TEST_F(LoginBonusDays, AReplyLostOnItsWayIsGrantedOnceTheNextTime) {
  DiamondCountForTests::Set(Data().diamondPoint, 0);
  {
    testsupport::ServerProcess server(dir.path() / "server", {"--clock", "2026-12-20 12:00:00"});
    ASSERT_TRUE(server.ok());
    ServerLocation::SetBaseUrl(server.url());
    day = 20261220;
    // The server answers the game's ask and the answer never reaches the game (a dropped
    // reply, or the game stopped before it granted): the server has counted the day.
    httplib::Client client("127.0.0.1",
                           std::stoi(server.url().substr(server.url().rfind(':') + 1)));
    auto res =
        client.Post("/Fizzmelt_2Web/rest/user/checkUtil",
                    httplib::Params{{"device_id", Global::deviceId}, {"country_code", "jp"}});
    ASSERT_TRUE(res && res->status == 200);
    ASSERT_NE(res->body.find("\"bonus_flg\":1"), std::string::npos) << res->body;
    EXPECT_EQ(Data().diamondPoint, 0);
    EXPECT_FALSE(RouletteManager::RouletteBonusFlag);
  }
  auto flag = AskOn("2026-12-20");
  ASSERT_TRUE(flag);
  EXPECT_EQ(Data().diamondPoint, 1);
  EXPECT_TRUE(RouletteManager::RouletteBonusFlag);

  // The run stops before the spin: the next start offers the spin again and no second bonus.
  RouletteManager::RouletteBonusFlag = false;
  save->Load();
  ASSERT_TRUE(AskOn("2026-12-20"));
  EXPECT_EQ(Data().diamondPoint, 1);
  EXPECT_TRUE(RouletteManager::RouletteBonusFlag);
}

}  // namespace
