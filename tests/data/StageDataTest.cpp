#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DataFixture.h"
#include "support/LogCapture.h"

namespace {

using StageDataTest = DataFixture;

TEST_F(StageDataTest, EventSetIsChosenByDataNumber) {
  struct Case {
    int no;
    const std::vector<std::string>* set;
  };
  for (auto c : {Case{0, &Event1StageData::data0()}, Case{1, &Event1StageData::data0()},
                 Case{6, &Event1StageData::data0()}, Case{-3, &Event1StageData::data0()},
                 Case{2, &Event1StageData::data1()}, Case{5, &Event1StageData::data4()}}) {
    Event1StageData::EventDataNo = c.no;
    EXPECT_EQ(&Event1StageData::GetEventData(), c.set) << c.no;
  }
}

TEST_F(StageDataTest, ShippedAssetHoldsValidStages) {
  const std::set<char> allowed = {'-', '0', '1', '2', '3', '4', '5', '*', '+', '?',
                                  '%', '&', '!', ';', '<', '=', '>', '|', '~'};
  auto check = [&](const std::vector<std::string>& table, size_t stages, int minMoves,
                   int maxMoves) {
    ASSERT_EQ(table.size(), stages * 2);
    int lo = 1 << 30, hi = 0;
    for (size_t i = 0; i < table.size(); i += 2) {
      int moves = std::stoi(table[i]);
      lo = std::min(lo, moves);
      hi = std::max(hi, moves);
      ASSERT_EQ(table[i + 1].size(), 165u) << i;
      for (char ch : table[i + 1]) {
        bool letter = (ch >= 'a' && ch <= 'w') || ch == 'y' || ch == 'z';
        EXPECT_TRUE(letter || allowed.count(ch)) << ch;
      }
    }
    if (minMoves) {
      EXPECT_EQ(lo, minMoves);
      EXPECT_EQ(hi, maxMoves);
    }
  };
  check(StageDataExtra::Stage(), 200, 0, 0);
  check(StageDataExtra::DifficultStage(), 50, 0, 0);
  check(Event1StageData::data0(), 50, 11, 78);
  check(Event1StageData::data1(), 50, 11, 80);
  check(Event1StageData::data2(), 50, 20, 75);
  check(Event1StageData::data3(), 50, 13, 84);
  check(Event1StageData::data4(), 50, 11, 83);
  EXPECT_EQ(
      Event1StageData::data0()[1],
      R"(-2b23c31a1-??????????-4?4-----5?5???----???-111-----111???----???-222-----222???----???------)"
      R"(------------------------------------------------------------------------)");
  EXPECT_EQ(Event1StageData::data2()[0], "30");
  EXPECT_EQ(Event1StageData::data1()[1].substr(0, 22), R"(-b---c---a-??--??--??-)");
}

TEST_F(StageDataTest, EndlessTable) {
  const auto& t = StageData::endlessEventStageData();
  ASSERT_EQ(t.size(), 17u);
  // Stage 1 is a real time-attack board: its shots and a full 11 x 15 layout with targets.
  EXPECT_EQ(t[0], "40");
  ASSERT_EQ(t[1].size(), 165u);
  for (char target : {'a', 'b', 'c'}) EXPECT_NE(t[1].find(target), std::string::npos);
  EXPECT_GT(std::count_if(t[1].begin(), t[1].end(), [](char c) { return c >= '1' && c <= '5'; }),
            60);
  EXPECT_EQ(t[5], "60");
  EXPECT_EQ(t[16].size(), 99u);
  EXPECT_EQ(t[16].substr(0, 9), "ggggggggg");
  EXPECT_EQ(t[16].substr(90), "ggggggggg");
  EXPECT_EQ(StageArray::Total(t), 8);
}

TEST_F(StageDataTest, TutorialTables) {
  EXPECT_EQ(StageData::InitTutorialStageData(2), -1);
  EXPECT_EQ(StageData::InitTutorialStageData(3), 1);
  const auto& t = StageData::tutorialStageData();
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[4].stageNo, 6);
  EXPECT_EQ(t[4].FirstColor[1 + 9 * 2], 11);  // stage 6, column 1, row 2
  EXPECT_EQ(t[6].FirstColor[8 + 9 * 9], 2);   // stage 37, column 8, row 9
  auto queue = StageData::GetTutorialStageData(4);
  ASSERT_TRUE(queue.has_value());
  EXPECT_EQ(queue->size(), 63u);
  EXPECT_EQ((*queue)[9 * 6 + 4], 2);
  queue->clear();  // a copy: the table keeps its queue
  EXPECT_EQ(StageData::GetTutorialStageData(4)->size(), 63u);
  EXPECT_FALSE(StageData::GetTutorialStageData(-1).has_value());
  EXPECT_FALSE(StageData::GetTutorialStageData(7).has_value());
  ASSERT_TRUE(StageData::GetTutorialStageData(5).has_value());
  EXPECT_TRUE(StageData::GetTutorialStageData(5)->empty());

  WorldManager::worldMode = WorldManager::Mode::Difficult;
  EXPECT_EQ(StageData::InitTutorialStageData(3), -1);
  WorldManager::worldMode = WorldManager::Mode::Normal;
  StageData::NotUpdateFlag = true;
  EXPECT_EQ(StageData::InitTutorialStageData(3), -1);
}

TEST_F(StageDataTest, AssetTextFormat) {
  StageDataExtra asset;
  std::string error;
  ASSERT_TRUE(StageDataExtra::Parse("# c\n[stage]\n12 ab\n[difficultStage]\n3 x\n", asset, &error));
  EXPECT_EQ(asset.stage, (std::vector<std::string>{"12", "ab"}));
  EXPECT_EQ(asset.stageCount, 1);
  EXPECT_FALSE(StageDataExtra::Parse("[stage]\nx1 ab\n", asset, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
  EXPECT_FALSE(StageDataExtra::Parse("[nowhere]\n", asset, &error));
  EXPECT_EQ(StageArray::Total({"1", "a", "2"}), 1);
}

TEST_F(StageDataTest, MissingAssetLogsAndAnswersEmpty) {
  StageDataExtra::SetResourceFolder(dir.path());
  testsupport::LogCapture log;
  EXPECT_EQ(StageDataExtra::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("ステージデータがありません！"));
  EXPECT_EQ(StageData::stageTotal(), 0);
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::Blocks), "");
  StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
}

}  // namespace

namespace {

TEST_F(StageDataTest, RegisteredAssetTakesPrecedence) {
  auto asset = std::make_shared<StageDataExtra>();
  asset->stage = {"9", std::string(165, '1'), "8"};
  asset->difficultStage = {"7", std::string(165, '2')};
  foundation::ResourceFolder::RegisterAsset(StageDataExtra::kAssetName, asset);
  StageDataExtra::Unload();
  EXPECT_EQ(StageData::stageTotal(), 1);
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::TouchTotal), "9");
  foundation::ResourceFolder::Clear();
  StageDataExtra::Unload();
  EXPECT_EQ(StageData::stageTotal(), 200);
}

}  // namespace
