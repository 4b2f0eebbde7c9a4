// Stage icons and map pages across the player's progress.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/UISprite.h"
#include "shell/TouchMessage.h"

namespace maptest {
namespace {

bool Shown(const engine::Handle<engine::UISprite>& s) {
  return s && s->gameObject().activeSelf();
}

int StarsShown(StageIcon* i) {
  int n = 0;
  for (auto* s : {&i->star1, &i->star2, &i->star3}) n += Shown(*s) && (*s)->spriteName == "star_1";
  return n;
}

class MapIconsTest : public MapTest {};

TEST_F(MapIconsTest, ANewPlayerHasOnlyStageOneOpen) {
  OpenMap();
  ASSERT_EQ(Icons().size(), 200u);
  StageIcon* one = Icon(1);
  ASSERT_TRUE(one);
  EXPECT_TRUE(one->unlockFlag);
  EXPECT_FALSE(Shown(one->lockIcon));
  EXPECT_TRUE(one->gameObject().GetComponent<TouchMessage>());
  for (int stage : {2, 3, 100, 200}) {
    StageIcon* i = Icon(stage);
    ASSERT_TRUE(i) << stage;
    EXPECT_FALSE(i->unlockFlag) << stage;
    EXPECT_TRUE(Shown(i->lockIcon)) << stage;
    EXPECT_FALSE(i->gameObject().GetComponent<TouchMessage>()) << stage;
    EXPECT_FALSE(Shown(i->star1)) << stage;
  }
  // The camera starts on stage 1 and the finger points at it.
  EXPECT_EQ(Manager()->targetStageIcon.Get(), one);
  EXPECT_TRUE(Page()->finger->gameObject().activeSelf());
  EXPECT_EQ(WorldManager::GetStageNumber(), 1);
  EXPECT_FLOAT_EQ(Page()->touchMove->size(), TouchMove::FirstSize);
}

TEST_F(MapIconsTest, MiddleProgressOpensStagesAfterStarredOnes) {
  // Stage 4 was reached but has no stars: stage 5 stays locked.
  SetStars({3, 2, 1, 0});
  OpenMap();
  struct Case {
    int stage;
    bool open;
    int stars;
  } cases[] = {{1, true, 3}, {2, true, 2},  {3, true, 1},
               {4, true, 0}, {5, false, 0}, {6, false, 0}};
  for (const auto& c : cases) {
    StageIcon* i = Icon(c.stage);
    ASSERT_TRUE(i);
    EXPECT_EQ(i->unlockFlag, c.open) << c.stage;
    EXPECT_EQ(StarsShown(i), c.stars) << c.stage;
  }
  EXPECT_EQ(WorldManager::GetStageNumber(), 5);  // the next stage to play
  EXPECT_EQ(LabelText(Manager()->stageStarNum), "6");
  EXPECT_FLOAT_EQ(Page()->touchMove->size(), TouchMove::InitSize);
  EXPECT_FALSE(Page()->finger->gameObject().activeSelf());
}

TEST_F(MapIconsTest, DigitsAndFramesFollowTheStageNumber) {
  OpenMap();
  StageIcon* i = Icon(7);
  EXPECT_EQ(i->num1->spriteName, "num_7");
  EXPECT_FALSE(i->num2->gameObject().activeSelf());
  EXPECT_EQ(i->sprite->spriteName, "frame_6_1");
  EXPECT_EQ(i->gameObject().name, "007");

  // A locked icon hides its digits; with stars on stage 41 the icon of 42 shows two.
  ResetMapState();
  SetStars(std::vector<int>(41, 1));
  OpenMap();
  StageIcon* f = Icon(42);
  EXPECT_TRUE(f->num2->gameObject().activeSelf());
  EXPECT_EQ(f->num2->spriteName, "num_4");
  EXPECT_EQ(f->num1->spriteName, "num_2");
  EXPECT_FLOAT_EQ(f->num2->transform().localPosition.x, -12);
  EXPECT_FLOAT_EQ(f->num1->transform().localPosition.x, 12);
}

TEST_F(MapIconsTest, CatAwardIconsShowTheCatDarkUntilOwned) {
  SetStars(std::vector<int>(10, 2));
  OpenMap();
  // The master data awards cats on stages 5 and 10; none is owned yet.
  StageIcon* five = Icon(5);
  ASSERT_TRUE(five->catFlag);
  EXPECT_FALSE(five->openFlag);
  EXPECT_EQ(five->sprite->spriteName, "cat" + std::to_string(five->catNo) + "_1");
  EXPECT_EQ(five->sprite->color.r, 0);
  EXPECT_FALSE(five->descriptionText.empty());
  EXPECT_FALSE(Icon(6)->catFlag);
  EXPECT_EQ(Icon(6)->sprite->color.r, 1);
}

TEST_F(MapIconsTest, AllClearedKeepsTheLastPageAndTargetsTheLastStage) {
  int total = WorldManager::GetStageTotal();
  ASSERT_EQ(total, 200);
  SetStars(std::vector<int>(total, 3));
  OpenMap();
  EXPECT_EQ(WorldManager::GetWorldNumber(), 0);
  EXPECT_EQ(WorldManager::GetStageNumber(), 201);
  ASSERT_TRUE(Manager()->targetStageIcon);
  EXPECT_EQ(Manager()->targetStageIcon->stageIndex, 200);
  EXPECT_EQ(StarsShown(Icon(200)), 3);
  EXPECT_FALSE(Manager()->nextWorldButton->activeSelf());
  EXPECT_FALSE(Manager()->prevWorldButton->activeSelf());
}

TEST_F(MapIconsTest, PageBoundaryAtTwoHundredStages) {
  // Pages of 100 in a world of 200: the page is the one holding the next stage to play.
  StageMapManager::StageMapList()[0].stageMax = 100;
  struct Case {
    int entries;
    int page;
    bool next;
  } cases[] = {{99, 0, false}, {100, 1, false}, {200, 1, false}};
  for (const auto& c : cases) {
    ResetMapState();
    StageMapManager::StageMapList()[0].stageMax = 100;
    SetStars(std::vector<int>(c.entries, 1));
    OpenMap();
    EXPECT_EQ(WorldManager::GetWorldNumber(), c.page) << c.entries;
    EXPECT_EQ(Manager()->nextWorldButton->activeSelf(), c.next) << c.entries;
    EXPECT_EQ(Manager()->prevWorldButton->activeSelf(), c.page > 0) << c.entries;
    StageIcon* first = Icons().front();
    EXPECT_EQ(first->stageIndex, c.page * 100 + 1) << c.entries;
    // Icons beyond the world's stages are hidden.
    EXPECT_EQ(Icons()[150]->gameObject().activeSelf(), c.page == 0) << c.entries;
    engine->LoadSceneNow("Title");
  }
  // Page 0 finished: its next-page button shows.
  ResetMapState();
  StageMapManager::StageMapList()[0].stageMax = 100;
  SetStars(std::vector<int>(100, 1));
  WorldManager::SetWorldNumber(0);
  OpenMap();
  EXPECT_TRUE(Manager()->nextWorldButton->activeSelf());
}

TEST_F(MapIconsTest, OtherWorldsRouteTheirOwnStars) {
  WorldManager::worldMode = WorldManager::Mode::Difficult;
  save->stageStarsData.difficult = {2};
  SetStars(std::vector<int>(30, 3));
  OpenMap();
  EXPECT_EQ(StageMapManager::CurrentMode, StageMapManager::Mode::Difficult);
  EXPECT_TRUE(Icon(2)->unlockFlag);
  EXPECT_FALSE(Icon(3)->unlockFlag);
  EXPECT_FALSE(Icon(5)->catFlag);  // cat awards belong to the Normal world
  EXPECT_EQ(WorldManager::GetStageNumber(), 2);
}

}  // namespace
}  // namespace maptest
