#pragma once
// A save model, a fake poster for every record and the scene "Stage" on a one-target board.
#include <string>

#include "../data/DataFixture.h"
#include "bubble/BubbleManager.h"
#include "engine/Tween.h"
#include "events/EventRankingManager.h"
#include "scenes/InstallOwners.h"
#include "scenes/SceneList.h"
#include "scenes/StageScene.h"
#include "stage/HudWidgets.h"
#include "stage/LevelMeter.h"
#include "stage/RankingManager.h"
#include "stage/ResultWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StarManager.h"

class StageFixture : public DataFixture {
 protected:
  void SetUp() override {
    scenes::InstallOwners();  // the score event's uploads; the fixtures' fakes go on top
    DataFixture::SetUp();
    stage::StageRecords::UsePoster(&poster);
    scenes::RegisterAll();
    Global::deviceId = "dev-1";
  }
  void TearDown() override { DataFixture::TearDown(); }
  // Loads "Stage" on stage `n` of the current world with a board of one target.
  StageModeManager* Play(int n, int moves = 20) {
    if (!save) CreateSave();
    Global::deviceId = "dev-1";
    WorldManager::SetStageNumber(n);
    bubble::BoardSetup s;
    s.layout = "--a";
    s.layout.resize(165, '-');
    s.moves = moves;
    s.stageNumber = n;
    scenes::SetStageBoardSetup(s);
    EXPECT_TRUE(engine->LoadSceneNow("Stage"));
    engine->Frame();
    manager = engine->FindObjectOfType<StageModeManager>();
    board = engine->FindObjectOfType<BubbleManager>();
    return manager;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  // The last target goes with `left` moves left.
  void ClearWith(int left) {
    manager->setRestTouch(left);
    board->logic.diamondNum = 0;
    manager->CheckClear();
  }
  // The current world's stars, in the record and in the database.
  void SetStars(const std::vector<int>& stars) {
    if (!save) CreateSave();
    *WorldManager::GetStageStars() = stars;
    for (size_t i = 0; i < stars.size(); ++i)
      save->StageSave(static_cast<int>(WorldManager::worldMode), static_cast<int>(i) + 1, stars[i]);
    save->SetLevelFromStar(true);
  }
  int Score() const { return manager->score.Get()->currentValue; }
  std::vector<const FakePoster::Sent*> Sent(const std::string& op) const {
    std::vector<const FakePoster::Sent*> out;
    for (const auto& s : poster.sent) {
      if (s.operation == op) out.push_back(&s);
    }
    return out;
  }
  std::vector<std::string> Operations() const {
    std::vector<std::string> out;
    for (const auto& s : poster.sent) out.push_back(s.operation);
    return out;
  }
  void OutOfMoves() {
    manager->setRestTouch(0);
    manager->CheckGameOver();
    Frames(100);  // the banner, then the offer
  }

  StageModeManager* manager = nullptr;
  BubbleManager* board = nullptr;
};
