// The records and scores of a play reach the real stand-in server on the main request layer.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "WorldLimits.h"
#include "data/StageDataExtra.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "support/FrameDriver.h"
#include "support/ServerProcess.h"

namespace {

// Swaps the fakes for the real request layer, while each test starts its own server process and
// points ServerLocation at it before anything is sent.
class StageServerTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // StageFixture::SetUp installs a fake poster, so the fakes can only be taken out after it has
    // run.
    SaveData::UsePoster(nullptr);
    stage::StageRecords::UsePoster(nullptr);  // the real request layer
    ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  }
  // The query must name its result n. -1 means the database did not open or gave no row, so a poll
  // comparing with 1 just tries again on a later frame.
  int Rows(const std::filesystem::path& db, const std::string& sql) {
    auto d = engine::sql::Database::Open(db);
    if (!d) return -1;
    auto row = d->QueryFirst(sql);
    return row ? row->GetInt("n") : -1;
  }
};

TEST_F(StageServerTest, ClearRecordCatAndScoresAreStored) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  auto db = dir.path() / "server" / "server.db";
  auto* s = CreateSave();
  SetStars({1, 1, 1, 1});
  Play(5);
  ClearWith(9);
  Frames(80);
  // Sent after the clear so that stage 5 counts: four stages with one star and three stars for
  // nine moves left make the 7 expected below, next to 5 for the stage reached.
  RankingManager::SetScoreNewVersion();
  EventState::PlayKind = EventKind::Accumulation;
  EventRankingManager::SaveUserEventData(1201);
  // Requests finish only while frames run, hence the polling. Each count must be exactly 1, so a
  // record stored twice does not pass; the cat's flag is read from the game's own save, not the
  // server's database.
  ASSERT_TRUE(testsupport::RunFramesUntil(*engine, [&] {
    return Rows(db,
                "SELECT count(*) AS n FROM history WHERE operation = 'history/insertUserAction' "
                "AND fields LIKE '%\"action_category\":\"4\"%'") == 1 &&
           Rows(db,
                "SELECT count(*) AS n FROM world_score WHERE user_score = 7 AND user_score2 = 5") ==
               1 &&
           Rows(db, "SELECT count(*) AS n FROM event_scores WHERE user_value01 = 1201") == 1 &&
           s->oRMAccess->GetDataItemOne(ORMAccess::Cat, 2, 0)->use_flag == ORMAccess::Get;
  }));
}

// The server refuses what the game cannot reach by the stages it has: its counts are the game's.
TEST(StageServerLimits, TheServersStageCountsAreTheGames) {
  // Needs no server or save: a stage count changed in the game's table alone fails here.
  StageDataExtra* table = StageDataExtra::Instance();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->stageCount, server::kNormalWorldStages);
  EXPECT_EQ(table->difficultStageCount, server::kDifficultWorldStages);
}

TEST_F(StageServerTest, BadScoresAreRefused) {
  testsupport::ServerProcess server(dir.path() / "server");
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  using namespace Velmora::SceneScript::WebCall::Json;
  int done = 0, refused = 0;
  // Flat name and value pairs, each list with one bad field: category 7, an empty device id, a
  // score that is no number.
  for (auto fields : {std::vector<std::string>{"device_id", "d", "category_id", "7", "user_score",
                                               "1", "user_score2", "1"},
                      std::vector<std::string>{"device_id", "", "category_id", "2", "user_score",
                                               "1", "user_score2", "1"},
                      std::vector<std::string>{"device_id", "d", "category_id", "2", "user_score",
                                               "x", "user_score2", "1"}}) {
    auto op = JsonManager::Create(
        ServerLocation::BaseUrl() + "/Fizzmelt_2Web/rest/battle/updateUserScore2",
        [&](JsonOperation& o) {
          ++done;
          // A refusal is an answered request whose JSON has status false. Text that does not
          // parse, or has no status, counts as done but not refused.
          auto j = nlohmann::json::parse(o.webCall->text(), nullptr, false);
          if (!j.is_discarded() && j.value("status", true) == false) ++refused;
        },
        [&](JsonOperation&) { ++done; }, nullptr,
        JsonManager::Fields(fields.begin(), fields.end()));
    ASSERT_TRUE(op);
    op->Start();
  }
  ASSERT_TRUE(testsupport::RunFramesUntil(*engine, [&] { return done == 3; }));
  EXPECT_EQ(refused, 3);
}

}  // namespace
