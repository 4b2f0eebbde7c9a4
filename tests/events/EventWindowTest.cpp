// The event window: the ranking rows and their recycling, the cached ranking's age, the reward
// rows and labels, the how-to text and the message popup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include "CannedServer.h"
#include "EventsFixture.h"

#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/UIEventSystem.h"
#include "shell/ExternalUrl.h"
#include "shell/MessageWindow.h"
#include "shell/NativeDialogs.h"
#include "shell/PageOpener.h"
#include "support/ServerProcess.h"

namespace {

using RankList = EventRankingManager::RankListEvent;
using Reward = EventRankingManager::EventReward;

RankList Ranking(int entries, int zeroAt = -1) {
  RankList list;
  for (int i = 0; i < entries; ++i) {
    EventRankingRecords::RankEntry e;
    e.userName = "cat" + std::to_string(i + 1);
    e.userRank = i + 1;
    e.countryCode = "jp";
    e.userValue = i == zeroAt ? 0 : 10000 - i;
    list.EventUserRankDtoList.emplace_back(e);
  }
  return list;
}

class EventWindowTest : public EventsFixture {
 protected:
  EventRankingManager* Shown(RankList list) {
    auto* m = AddManager();
    // The map start's own check is answered (or fails) before the test sets the event.
    engine->RunFrames(1);
    EXPECT_TRUE(RunUntil([] { return engine::HttpClient::Shared().running() == 0; }));
    engine->RunFrames(2);
    EventRankingManager::EventId = 3;
    EventRankingManager::eventRankList = std::move(list);
    EventRankingManager::successTime = engine::Clock::Monotonic();
    m->SetRanking();
    return m;
  }
  static std::vector<float> Heights(EventRankingManager* m) {
    std::vector<float> out;
    for (auto& h : m->indexList) out.push_back(h->gameObject().transform().localPosition.y);
    return out;
  }
  // The rank label of the lowest row.
  static std::string LastRank(EventRankingManager* m) {
    RankingIndex* low = nullptr;
    for (auto& h : m->indexList)
      if (!low || h->gameObject().transform().localPosition.y <
                      low->gameObject().transform().localPosition.y)
        low = h.Get();
    return low->rank->text();
  }
  static void Drag(EventRankingManager* m, float dy, int steps) {
    for (int i = 0; i < steps; ++i) {
      m->panel->gameObject().transform().localPosition.y += dy;
      m->Switch();
    }
  }
};

TEST_F(EventWindowTest, AShortRankingGetsOneRowPerScoredEntry) {
  SetEnglish(true);
  auto* m = Shown(Ranking(5));
  EXPECT_TRUE(m->rankingWindow->openFlag());
  float top = m->indexOriginal->gameObject().transform().localPosition.y;
  std::vector<float> expected;
  for (int i = 0; i < 5; ++i) expected.push_back(top - 90.0f * static_cast<float>(i));
  EXPECT_EQ(Heights(m), expected);
  EXPECT_EQ(m->indexList[4]->rank->text(), "5th");
  EXPECT_EQ(m->indexList[0]->point->text(), "10000");
  EXPECT_EQ(m->indexList[0]->countrySprite->spriteName, "JP");
  EXPECT_FALSE(m->indexOriginal->gameObject().activeSelf());
  Drag(m, 40, 5);  // nothing to recycle
  EXPECT_EQ(m->topIndex, 0);

  // An entry without a score gets no row, and the rows after it close up: every row's place
  // and label belong to the same entry, before and after scrolling.
  auto* skipped = Shown(Ranking(5, 2));
  ASSERT_EQ(skipped->indexList.size(), 4u);
  EXPECT_EQ(skipped->indexList[2]->playerName->text(), "cat4");
  EXPECT_EQ(skipped->indexList[2]->rank->text(), "3rd");
  EXPECT_FLOAT_EQ(skipped->indexList[2]->gameObject().transform().localPosition.y, top - 180);
}

// A ranking with no scored entry says so in the player's language, as the other empty lists do;
// one with rows does not.
TEST_F(EventWindowTest, AnEmptyRankingSaysNoOneIsRanked) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    SetEnglish(english);
    auto* m = Shown(Ranking(0));
    ASSERT_TRUE(m->rankEmptyLine.Get());
    EXPECT_TRUE(m->rankEmptyLine->activeSelf());
    EXPECT_EQ(m->rankEmptyLine->GetComponent<engine::UILabel>()->text(),
              english ? "No one is ranked yet" : "ランキングはまだありません");
    auto* full = Shown(Ranking(3));
    EXPECT_FALSE(full->rankEmptyLine->activeSelf());
  }
}

TEST_F(EventWindowTest, RanksReadAsOrdinals) {
  struct Case {
    int n;
    const char* en;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {11, "11th"},
               {12, "12th"}, {13, "13th"}, {21, "21st"}, {102, "102nd"}, {111, "111th"}};
  for (auto c : cases) EXPECT_EQ(RankingRows::Ordinal(c.n, false), c.en) << c.n;
  EXPECT_EQ(RankingRows::Ordinal(3, true), "3位");
}

