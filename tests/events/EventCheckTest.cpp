// The event check: the current event, no event, a play-locked event, a stage event this client
// cannot play, the event progress tied to the event id, and the check against the servers.
#include <gtest/gtest.h>

#include "CannedServer.h"
#include "EventsFixture.h"
#include "engine/UIBoxCollider.h"
#include "stage/MapNeeds.h"
#include "stage/StageModeManager.h"
#include "stage/StageServices.h"
#include "support/ServerProcess.h"

namespace {

using Info = EventRankingManager::EventInformation;
using Dto = EventRankingRecords::EventInfoDto;
using Reward = EventRankingManager::EventReward;

// The kind goes into rankingType02. In these tests 0 is a score event, 1 a stage event and 2 an
// accumulation event, while 3 is a kind the check does not accept.
Dto Event(int id, int kind, int active = 1) {
  Dto d;
  d.eventId = id;
  d.rankingType02 = kind;
  d.activeFlag = active;
  d.eventName = "ねこイベント";
  d.eventNameEn = "Cat event";
  return d;
}

// The event goes into the first of the two records. A playable value of 0 leaves the event current
// but locks its play button, and score is the player's score as the server knows it.
Info Current(Dto dto, int playable = 1, int score = 0) {
  Info i;
  i.EventInfoBean = dto;
  i.isTtlStart = playable;
  i.eventUserValue01 = score;
  return i;
}

// Each pair is a present's category and its id, in list order. The volume is fixed at 1 because
// the cases vary only the other two.
Reward Rewards(std::vector<std::pair<int, int>> catAndId) {
  Reward r;
  for (auto [cat, id] : catAndId) {
    EventRankingRecords::EventRewardDto row;
    row.presentCatId = cat;
    row.presentId = id;
    row.presentVolume = 1;
    r.EventRewardBeanList.emplace_back(row);
  }
  return r;
}

class EventCheckTest : public EventsFixture {
 protected:
  // The base fixture is set up first, then the stage records are pointed at the fake poster, so
  // uploads are recorded for Uploads() to read.
  void SetUp() override {
    EventsFixture::SetUp();
    stage::StageRecords::UsePoster(&poster);
  }
  // The records let go of the poster before the base fixture is torn down, so they do not keep a
  // pointer to it past the test.
  void TearDown() override {
    stage::StageRecords::UsePoster(nullptr);
    EventsFixture::TearDown();
  }
  // The poster records every operation sent through it, so only the event score uploads are picked
  // out, in the order they were sent.
  std::vector<FakePoster::Sent> Uploads() {
    std::vector<FakePoster::Sent> out;
    for (auto& s : poster.sent)
      if (s.operation == "/battle/insertEventUserScore") out.push_back(s);
    return out;
  }
  // Locked means both that the lock sprite is shown and that the collider is disabled; either one
  // alone does not count.
  bool ButtonLocked(EventRankingManager* m) {
    auto* box = m->eventButtonCollider.Get()->GetComponent<engine::UIBoxCollider>();
    return Active(m->eventButtonLockSprite) && !box->enabled();
  }
  bool PlayLocked(EventRankingManager* m) {
    auto* box = m->playEventButtonCollider.Get()->GetComponent<engine::UIBoxCollider>();
    return Active(m->playEventButtonLock) && !box->enabled();
  }
};

// The check runs from a failed state to a current event, so the unlocked button is the result of
// applying the event and not of how the objects were created.
TEST_F(EventCheckTest, ACurrentScoreEventUnlocksTheButtonAndKeepsTheServerScore) {
  auto* m = AddManager();
  // Without a header bar the manager has no event button: one of our own to read the lock from.
  engine::GameObject* button = engine->CreateObject("Event Button");
  button->AddComponent<engine::UIBoxCollider>();
  m->eventButtonCollider = button;
  m->eventButtonLockSprite = engine->CreateObject("Lock");
  engine->preferences().SetInt("CatTutorialFlagKey", 1);
  m->baloon = engine->CreateObject("Baloon");
  // The balloon starts hidden, so seeing it later proves that applying the event showed it.
  m->baloon->SetActive(false);

  m->CheckEventFailure(nullptr);
  EXPECT_TRUE(ButtonLocked(m));
  m->ApplyEventInformation(Current(Event(7, 0), 1, 1200));
  EXPECT_EQ(EventRankingManager::EventId, 7);
  EXPECT_EQ(EventState::EventRankingEventId, 7);  // the data layer reads the same id
  EXPECT_EQ(EventRankingManager::CurrentScore, 1200);
  EXPECT_FALSE(ButtonLocked(m));
  EXPECT_FALSE(PlayLocked(m));
  EXPECT_TRUE(Active(m->baloon));
  EXPECT_TRUE(Active(m->rankingButton));
  // The shell asks through its needs, which the events fill at start-up.
  EXPECT_FALSE(shell::ShellNeeds::Get().eventRunning(false));
  scenes::InstallOwners();
  EXPECT_TRUE(shell::ShellNeeds::Get().eventRunning(false));
  EXPECT_FALSE(shell::ShellNeeds::Get().eventRunning(true));
}

// Only EventInfoBean2 is filled, with id 9, and the manager takes its id from there.
TEST_F(EventCheckTest, TheSecondRecordStandsInForAMissingFirst) {
  auto* m = AddManager();
  Info i;
  i.EventInfoBean2 = Event(9, 0);
  i.isTtlStart = 1;
  m->ApplyEventInformation(i);
  EXPECT_EQ(EventRankingManager::EventId, 9);
}

TEST_F(EventCheckTest, NoUsableEventLeavesTheNoEventState) {
  struct Case {
    const char* name;
    Info info;
  };
  std::vector<Case> cases = {{"kind 3", Current(Event(5, 3))},
                             {"inactive", Current(Event(5, 0, 0))},
                             {"no record", Info{}}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* m = AddManager();
    // A usable event with id 4 is applied first, so the -1 below is a real change and not a value
    // left from the start.
    m->ApplyEventInformation(Current(Event(4, 0)));
    ASSERT_EQ(EventRankingManager::EventId, 4);
    Header::EventWindowStartOpen = true;
    m->ApplyEventInformation(c.info);
    EXPECT_EQ(EventRankingManager::EventId, -1);
    EXPECT_EQ(EventRankingManager::CurrentScore, 0);
    EXPECT_TRUE(PlayLocked(m));
    EXPECT_TRUE(Header::EventWindowStartOpen);  // only a failed request clears it
  }
}

// The event is adopted with its id 7 although isTtlStart is 0. Only the play button is locked, and
// the balloon stays hidden despite the finished tutorial.
TEST_F(EventCheckTest, APlayLockedEventOpensTheWindowButNotThePlay) {
  auto* m = AddManager();
  engine->preferences().SetInt("CatTutorialFlagKey", 1);
  m->baloon = engine->CreateObject("Baloon");
  m->baloon->SetActive(false);
  m->ApplyEventInformation(Current(Event(7, 0), 0));
  EXPECT_EQ(EventRankingManager::EventId, 7);
  EXPECT_TRUE(PlayLocked(m));
  EXPECT_FALSE(Active(m->baloon));
}

TEST_F(EventCheckTest, NewUsersBelowLevelTenSeeTheLevelLockAndNoBalloon) {
  // The two levels sit on either side of the limit: at 9 the level lock shows and the balloon does
  // not, at 10 it is the other way round.
  for (int level : {9, 10}) {
    SCOPED_TRACE(level);
    Data().newUser = 1;
    Data().level = level;
    engine->preferences().SetInt("CatTutorialFlagKey", 1);
    auto* m = AddManager();
    m->eventButtonLevelLockSprite = engine->CreateObject("Level Lock");
    m->baloon = engine->CreateObject("Baloon");
    engine->RunFrames(1);  // the manager's start sets the level lock and checks (no server)
    // The balloon is hidden again after the start, so only the event applied next can bring it up.
    m->baloon->SetActive(false);
    m->ApplyEventInformation(Current(Event(7, 0)));
    EXPECT_EQ(Active(m->eventButtonLevelLockSprite), level < 10);
    EXPECT_EQ(Active(m->baloon), level >= 10);
  }
}

TEST_F(EventCheckTest, AccumulationProgressBelongsToOneEventId) {
  auto* m = AddManager();
  // The save holds 500 points for event 3. Applying event 3 keeps them and uploads nothing;
  // applying event 4 takes over the new id and drops the points to 0.
  Data().eventId = 3;
  Data().eventScore = 500;
  m->ApplyEventInformation(Current(Event(3, 2)));
  EXPECT_TRUE(m->accumulationEventFlag());
  EXPECT_EQ(Data().eventScore, 500);
  EXPECT_TRUE(Uploads().empty());
  // An unanswered upload of this run is sent again with the running total.
  EventRankingManager::SaveSuccess = false;
  // The play kind is set just for this one call and put back right after, so the rest of the test
  // does not run as an accumulation play.
  EventState::PlayKind = EventKind::Accumulation;
  m->ApplyEventInformation(Current(Event(4, 2)));
  EventState::PlayKind = EventKind::None;
  EXPECT_EQ(Data().eventId, 4);
  EXPECT_EQ(Data().eventScore, 0);
  // The size is asserted before the first element is read, as an empty list would make the index
  // invalid.
  ASSERT_EQ(Uploads().size(), 1u);
  EXPECT_EQ(Uploads()[0].Field("user_value01"), "0");
}

TEST_F(EventCheckTest, ANewStageEventStartsFromAnEmptyMap) {
  auto* m = AddManager();
  // Stars and a saved stage stand for progress of the old event, id 1. Applying event 2 has to
  // empty the list, or the new map would open with the old stars.
  save->stageStarsData.eventStage1 = {3, 2, 1};
  save->StageSave(2, 1, 3);
  Data().eventId = 1;
  Dto stage = Event(2, 1);
  // The two values differ on purpose: rankingType03 becomes eventStageNo 4 and eventState01
  // becomes eventDataNo 3, so a mix-up would show.
  stage.rankingType03 = 4;
  stage.eventState01 = 3;
  m->ApplyEventInformation(Current(stage));
  EXPECT_TRUE(m->stageEventFlag());
  EXPECT_EQ(m->eventStageNo, 4);
  EXPECT_EQ(m->eventDataNo, 3);
  EXPECT_TRUE(save->stageStarsData.eventStage1.empty());
  EXPECT_EQ(Data().eventId, 2);
  EXPECT_FALSE(Active(m->rankingButton));
  ASSERT_EQ(Uploads().size(), 1u);  // this run's progress had not been answered
  // A stage event's progress is read from user_value02, whereas the accumulation event's total is
  // in user_value01.
  EXPECT_EQ(Uploads()[0].Field("user_value02"), "0");
  EXPECT_TRUE(PlayLocked(m));  // until the version check decides
}

TEST_F(EventCheckTest, AStageEventThisClientCannotPlayOffersTheUpdate) {
  struct Case {
    const char* name;
    Reward reward;
    int map;
    bool playable;
  };
  // The cases sit on the limits: present id 31 in category 41 fits and 32 does not, map 7 fits and
  // 8 does not. An empty list or a present id of 0 also makes the event unplayable.
  std::vector<Case> cases = {{"fits", Rewards({{21, 1}, {41, 31}}), 7, true},
                             {"empty", Rewards({}), 1, false},
                             {"cat 32", Rewards({{21, 1}, {41, 32}}), 1, false},
                             {"present 0", Rewards({{21, 0}}), 1, false},
                             {"map 8", Rewards({{21, 1}}), 8, false}};
  SetEnglish(true);
  scenes::InstallOwners();  // the map reads the list through its needs
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* m = AddManager();
    Dto stage = Event(2, 1);
    stage.rankingType03 = c.map;
    // The order matters: applying a stage event leaves play locked, and the reward list applied
    // after it decides whether the lock goes or the update is offered.
    m->ApplyEventInformation(Current(stage));
    m->ApplyOldMapEventReward(c.reward);
    EXPECT_EQ(PlayLocked(m), !c.playable);
    EXPECT_EQ(m->versionUpFlag, !c.playable);
    // The list is kept even when the event cannot be played, so the map gets as many rewards as
    // the reply held in every case.
    ASSERT_TRUE(EventRankingManager::eventReward.has_value());
    // The map's stage icons read the same list for their treasures.
    std::optional<MapEventRewards> forMap = MapNeeds::Get().eventRewards();
    ASSERT_TRUE(forMap.has_value());
    EXPECT_EQ(forMap->size(), c.reward.EventRewardBeanList.size());
    if (!c.playable) {
      EXPECT_EQ(m->versionUpWindow->text(), "Please update \nto the latest version.");
    }
  }
}

