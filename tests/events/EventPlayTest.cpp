// Each kind of event against the stand-in server, from the window's Play to the play's upload:
// the flags the map and the stage read, the map's event play started, the upload reaching the
// event's ranking and its success flag set by the server's answer alone. And the weekly event
// across a week boundary: last week's ranking, its rewards in the gift box and a badge.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "CannedServer.h"
#include "EventsFixture.h"
#include "data/StageData.h"
#include "engine/Http.h"
#include "events/RankingManager.h"
#include "events/WeeklyEventRankingManager.h"
#include "stage/StageModeManager.h"
#include "stage/StageNeeds.h"
#include "stage/StageSelectManager.h"
#include "stage/StageServices.h"
#include "support/ServerProcess.h"

namespace {

class EventPlayTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    scenes::InstallOwners();
    StageModeManager::ResetStatics();
    EventsNeeds::Get().startEventPlay = [this] { ++plays; };
  }
  void TearDown() override {
    StageModeManager::ResetStatics();
    EventState::PlayKind = EventKind::None;
    EventsFixture::TearDown();
  }
  std::filesystem::path ServerDir() const { return dir.path() / "server"; }
  int AddEvent(std::vector<std::string> args) {
    args.insert(args.begin(), "add-event");
    auto id = testsupport::RunServerCommand(ServerDir(), args);
    EXPECT_TRUE(id);
    return id ? std::stoi(*id) : -1;
  }
  // The play button of a window, pressed as the scene wires it.
  void PressPlay(engine::GameObject& host) { host.SendMessage("SetEventData"); }
  template <class M>
  M* Checked(M* m, int id) {
    EXPECT_TRUE(RunUntil([&] { return M::EventId == id && !m->eventPlayLock; }));
    return m;
  }
  // The player's own entry of an event's ranking, as the server has it.
  template <class M>
  int OwnValue(M* m) {
    M::eventRankList.reset();
    m->SetRanking();
    EXPECT_TRUE(RunUntil([] { return M::eventRankList.has_value(); }));
    const auto& self = M::eventRankList->SelfUserRankDto;
    return self ? self->userValue : -1;
  }

  int plays = 0;
};

TEST_F(EventPlayTest, AScoreEventPlaysItsTimeAttackAndKeepsTheBest) {
  int id = AddEvent({"--kind", "0"});
  testsupport::ServerProcess server(ServerDir());
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto* m = Checked(AddManager(), id);
  PressPlay(m->gameObject());
  EXPECT_EQ(plays, 1);
  EXPECT_FALSE(StageSelectManager::StageEventFlag());
  EXPECT_FALSE(StageModeManager::AccumulationEventFlag());
  EXPECT_FALSE(StageModeManager::WeeklyEvent());
  EXPECT_EQ(engine->preferences().GetInt(EventRankingManager::EventBaloonFlagKey, -1), id);
  EXPECT_FALSE(EventRankingManager::EventBaloonFlag());

  // The stage flow's upload after the play: sent, then answered.
  StageNeeds::Get().saveEventScore(1500);
  EXPECT_FALSE(EventRankingManager::SaveSuccess);
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::SaveSuccess; }));
  EventRankingManager::CurrentScore = 1500;
  StageNeeds::Get().saveEventScore(900);  // not a new best: nothing sent
  EXPECT_TRUE(EventRankingManager::SaveSuccess);
  EXPECT_EQ(OwnValue(m), 1500);
}

TEST_F(EventPlayTest, AnAccumulationEventAddsEveryPlay) {
  int id = AddEvent({"--kind", "2"});
  testsupport::ServerProcess server(ServerDir());
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto* m = Checked(AddManager(), id);
  ASSERT_TRUE(m->accumulationEventFlag());
  PressPlay(m->gameObject());
  EXPECT_TRUE(StageModeManager::AccumulationEventFlag());
  // Two plays' totals, as the stage flow adds them to the record.
  for (int total : {300, 700}) {
    Data().eventScore = total;
    StageNeeds::Get().saveEventScore(total);
    ASSERT_TRUE(RunUntil([] { return EventRankingManager::SaveSuccess; }));
  }
  EXPECT_EQ(OwnValue(m), 700);
}

