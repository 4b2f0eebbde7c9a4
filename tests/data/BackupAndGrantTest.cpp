/*
 * Checks the two ways the save model's state leaves the device: the underscore-joined item string
 * with its star strings, and the reports of grants and play unlocks posted to the server. The
 * string tests set fields, join them and feed the split parts back through SetUserItems by index.
 * The report tests insert a Waiting row, let the fixture's poster record the form, then call its
 * success or failure by hand and look at the row's use_flag. The row has to be there before the
 * answer, since the answer only changes the flag of a stored row.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "DataFixture.h"
#include "support/DiamondCountForTests.h"

namespace {

class BackupAndGrantTest : public DataFixture {
 protected:
  // A fresh record brings no device id and the reports carry the global one, so it is filled in
  // once the model exists.
  SaveData* Ready() {
    auto* s = CreateSave();
    Global::deviceId = "dev-1";
    return s;
  }
  // getline gives no last part after a closing underscore: "a_b_" and "a_b" both split into two,
  // while an empty part in the middle is kept.
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '_')) parts.push_back(part);
    return parts;
  }
};

TEST_F(BackupAndGrantTest, ItemStringAndStarStrings) {
  auto* s = Ready();
  s->data.continuePoint = 3;
  DiamondCountForTests::Set(s->data.diamondPoint, 120);
  // The play time is cut to whole seconds in the string, not rounded: 3599.9 becomes 3599.
  s->data.playTime = 3599.9;
  s->data.muteSEFlag = true;
  s->data.playLockStage = -5;
  auto parts = Split(s->JoinUserItems());
  ASSERT_EQ(parts.size(), 51u);
  EXPECT_EQ(parts[0], "3");
  EXPECT_EQ(parts[4], "120");
  EXPECT_EQ(parts[8], "-5");
  EXPECT_EQ(parts[15], "3599");
  // The sound entries are stored the other way round from the mute flags: muteFlag is still false
  // and gives 1, muteSEFlag was set and gives 0.
  EXPECT_EQ(parts[43], "1");
  EXPECT_EQ(parts[44], "0");
  EXPECT_EQ(parts[46], "1");

  // Star strings have no separator, one digit per stage, so {3, 1, 2} becomes 312 and an empty
  // list gives an empty string.
  s->data.stageStars = {3, 1, 2};
  s->stageStarsData.difficult = {2};
  EXPECT_EQ(s->JoinNormalStageStars(), "312");
  EXPECT_EQ(s->JoinEventStageStars(), "");
  EXPECT_EQ(s->JoinDifficultStageStars(), "2");
}

TEST_F(BackupAndGrantTest, ItemStringRoundTripsThroughSetUserItems) {
  auto* s = Ready();
  // Each index gets its own number, 100 to 150, so two swapped fields would show. Entries 43 to 45
  // are inverted flags: 0 makes them true, which differs from their default.
  for (int i = 0; i < 51; ++i) s->SetUserItems(i, i == 43 || i == 44 || i == 45 ? 0 : i + 100);
  std::string joined = s->JoinUserItems();
  SaveDataRecord before = s->data;
  // The record goes back to its defaults first, so whatever matches afterwards can only have come
  // from the string.
  s->data = SaveDataRecord{};
  auto parts = Split(joined);
  for (size_t i = 0; i < parts.size(); ++i)
    s->SetUserItems(static_cast<int>(i), std::stoi(parts[i]));
  EXPECT_EQ(s->JoinUserItems(), joined);
  EXPECT_TRUE(s->data.muteFlag && s->data.muteSEFlag && s->data.notificationFlag);
  EXPECT_EQ(s->data.videoAdHeartNum, before.videoAdHeartNum);
}

// Bought bubble items live only on this device: the backup neither sends nor restores them.
TEST_F(BackupAndGrantTest, BubbleItemsStayOutOfTheItemString) {
  auto* s = Ready();
  std::string without = s->JoinUserItems();
  s->data.allColorBubblePoint = 7;
  s->data.sameColorBubblePoint = 9;
  EXPECT_EQ(s->JoinUserItems(), without);
  // Writing 0 to every index would also clear a bubble field if one of them were mapped to it.
  for (int i = 0; i < 51; ++i) s->SetUserItems(i, 0);
  EXPECT_EQ(s->data.allColorBubblePoint, 7);
  EXPECT_EQ(s->data.sameColorBubblePoint, 9);
}

TEST_F(BackupAndGrantTest, SetUserItemsStopsSoundOnlyWhenMuting) {
  auto* s = Ready();
  int stops = 0;
  DataNeeds::Get().stopMusic = [&] { ++stops; };
  // 1 means sound on, so nothing stops; the 0 below sets muteFlag and stops the music once.
  s->SetUserItems(43, 1);
  EXPECT_EQ(stops, 0);
  s->SetUserItems(43, 0);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(s->data.muteFlag);
  // The hook refers to the local counter, so it is dropped while that counter still exists.
  DataNeeds::Reset();
  std::string before = s->JoinUserItems();
  // Valid indexes run from 0 to 50. One past the end and a negative one are ignored without
  // touching the record.
  s->SetUserItems(51, 9);
  s->SetUserItems(-1, 9);
  EXPECT_EQ(s->JoinUserItems(), before);
}

TEST_F(BackupAndGrantTest, ReportSendsTheFieldsAndTheAnswerSettlesItsRow) {
  auto* s = Ready();
  s->oRMAccess->InsertDataItem(1, 7, 0, 0, 0, 40, 0, ORMAccess::Waiting);
  s->oRMAccess->InsertDataItem(1, 8, 0, 0, 0, 0, 0, ORMAccess::Waiting);
  // The item comes first and the category last in this call, while the form puts the category in
  // action_state01 and the item in action_state02.
  s->SendGetCatData(7, 0, 40, 1);
  s->SendGetCatData(8, 0, 0, 1);
  ASSERT_EQ(poster.sent.size(), 2u);
  const auto& first = poster.sent[0];
  EXPECT_EQ(first.operation, "/history/insertUserAction2");
  EXPECT_EQ(first.fields,
            (std::vector<std::string>{"device_id", "dev-1", "action_state01", "1", "action_state02",
                                      "7", "action_state03", "0", "user_state01", "40",
                                      "action_category", "6", "app_ver", "1"}));
  // Answers arrive out of order; a mismatched echo or a non-JSON answer leaves the row waiting.
  poster.sent[1].success(R"({"action_state01":1,"action_state02":9,"action_state03":0})");
  poster.sent[0].success(
      R"({"action_state01":1,"action_state02":7,"action_state03":0,"user_state01":40})");
  EXPECT_EQ(s->oRMAccess->GetDataItemOne(1, 7, 0)->use_flag, ORMAccess::Get);
  EXPECT_EQ(s->oRMAccess->GetDataItemOne(1, 8, 0)->use_flag, ORMAccess::Waiting);
  // A row still Waiting may be reported again, which makes this the third form.
  s->SendGetCatData(8, 0, 0, 1);
  poster.sent[2].success("<html>busy</html>");
  EXPECT_EQ(s->oRMAccess->GetDataItemOne(1, 8, 0)->use_flag, ORMAccess::Waiting);
  // The house's cat list follows.
  int owned = 0;
  // The test never calls LoadUserCat, so the save model refreshed the list itself while handling
  // the report. Row 8 is still Waiting and does not count.
  for (auto& row : s->tbl_user_catList) owned += row.use_flag == ORMAccess::Get;
  EXPECT_EQ(owned, 1);
}

TEST_F(BackupAndGrantTest, CallbackFormWaitsForItsOwnAnswer) {
  auto* s = Ready();
  auto* window = engine->CreateObject("Window")->AddComponent<engine::Component>();
  std::vector<int> results;
  ASSERT_TRUE(s->SendGetCatData(7, 0, 0, 1, window, [&](int r) { results.push_back(r); }));
  // One callback may wait at a time: this call returns false, posts no form and drops its
  // callback, whose result would stand out by the added 1000.
  EXPECT_FALSE(s->SendGetCatData(7, 0, 0, 1, window, [&](int r) { results.push_back(r + 1000); }));
  EXPECT_EQ(poster.sent.size(), 1u);
  s->SendGetCatData(5, 0, 0, 1);  // another report's answer does not end the wait
  poster.sent[1].failure();
  EXPECT_TRUE(s->HasPendingAction());
  // Outside the house the answer calls nothing and clears the wait.
  poster.sent[0].success(R"({"action_state01":1,"action_state02":7,"action_state03":0})");
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(s->HasPendingAction());
}

TEST_F(BackupAndGrantTest, DestroyedWindowIsNeverCalled) {
  auto* s = Ready();
  // The callback is only called while this scene is active, so an empty one is enough.
  engine::SceneRegistry::Register("Cage", [](engine::Engine&) {});
  engine->LoadSceneNow("Cage");
  ASSERT_EQ(engine->activeSceneName(), "Cage");
  auto* object = engine->CreateObject("Window");
  auto* window = object->AddComponent<engine::Component>();
  std::vector<int> results;
  ASSERT_TRUE(s->SendGetCatData(7, 0, 0, 1, window, [&](int r) { results.push_back(r); }));
  // A failure hands -1 to the callback and ends the wait, which is why the next call is accepted.
  poster.sent[0].failure();
  EXPECT_EQ(results, std::vector<int>{-1});
  ASSERT_TRUE(s->SendGetCatData(7, 0, 0, 1, window, [&](int r) { results.push_back(r); }));
  // The window is gone before its answer arrives: the callback stays silent, yet the wait must
  // still end or later calls would be refused.
  engine->Destroy(object);
  engine->Frame();
  poster.sent[1].success(R"({"action_state01":1,"action_state02":7,"action_state03":0})");
  EXPECT_EQ(results, std::vector<int>{-1});
  EXPECT_FALSE(s->HasPendingAction());
}

TEST_F(BackupAndGrantTest, ResendAtStartWaitsForTheDeviceId) {
  CreateSave();
  // The sixth argument, 30, comes back as user_state01, and the fifth, 1 in the row below, as
  // action_state03.
  save->oRMAccess->InsertDataItem(1, 7, 0, 0, 0, 30, 0, ORMAccess::Waiting);
  save->oRMAccess->InsertDataItem(3, 2, 0, 0, 1, 0, 0, ORMAccess::Waiting);
  Restart();
  EXPECT_TRUE(poster.sent.empty());  // no device id yet
  // The id has to be saved in the record, because the next start reads it from there before it
  // resends.
  save->data.deviceId = "dev-2";
  save->Save();
  Restart();
  ASSERT_EQ(poster.sent.size(), 2u);
  EXPECT_EQ(poster.sent[0].Field("device_id"), "dev-2");
  EXPECT_EQ(poster.sent[0].Field("user_state01"), "30");
  EXPECT_EQ(poster.sent[1].Field("action_state01"), "3");
  EXPECT_EQ(poster.sent[1].Field("action_state03"), "1");
  // One form fails and the other is never answered; both rows stay Waiting, so the next start
  // sends two again.
  poster.sent[0].failure();
  poster.sent.clear();
  Restart();
  EXPECT_EQ(poster.sent.size(), 2u);  // still awaiting, sent again
}

TEST_F(BackupAndGrantTest, PlayUnlockIsReportedAndSaved) {
  auto* s = Ready();
  s->data.playLockStage = 10000;
  s->data.playLockTimer = 50;
  s->AddPlayLockStage(PlayUnlockType::Diamond);
  // The report below carries 10000, the stage before the unlock added 99999 to it.
  EXPECT_EQ(s->data.playLockStage, 10000 + 99999);
  EXPECT_EQ(s->data.playLockTimer, -1.0f);
  EXPECT_TRUE(s->playUnlockFlag);
  ASSERT_EQ(poster.sent.size(), 1u);
  EXPECT_EQ(poster.sent[0].operation, "/history/insertUserAction");
  EXPECT_EQ(
      poster.sent[0].fields,
      (std::vector<std::string>{"device_id", "dev-1", "action_category", "9", "action_state01",
                                "10000", "action_state02", "4", "app_ver", "1"}));
  // A stage already at 99999 is not raised, but the unlock is still reported. The form now has
  // action_state03, which the Diamond form lacks.
  s->data.playLockStage = 99999;
  s->AddPlayLockStage(PlayUnlockType::Stroke);
  EXPECT_EQ(s->data.playLockStage, 99999);
  EXPECT_EQ(poster.sent[1].Field("action_state03"), "1");
  // The test makes no Save call, so the count read after the restart was stored by the save model
  // itself.
  EXPECT_EQ(Restart()->data.unlockStroke, 1);
}

}  // namespace