TEST_F(EventWindowTest, ALongRankingRecyclesTwentyRowsBothWays) {
  SetEnglish(true);
  auto* m = Shown(Ranking(100, 50));
  ASSERT_EQ(m->indexList.size(), 20u);
  // Entry 51 has no score: 99 entries on show, the last of them the 99th.
  Drag(m, 30, 400);
  EXPECT_EQ(m->topIndex, 79);
  EXPECT_EQ(LastRank(m), "99th");
  EXPECT_EQ(m->indexList.size(), 20u);
  Drag(m, -30, 400);
  EXPECT_EQ(m->topIndex, 0);
  EXPECT_EQ(LastRank(m), "20th");
}

TEST_F(EventWindowTest, TheOwnRankAndTheUpdateNote) {
  SetEnglish(false);
  EXPECT_EQ(EventRankingManager::SelfRankText(0, true), "現在の順位 : [2222FF]圏外");
  EXPECT_EQ(EventRankingManager::SelfRankText(12, true), "現在の順位 : [2222FF]12位");
  EXPECT_EQ(EventRankingManager::SelfRankText(12, false), "Your rank : [2222FF]12");
  EXPECT_EQ(EventRankingManager::ReloadText(false), "Updated every 10 minutes.");
  RankList list = Ranking(3);
  auto* m = Shown(list);
  EXPECT_EQ(m->selfRankLabel->text(), "現在の順位 : [2222FF]圏外");  // no own entry
  EXPECT_EQ(m->reloadLabel->text(), "※ランキングは10分毎に更新されます。");
}

TEST_F(EventWindowTest, TheCachedRankingServesForTenMinutesAndTapsDuringALoadSendOnce) {
  CannedServer canned;
  auto* m = Shown(Ranking(3));
  canned.Answer(R"({"SelfUserRankDto":{"userRank":4,"userValue":5},"EventUserRankDtoList":[]})");
  ServerLocation::SetBaseUrl(canned.url());
  const std::string op = "/battle/LoadEventUserRank";
  EventRankingManager::successTime = engine::Clock::Monotonic() - 599;
  m->SetRanking();
  EXPECT_EQ(canned.Count(op), 0);
  EXPECT_EQ(m->indexList.size(), 3u);

  EventRankingManager::successTime = engine::Clock::Monotonic() - 601;
  m->SetRanking();
  m->SetRanking();  // a second tap while the first load runs
  ASSERT_TRUE(RunUntil([&] { return m->selfRank == 4; }));
  EXPECT_EQ(canned.Count(op), 1);
  EXPECT_FALSE(m->touchFlag);

  // A reply that is not the record: the loading message goes and the button works again.
  EventRankingManager::eventRankList.reset();
  canned.Answer(R"({"EventUserRankDtoList": 3})");
  m->SetRanking();
  ASSERT_TRUE(RunUntil([&] { return canned.Count(op) == 2 && !m->touchFlag; }));
  EXPECT_FALSE(m->messageWindow->activeSelf());
}

TEST_F(EventWindowTest, RewardRowsShowTheirConditionsAndMarkUnknownRewards) {
  auto* m = AddManager();
  Reward reward;
  auto row = [](int cat, int id, int vol, int start, int end, int status = 0) {
    EventRankingRecords::EventRewardDto r;
    r.presentCatId = cat, r.presentId = id, r.presentVolume = vol;
    r.ptNeededStart = start, r.ptNeededEnd = end, r.rankingStatus01 = status;
    r.description = "ごほうび" + std::to_string(start);
    r.descriptionEn = "Reward " + std::to_string(start);
    return r;
  };
  reward.EventRewardBeanList = {row(21, 1, 50, 1, 1), std::nullopt, row(99, 1, 1, 2, 10),
                                row(5, 1, 3, 11, 100, -1)};
  SetEnglish(false);
  m->CreateRewardIndex(reward);
  ASSERT_EQ(m->rewardIndexList.size(), 3u);
  auto& first = *m->rewardIndexList[0];
  auto& unknown = *m->rewardIndexList[1];
  auto& black = *m->rewardIndexList[2];
  EXPECT_EQ(first.getCountLabel->text(), "50");
  EXPECT_EQ(first.getRankLabel->text(), "1位 ～ 1位");
  EXPECT_FALSE(first.icon->spriteName.empty());
  float y0 = first.gameObject().transform().localPosition.y;
  EXPECT_FLOAT_EQ(unknown.gameObject().transform().localPosition.y, y0 - 105);
  // Not supported: the marked icon, and the server's own text in the label.
  EXPECT_EQ(unknown.itemNameLabel->text(), "ごほうび2");
  EXPECT_EQ(black.icon->color.r, 0);

  SetEnglish(true);
  m->SetGiftLabel(reward);
  EXPECT_EQ(unknown.getRankLabel->text(), "Rank.2 ～ 10");
  EXPECT_EQ(unknown.itemNameLabel->text(), "Reward 2");
  m->eventKind = EventKind::Stage;
  m->SetGiftLabel(reward);
  EXPECT_EQ(first.getRankLabel->text(), "Stage 1 Clear");
  SetEnglish(false);
  m->SetGiftLabel(reward);
  EXPECT_EQ(black.getRankLabel->text(), "ステージ100クリア");
}