TEST_F(EventCheckTest, AFailedCheckClearsTheHeadersOpenRequestAndNoCheckRunsInTheEventWorld) {
  CannedServer canned;
  canned.Answer("<html>maintenance</html>");
  ServerLocation::SetBaseUrl(canned.url());
  // An id of 5 is planted so that both halves can be told apart: it survives in the event world,
  // where no request is sent, and becomes -1 once a check in the normal world fails.
  EventRankingManager::EventId = 5;
  WorldManager::worldMode = WorldManager::Mode::Event1;
  AddManager();
  // The manager checks at its start, so a few frames must pass before a count of 0 means that it
  // sent nothing.
  engine->RunFrames(3);
  EXPECT_EQ(canned.Count("/battle/LoadCurrentEvent"), 0);
  EXPECT_EQ(EventRankingManager::EventId, 5);

  WorldManager::worldMode = WorldManager::Mode::Normal;
  Header::EventWindowStartOpen = true;
  AddManager();
  // The cleared flag is the sign that the failed answer was handled, so the id can be read right
  // after.
  ASSERT_TRUE(RunUntil([] { return !Header::EventWindowStartOpen; }));
  EXPECT_EQ(EventRankingManager::EventId, -1);
}

TEST_F(EventCheckTest, TheStandInServerRunsAScoreEventAndRanksItsScores) {
  // The operator's score event covers now and goes before the rotation.
  auto id = testsupport::RunServerCommand(dir.path() / "server", {"add-event", "--kind", "0"});
  ASSERT_TRUE(id);
  int eventId = std::stoi(*id);
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto* m = AddManager();
  ASSERT_TRUE(RunUntil([&] { return EventRankingManager::EventId == eventId; }));
  EXPECT_FALSE(m->eventPlayLock);
  EXPECT_FALSE(m->stageEventFlag());
  // The Gift tab loaded the rewards.
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::eventReward.has_value(); }));
  EXPECT_EQ(m->rewardIndexList.size(), 5u);

  // Two players' scores; the best one of each is kept; a score that is not a number is refused.
  auto post = [&](const std::string& device, const std::string& score) {
    // The callback writes to these locals by reference, so the function waits for the answer
    // before it returns.
    bool done = false, ok = false;
    // The fields are passed as one flat list in which names and values alternate, so a value left
    // out would shift all pairs after it.
    shell::ShellNeeds::Get().post(
        "battle/insertEventUserScore",
        {"device_id", device, "user_value01", score, "user_value02", "0", "user_value03", "0",
         "user_value04", "0", "user_value05", "0", "login_datetime", "2026-12-18 10:00:00"},
        [&](bool r) { done = true, ok = r; });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return ok;
  };
  EXPECT_TRUE(post("dev-shop", "900"));
  EXPECT_TRUE(post("dev-shop", "700"));
  EXPECT_TRUE(post("dev-other", "1500"));
  EXPECT_TRUE(post("dev-other", "1e9"));  // answered, but not stored

  m->SetRanking();
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::eventRankList.has_value(); }));
  const auto& list = *EventRankingManager::eventRankList;
  // Four posts from two devices give two entries: 1500 for one, and 900 for the other, whose later
  // 700 did not replace it.
  ASSERT_EQ(list.EventUserRankDtoList.size(), 2u);
  EXPECT_EQ(list.EventUserRankDtoList[0]->userValue, 1500);
  EXPECT_EQ(list.EventUserRankDtoList[0]->deviceId, "");  // no other player's device id
  EXPECT_EQ(list.EventUserRankDtoList[1]->userValue, 900);
  // The player's own entry is rank 2, which matches the 900 sent as dev-shop, behind the 1500.
  ASSERT_TRUE(list.SelfUserRankDto.has_value());
  EXPECT_EQ(list.SelfUserRankDto->userRank, 2);

  // The next map start knows the player's score.
  EventRankingManager::EventId = -1;
  // A new manager runs the check again, and the 900 it reports comes from the server's answer, not
  // from a score played in this run.
  AddManager();
  ASSERT_TRUE(RunUntil([] { return EventRankingManager::CurrentScore == 900; }));
}

}  // namespace
