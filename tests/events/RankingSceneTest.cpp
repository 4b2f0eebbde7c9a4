// The global rankings' manager: the star upload's flags set by the answer only, the list read
// after the upload, the list left closed back from the records, the list of a world without a
// ranking slot (and its empty line), the badge count, the out-of-range own rank, the rows and the
// way back.
#include <gtest/gtest.h>

#include "CannedServer.h"
#include "EventsFixture.h"
#include "data/DataNeeds.h"
#include "data/WorldManager.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/SceneRegistry.h"
#include "events/EventRankingRecords.h"
#include "events/RankingManager.h"
#include "scenes/RankingScene.h"
#include "stage/StageServices.h"

namespace {

class RankingSceneTest : public EventsFixture {
 protected:
  void SetUp() override {
    EventsFixture::SetUp();
    stage::StageRecords::UsePoster(&poster);
    DataNeeds::Get().loadScene = [this](const std::string& name) { loads.push_back(name); };
  }
  void TearDown() override {
    stage::StageRecords::UsePoster(nullptr);
    WorldManager::worldMode = WorldManager::Mode::Normal;
    EventsFixture::TearDown();
  }
  RankingManager* Build() {
    scenes::BuildRanking(*engine);
    return engine->FindObjectOfType<RankingManager>();
  }
  std::vector<FakePoster::Sent*> Uploads() {
    std::vector<FakePoster::Sent*> out;
    for (auto& s : poster.sent)
      if (s.operation == "/battle/updateUserScore2") out.push_back(&s);
    return out;
  }
  static RankingManager::RankList List(std::vector<std::pair<int, int>> pointsAndStages,
                                       int selfRank, int selfScore) {
    RankingManager::RankList l;
    for (auto [p, s] : pointsAndStages) {
      RankingRecords::Rank r;
      r.point = p, r.point2 = s, r.userName = "cat" + std::to_string(p);
      l.rankList.emplace_back(r);
    }
    l.selfRank = selfRank, l.selfScore = selfScore;
    return l;
  }
  std::vector<std::string> loads;
};

TEST_F(RankingSceneTest, TheStarUploadIsMarkedOnlyWhenTheServerAnswers) {
  struct Case {
    WorldManager::Mode mode;
    const char* category;
  } cases[] = {{WorldManager::Mode::Normal, "2"}, {WorldManager::Mode::Difficult, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    poster.sent.clear();
    RankingManager::ResetState();
    WorldManager::worldMode = c.mode;
    RankingManager::InitSetScoreNewVersion();
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(Uploads()[0]->Field("category_id"), c.category);
    // Unanswered: entering again sends it again.
    RankingManager::InitSetScoreNewVersion();
    ASSERT_EQ(Uploads().size(), 2u);
    Uploads()[1]->success("{}");
    RankingManager::InitSetScoreNewVersion();
    EXPECT_EQ(Uploads().size(), 2u);
    // One world's upload does not mark the other.
    EXPECT_NE(RankingManager::NormalStarSave, RankingManager::DifficultStarSave);
  }
  // The other worlds upload nothing.
  poster.sent.clear();
  WorldManager::worldMode = WorldManager::Mode::Event1;
  RankingManager::SetScoreNewVersion();
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(RankingSceneTest, TheListIsReadOnceTheStarUploadHasSettled) {
  SetJapanese(false);
  CannedServer canned;
  canned.AnswerAt("/battle/loadUserRank2",
                  R"({"rankList":[{"point":90,"userName":"me"}],"selfRank":1,"selfScore":90})");
  ServerLocation::SetBaseUrl(canned.url());
  *WorldManager::GetStageStars() = {3, 3};
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "failed");
    RankingManager::ResetState();
    poster.sent.clear();
    // A list read before this upload, still within its ten minutes.
    RankingManager::normalRankList = List({}, 0, 0);
    RankingManager::successTime = engine::Clock::Monotonic();
    int reads = canned.Count("/battle/loadUserRank2");
    engine::SceneRegistry::Clear();
    engine::SceneRegistry::Register("Ranking", scenes::BuildRanking);
    ASSERT_TRUE(engine->LoadSceneNow("Ranking"));
    auto* m = engine->FindObjectOfType<RankingManager>();
    engine->RunFrames(5);
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(canned.Count("/battle/loadUserRank2"), reads);
    EXPECT_EQ(m->messageText->text(), "Loading...");
    EXPECT_FALSE(m->messageWindowPanel->openFlag());
    // The ranking buttons wait for the upload too.
    m->SetRanking();
    EXPECT_EQ(canned.Count("/battle/loadUserRank2"), reads);
    if (answered)
      Uploads()[0]->success("{}");
    else
      Uploads()[0]->failure();
    ASSERT_TRUE(RunUntil([&] { return m->messageWindowPanel->openFlag(); }));
    if (answered) {
      // The answered upload made the cached list stale: the server's own rank is shown.
      EXPECT_EQ(canned.Count("/battle/loadUserRank2"), reads + 1);
      EXPECT_EQ(m->selfRankLabel->text(), "Your rank : [2222FF]1");
      EXPECT_TRUE(RankingManager::NormalStarSave);
    } else {
      EXPECT_FALSE(RankingManager::NormalStarSave);
    }
    EXPECT_FALSE(m->touchFlag);
    EXPECT_FALSE(m->messageWindow->activeSelf());
  }
}

TEST_F(RankingSceneTest, BackFromTheRecordsTheListStaysClosed) {
  RankingManager::NormalStarSave = true;
  RankingManager::normalRankList = List({{30, 10}}, 1, 0);
  RankingManager::successTime = engine::Clock::Monotonic();
  engine::SceneRegistry::Clear();
  engine::SceneRegistry::Register("Ranking", scenes::BuildRanking);
  // Entered from the map or the mode selection, the list opens by itself.
  ASSERT_TRUE(engine->LoadSceneNow("Ranking"));
  engine->RunFrames(3);
  auto* m = engine->FindObjectOfType<RankingManager>();
  EXPECT_TRUE(m->messageWindowPanel->openFlag());
  m->messageWindowPanel->setOpenFlag(false);
  m->TouchRecordButton();
  EXPECT_EQ(loads, std::vector<std::string>{"Record"});
  ASSERT_TRUE(engine->LoadSceneNow("Ranking"));
  engine->RunFrames(3);
  m = engine->FindObjectOfType<RankingManager>();
  EXPECT_FALSE(m->messageWindowPanel->openFlag());
  EXPECT_FALSE(m->messageWindow->activeSelf());
  EXPECT_TRUE(m->starRankingFlag);
  // The next entry from elsewhere opens it again.
  ASSERT_TRUE(engine->LoadSceneNow("Ranking"));
  engine->RunFrames(3);
  EXPECT_TRUE(engine->FindObjectOfType<RankingManager>()->messageWindowPanel->openFlag());
}

TEST_F(RankingSceneTest, AWorldWithoutARankingSlotShowsAnEmptyListAndKeepsItsButtons) {
  WorldManager::worldMode = WorldManager::Mode::Saturday_Sunday;
  auto* m = Build();
  engine->RunFrames(2);
  EXPECT_FALSE(m->touchFlag);
  EXPECT_TRUE(m->messageWindowPanel->openFlag());
  EXPECT_TRUE(m->rows.indexList.empty());
  // An empty list says so, in the player's language.
  ASSERT_TRUE(m->emptyLine->activeSelf());
  EXPECT_EQ(m->emptyLine->GetComponent<engine::UILabel>()->text(), "ランキングはまだありません");
  m->SetRanking();
  EXPECT_FALSE(m->touchFlag);
  m->SwitchTab("World");  // the world tab asks the server; no slot stores its answer
  EXPECT_FALSE(m->starRankingFlag);
}

TEST_F(RankingSceneTest, TheBadgeCountRisesToTheServersAndANegativeOneShowsZero) {
  auto* m = Build();
  engine->RunFrames(1);
  Data().badgeNum = 5;
  m->badgeFlag = true;
  RankingManager::badgeRankList = List({{9, 0}, {7, 0}}, 2, 7);
  m->SetRankingData();
  EXPECT_EQ(Data().badgeNum, 7);
  EXPECT_EQ(m->selfScoreLabel->text(), "7");
  // Badge rows hide their stage label; the points have no star.
  ASSERT_EQ(m->rows.indexList.size(), 2u);
  EXPECT_EQ(m->rows.indexList[0]->stage->color.a, 0);
  EXPECT_EQ(m->rows.indexList[0]->point->text(), "9");
  RankingManager::badgeRankList = List({}, 0, -1);
  m->SetRankingData();
  EXPECT_EQ(m->selfScoreLabel->text(), "0");
  EXPECT_EQ(Data().badgeNum, 7);
  EXPECT_EQ(RankingManager::badgeRankList->selfScore, 0);
}

TEST_F(RankingSceneTest, StarRowsAndTheOwnRank) {
  SetJapanese(false);
  auto* m = Build();
  engine->RunFrames(1);
  m->badgeFlag = false;
  m->starRankingFlag = true;
  *WorldManager::GetStageStars() = {};  // a star total of 0: out of range whatever the server says
  RankingManager::normalRankList = List({{30, 10}, {20, 0}, {-1, 3}, {10, 4}}, 3, 0);
  m->SetRankingData();
  EXPECT_EQ(m->selfRankLabel->text(), "Your rank : [2222FF]out of range");
  // The entry without a point is left out, and the rows after it close up.
  ASSERT_EQ(m->rows.indexList.size(), 3u);
  EXPECT_FALSE(m->emptyLine->activeSelf());
  EXPECT_EQ(m->rows.indexList[0]->point->text(), "★30");
  EXPECT_EQ(m->rows.indexList[0]->stage->text(), "10 STAGE");
  EXPECT_EQ(m->rows.indexList[0]->stage->color.a, 1);
  EXPECT_EQ(m->rows.indexList[1]->stage->color.a, 0);  // no stage reached
  EXPECT_EQ(m->rows.indexList[2]->rank->text(), "3rd");
  *WorldManager::GetStageStars() = {3, 2};
  m->SetRankingData();
  EXPECT_EQ(m->selfRankLabel->text(), "Your rank : [2222FF]3");
  EXPECT_EQ(m->selfScoreLabel->text(), "5");
}

// One player whose stored stage count passes 32 bits, among the others or in the player's own
// entry: that row (or the own entry) is left out, not the list.
TEST_F(RankingSceneTest, ARowPastWhatTheGameReadsLeavesTheOthersShown) {
  SetJapanese(false);
  struct Case {
    const char* what;
    const char* own;
    const char* middle;
    std::vector<std::string> shown;
    const char* ownRank;
  };
  const Case cases[] = {
      {"a row among the others",
       R"("selfRank":2,"selfScore":500,"selfScore2":0)",
       R"({"rankNo":2,"point":500,"point2":3000000000,"userName":"bad"})",
       {"★600", "★400"},
       "2"},
      {"the player's own entry",
       R"("selfRank":2,"selfScore":500,"selfScore2":2147483648)",
       R"({"rankNo":2,"point":500,"point2":180,"userName":"me"})",
       {"★600", "★500", "★400"},
       "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CannedServer canned;
    canned.Answer(std::string(R"({"eof":true,)") + c.own + R"(,"rankList":[)" +
                  R"({"rankNo":1,"point":600,"point2":200,"userName":"tama"},)" + c.middle +
                  R"(,{"rankNo":3,"point":400,"point2":150,"userName":"mike"}]})");
    ServerLocation::SetBaseUrl(canned.url());
    RankingManager::ResetState();
    RankingManager::NormalStarSave = true;  // uploaded already: the entry reads at once
    *WorldManager::GetStageStars() = {3, 2};
    for (auto* old : engine->FindObjectsOfType<RankingManager>(true))
      engine->Destroy(&old->gameObject());
    engine->RunFrames(1);
    auto* m = Build();
    ASSERT_TRUE(RunUntil([&] { return m->rows.indexList.size() == c.shown.size(); }));
    for (size_t i = 0; i < c.shown.size(); ++i)
      EXPECT_EQ(m->rows.indexList[i]->point->text(), c.shown[i]) << i;
    EXPECT_EQ(m->rows.indexList.back()->stage->text(), "150 STAGE");
    EXPECT_EQ(m->selfRankLabel->text(), std::string("Your rank : [2222FF]") + c.ownRank);
  }
}

// The event rankings' replies likewise: a bad row, or a bad own entry, costs only itself.
TEST(RankingRecords, EventRowsThatDoNotFitAreLeftOutAlone) {
  auto list = engine::JsonReadText<EventRankingRecords::RankListEvent>(
      R"({"SelfUserRankDto":{"userRank":"first"},"EventUserRankDtoList":[)"
      R"({"userRank":1,"userValue":30,"userValue2":10},{"userRank":2,"userValue2":4294967296},)"
      R"(null,{"userRank":3,"userValue":5,"userValue2":2}]})");
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->SelfUserRankDto);
  ASSERT_EQ(list->EventUserRankDtoList.size(), 4u);
  EXPECT_EQ(list->EventUserRankDtoList[0]->userValue2, 10);
  EXPECT_FALSE(list->EventUserRankDtoList[1]);
  EXPECT_FALSE(list->EventUserRankDtoList[2]);
  EXPECT_EQ(list->EventUserRankDtoList[3]->userValue, 5);
  auto weekly = engine::JsonReadText<EventRankingRecords::WeeklyRankListEvent>(
      R"({"selfRankDto":{"userRank":4},"eventRankList":[{"userValue2":-3000000000},{"userRank":1}]})");
  ASSERT_TRUE(weekly);
  EXPECT_EQ(weekly->selfRankDto->userRank, 4);
  EXPECT_FALSE(weekly->eventRankList[0]);
  EXPECT_EQ(weekly->eventRankList[1]->userRank, 1);
  // A list that is no list at all still fails the reply.
  EXPECT_FALSE(engine::JsonReadText<EventRankingRecords::RankListEvent>(
      R"({"EventUserRankDtoList":{"userRank":1}})"));
}

TEST_F(RankingSceneTest, TheBackButtonReturnsWhereTheRankingsWereOpenedFrom) {
  auto* m = Build();
  RankingManager::stageSelectToRankingFlag = true;
  m->TouchBackButton();
  RankingManager::stageSelectToRankingFlag = false;
  m->TouchBackButton();
  EXPECT_EQ(loads, (std::vector<std::string>{"StageSelect000", "ModeSelect"}));
}

TEST_F(RankingSceneTest, AFailedLoadShowsTheErrorAndFreesTheButtons) {
  CannedServer canned;
  canned.Answer("nope");
  ServerLocation::SetBaseUrl(canned.url());
  RankingManager::NormalStarSave = true;  // uploaded already: the entry reads at once
  auto* m = Build();
  // The tab's own load does not hold the buttons, so the failure is awaited by what it shows.
  ASSERT_TRUE(RunUntil([&] { return m->messageText->text() == "Network error"; }));
  EXPECT_EQ(canned.Count("/battle/loadUserRank2"), 1);
  EXPECT_FALSE(m->touchFlag);
  EXPECT_TRUE(m->messageWindow->activeSelf());
  m->SetBadgeRanking();
  ASSERT_TRUE(RunUntil([&] { return canned.Count("/battle/loadBadgeRankingList") == 1; }));
}

}  // namespace