TEST_F(EventWindowTest, TheHowToTextLeavesOutMissingBlocks) {
  EventRankingRecords::EventInfoDto dto;
  dto.eventName = "ねこ祭り";
  dto.eventNameEn = "Cat festival";
  dto.ttlStartDatetime = "2026-12-01 00:00:00";
  dto.ttlEndDatetime = "2026-12-31 23:59:59";
  dto.description01 = "説明";
  dto.description01En = "About";
  dto.description03En = "Careful";
  EXPECT_EQ(EventRankingManager::HowToText(dto, true),
            "ねこ祭り\n\n◆イベント期間:\n2026-12-01 00:00:00 ～ 2026-12-31 23:59:59\n\n"
            "◆説明:\n説明\n\n\n\n\n\n");
  EXPECT_EQ(EventRankingManager::HowToText(dto, false),
            "Cat festival\n\nEvent period:\n2026-12-01 00:00:00 ～ 2026-12-31 23:59:59\n\n"
            "◆Information:\nAbout\n\n\n\n◆Notes:\nCareful\n\n");
}

TEST_F(EventWindowTest, AnErrorGoesAtTheNextTapButLoadingStays) {
  auto* m = AddManager();
  engine->RunFrames(1);
  m->OpenMessageWindow("Loading...", true);
  engine::ScriptedInput input;
  engine->SetInputSource(&input);
  input.Tap({10, 10});
  engine->RunFrames(3);
  EXPECT_TRUE(m->messageWindow->activeSelf());
  m->OpenMessageWindow("Network error", false);
  input.Tap({10, 10});
  engine->RunFrames(3);
  EXPECT_FALSE(m->messageWindow->activeSelf());
  engine->SetInputSource(nullptr);
}

TEST_F(EventWindowTest, TheRewardTabWithoutAnEventShowsTheNetworkError) {
  auto* m = AddManager();
  m->SwitchTab("Gift");
  EXPECT_TRUE(m->messageWindow->activeSelf());
  EXPECT_EQ(m->messageText->text(), "Network error");
  EXPECT_EQ(m->tabMode, EventRankingManager::TabMode::Gift);
}

}  // namespace

namespace {

// The update button hands only an https store page to the shell's opener; an empty or other
// address opens nothing.
TEST_F(EventWindowTest, TheUpdateButtonOpensOnlyAnHttpsStorePage) {
  std::vector<std::string> opened;
  shell::ExternalUrl::UseOpener([&](const std::string& url) { opened.push_back(url); });
  auto* m = AddManager();
  for (const char* url :
       {"", "http://store.example/app", "file:///etc/passwd", "https://store.example/app"}) {
    EventRankingManager::MarketURL = url;
    m->SendAppMarket();
  }
  shell::ExternalUrl::UseOpener(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/app"}));
}

// A stage event this game is too old for, from the game's own server: the window offers the
// update, and "Update" hands the game's store page to the desktop's opener; with none on the
// PATH the player is told the page could not open, with its address.
TEST_F(EventWindowTest, UpdateFromTheGamesOwnServerWithNoOpenerSaysThePageDidNotOpen) {
  auto serverDir = dir.path() / "server";
  ASSERT_TRUE(testsupport::RunServerCommand(serverDir, {"add-event", "--kind", "1", "--map", "8"}));
  testsupport::ServerProcess server(serverDir);
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  std::filesystem::create_directories(dir.path() / "empty-bin");
  setenv("PATH", (dir.path() / "empty-bin").c_str(), 1);
  SetEnglish(true);
  engine::UIEventSystem touches(*engine);
  engine::ScriptedInput input;
  engine->SetInputSource(&input);

  auto* m = AddManager();
  ASSERT_TRUE(RunUntil([&] { return m->versionUpFlag; }));
  m->OpenEventWindow();
  ASSERT_TRUE(RunUntil([&] { return m->versionUpWindow->openFlag(); }));
  engine->RunFrames(30);
  engine::GameObject* update = engine->Find("Update Button");
  ASSERT_TRUE(update && update->activeInHierarchy());
  engine::Camera* cam = Root()->camera();
  engine::Vector3 at = cam->WorldToScreenPoint(update->transform().position());
  ASSERT_EQ(engine::UIEventSystem::ObjectAt(*engine, {at.x, at.y}), update);
  input.Tap({at.x, at.y});
  std::vector<shell::NativeDialog*> notices;
  EXPECT_TRUE(RunUntil([&] {
    notices = shell::NativeDialogs::Shown(*engine);
    return !notices.empty();
  }));
  setenv("PATH", savedPath.c_str(), 1);
  engine->SetInputSource(nullptr);
  ServerLocation::SetBaseUrl("");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0]->view.title, shell::PageOpener::NotOpenedTitle(false));
  std::string message = notices[0]->view.message;
  std::erase(message, '\n');
  EXPECT_NE(message.find("https://fizzmelt.example/app"), std::string::npos) << message;
}

}  // namespace