TEST_F(EventPlayTest, AStageEventOpensItsMapAndUploadsItsStars) {
  int id = AddEvent({"--kind", "1", "--map", "3", "--set", "4"});
  testsupport::ServerProcess server(ServerDir());
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto* m = AddManager();
  // The version check passes on the server's own treasures and unlocks the play.
  ASSERT_TRUE(RunUntil([&] { return EventRankingManager::EventId == id && !m->eventPlayLock; }));
  ASSERT_TRUE(RunUntil([&] {
    auto* box = m->playEventButtonCollider->GetComponent<engine::UIBoxCollider>();
    return box && box->enabled();
  }));
  EXPECT_TRUE(m->stageEventFlag());
  PressPlay(m->gameObject());
  EXPECT_TRUE(StageSelectManager::StageEventFlag());
  EXPECT_EQ(Event1StageData::EventDataNo, 4);
  // Ten stages reached, 24 stars, in the Event1 world.
  save->stageStarsData.eventStage1 = {3, 3, 3, 3, 2, 2, 2, 2, 2, 2};
  StageNeeds::Get().saveOldMapEventStars();
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::SaveSuccessOldMap; }));
  // A ranking the window asked for earlier may still be on its way, and would fill the list
  // with the standings from before the upload.
  ASSERT_TRUE(
      RunUntil([&] { return engine::HttpClient::Shared().running() == 0 && !m->touchFlag; }));
  // The global rankings' stage-event list ("type_id" 12) shows the stars and the stages.
  WorldManager::worldMode = WorldManager::Mode::Event1;
  EventRankingManager::eventRankList.reset();
  m->SetRanking();
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::eventRankList.has_value(); }));
  auto list = RankingManager::SetRankListFromRankListEvent(*EventRankingManager::eventRankList);
  WorldManager::worldMode = WorldManager::Mode::Normal;
  ASSERT_TRUE(list);
  ASSERT_EQ(list->rankList.size(), 1u);
  EXPECT_EQ(list->rankList[0]->point, 24);
  EXPECT_EQ(list->rankList[0]->point2, 10);
}

TEST_F(EventPlayTest, AnUnansweredUploadStaysOpenAndIsSentAgain) {
  // A server that answers with something that is not the record: no success.
  CannedServer canned;
  canned.Answer("not json");
  ServerLocation::SetBaseUrl(canned.url());
  EventState::PlayKind = EventKind::Accumulation;
  EventRankingManager::SaveUserEventData(40);
  ASSERT_TRUE(RunUntil([&] { return canned.Count("/battle/insertEventUserScore") == 1; }));
  engine->RunFrames(5);
  EXPECT_FALSE(EventRankingManager::SaveSuccess);
  // The next check of the accumulation event sends the stored total again.
  Data().eventId = 5;
  Data().eventScore = 40;
  EventRankingRecords::EventInformation info;
  EventRankingRecords::EventInfoDto dto;
  dto.eventId = 5, dto.rankingType02 = 2, dto.activeFlag = 1;
  info.EventInfoBean = dto;
  info.isTtlStart = 1;
  canned.Answer(R"({"status":true})");
  AddManager()->ApplyEventInformation(info);
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::SaveSuccess; }));
  EXPECT_EQ(canned.Count("/battle/insertEventUserScore"), 2);
}

TEST_F(EventPlayTest, TheWeeklyEventAcrossAWeekBoundary) {
  Global::deviceId = "dev-weekly";
  const std::string lastDay = "2026-03-08 23:59:40";  // a Sunday
  int firstWeek = -1;
  {
    testsupport::ServerProcess server(ServerDir(), {"--clock", lastDay});
    ASSERT_TRUE(server.ok());
    ServerLocation::SetBaseUrl(server.url());
    auto* w = events::AddWeeklyEventWindow(*engine, *Root(), nullptr);
    ASSERT_TRUE(RunUntil([] { return WeeklyEventRankingManager::EventId > 0; }));
    firstWeek = WeeklyEventRankingManager::EventId;
    ASSERT_TRUE(w->eventInfoCheck);
    EXPECT_EQ(w->eventInfoCheck->isSunday, 1);
    PressPlay(w->gameObject());
    EXPECT_TRUE(StageModeManager::WeeklyEvent());
    EXPECT_EQ(plays, 1);
    // The stage flow uploads the weekly play through the weekly operation.
    int score = 2500;
    if (StageModeManager::AccumulationEventFlag()) Data().weeklyEventScore = score;
    StageNeeds::Get().saveEventScore(score);
    ASSERT_TRUE(RunUntil([] { return WeeklyEventRankingManager::SaveSuccess; }));
    w->SetRankingThisWeek();
    ASSERT_TRUE(RunUntil([] { return WeeklyEventRankingManager::eventRankList.has_value(); }));
    ASSERT_TRUE(WeeklyEventRankingManager::eventRankList->SelfUserRankDto);
    EXPECT_EQ(WeeklyEventRankingManager::eventRankList->SelfUserRankDto->userValue, 2500);
    // The score event's ranking knows nothing of the weekly play.
    EXPECT_EQ(EventRankingManager::EventId, -1);
    engine->Destroy(&w->gameObject());
    engine->RunFrames(1);
  }
  WeeklyEventRankingManager::ResetState();
  testsupport::ServerProcess server(ServerDir(), {"--clock", "2026-03-09 00:00:20"});
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto* w = events::AddWeeklyEventWindow(*engine, *Root(), nullptr);
  ASSERT_TRUE(RunUntil([] { return WeeklyEventRankingManager::EventId > 0; }));
  EXPECT_NE(WeeklyEventRankingManager::EventId, firstWeek);
  EXPECT_EQ(w->eventInfoCheck->isSunday, 0);
  EXPECT_EQ(WeeklyEventRankingManager::CurrentScore, 0);
  // Last week's ranking still has the play; this week's is empty.
  w->SetRankingLastWeek();
  ASSERT_TRUE(
      RunUntil([] { return WeeklyEventRankingManager::eventRankListLastWeek.has_value(); }));
  ASSERT_EQ(WeeklyEventRankingManager::eventRankListLastWeek->EventUserRankDtoList.size(), 1u);
  EXPECT_EQ(w->selfRankLabel->text(), "先週の順位 : [2222FF]1位");
  // The week's end ranked the player: the first place's reward waits in the gift box, and the
  // badge ranking counts one badge.
  httplib::Client c(server.url());
  auto post = [&](const std::string& op, const httplib::Params& form) {
    auto res = c.Post("/Fizzmelt_2Web/rest/" + op, form);
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
  };
  auto box = post("user/requestPresentList", {{"device_id", "dev-weekly"}});
  ASSERT_EQ(box["present_list"].size(), 1u);
  EXPECT_EQ(box["present_list"][0]["presentType"], 21);
  EXPECT_EQ(box["present_list"][0]["elementVolume"], 30);
  auto badges = post("battle/loadBadgeRankingList", {{"device_id", "dev-weekly"}});
  EXPECT_EQ(badges["selfRank"], 1);
  EXPECT_EQ(badges["selfScore"], 1);
  // Ended once: the operator's end finds nothing more to give.
  auto out = testsupport::RunServerCommand(ServerDir(), {"end-events"});
  ASSERT_TRUE(out);
  EXPECT_NE(out->find("0 presents given"), std::string::npos) << *out;
}

}  // namespace
