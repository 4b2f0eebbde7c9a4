// The first stages' tutorial played from a fresh player with scripted touches, its records,
// the back key, and the stage's gear menu over the paused board.
#include <gtest/gtest.h>

#include "SimPlayer.h"
#include "StageFixture.h"
#include "bubble/BoardDisplay.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/UIEventSystem.h"
#include "engine/UIRoot.h"
#include "shell/GearSetting.h"
#include "shell/GimmickEncyclopedia.h"
#include "shell/HelpManager.h"
#include "shell/MessageWindow.h"
#include "stage/Tutorial.h"
#include "support/OnTop.h"

namespace {

class TutorialTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    engine->SetInputSource(&script);
    events = std::make_unique<engine::UIEventSystem>(*engine);
  }
  void TearDown() override {
    events.reset();
    StageFixture::TearDown();
  }

  // Loads the real stage `n` of the world, as the map does.
  void Load(int n, WorldManager::Mode world = WorldManager::Mode::Normal) {
    if (!save) CreateSave();
    Global::deviceId = "dev-1";
    WorldManager::worldMode = world;
    WorldManager::SetStageNumber(n);
    scenes::ClearStageBoardSetup();
    poster.sent.clear();
    ASSERT_TRUE(engine->LoadSceneNow("Stage"));
    engine->Frame();
    manager = engine->FindObjectOfType<StageModeManager>();
    board = engine->FindObjectOfType<BubbleManager>();
    tutorial = engine->FindObjectOfType<Tutorial>();
    display = dynamic_cast<bubble::BoardDisplay*>(board->view());
    ASSERT_TRUE(manager && board && tutorial && display);
  }

  static engine::Vector2 Screen(engine::Vector2 layout) {
    return {layout.x + engine::UIRoot::kManualWidth / 2.0f,
            layout.y + engine::UIRoot::kManualHeight / 2.0f};
  }
  void Tap(engine::Vector2 layout) {
    script.Tap(Screen(layout));
    Frames(3);
  }
  void Key(engine::Key k) {
    script.KeyDown(k).NextFrame().KeyUp(k).NextFrame();
    Frames(2);
  }
  // One shot the seeded player chooses, touched in and released, played until the board rests.
  void Shoot() {
    engine::Vector2 dir = player.ChooseDirection(board->logic);
    engine::Vector2 at = bubble::metrics::kNextBubblePos + dir * 220.0f;
    script.Down(Screen(at)).NextFrame().Move(Screen(at)).NextFrame().Up(Screen(at)).NextFrame();
    Frames(3);
    for (int i = 0; i < 600 && !board->logic.Idle(); ++i) engine->Frame();
    Frames(2);
  }

  bool Raised(Bubble* b) const {
    return b && b->sprite.Get() && b->sprite.Get()->depth >= Tutorial::kRaise;
  }
  int RaisedCells() const {
    int n = 0;
    for (int y = 0; y < bubble::metrics::kRows; ++y)
      for (int x = 0; x < bubble::metrics::kColumns; ++x) n += Raised(display->cellBubble(x, y));
    return n;
  }
  bool CellsRaisedExactly(bool (*want)(const bubble::BoardCell&, int loaded)) const {
    int loaded = board->logic.nextBubble.bubbleColor;
    for (int y = 0; y < bubble::metrics::kRows; ++y)
      for (int x = 0; x < bubble::metrics::kColumns; ++x)
        if (Raised(display->cellBubble(x, y)) != want(board->logic.cell(x, y), loaded))
          return false;
    return true;
  }
  std::string HintText() const {
    MessageWindow* w = tutorial->messageWindow.Get();
    return w ? w->text() : "";
  }
  bool FilterShown() const { return tutorial->fillter.Get()->activeSelf(); }
  // The tutorial's records among the stage's clear records.
  std::vector<std::string> TutorialRecords() const {
    std::vector<std::string> out;
    for (const auto* s : Sent("/history/insertUserAction"))
      if (s->Field("action_state01") == "<absent>") out.push_back(s->Field("action_category"));
    return out;
  }
  // The last target goes; the result opens after the clear's labels.
  void Clear() {
    size_t before = Sent("/history/insertUserAction").size();
    ClearWith(5);
    for (int i = 0; i < 900 && Sent("/history/insertUserAction").size() == before; ++i)
      engine->Frame();
    Frames(2);
  }

  engine::ScriptedInput script;
  std::unique_ptr<engine::UIEventSystem> events;
  sim::SimPlayer player{7};
  Tutorial* tutorial = nullptr;
  bubble::BoardDisplay* display = nullptr;
};

TEST_F(TutorialTest, AFreshPlayerIsTaughtStageOneThenStageTwoAndTheFirstClearsAreReported) {
  Load(1);
  // Stage 1, first hint: the loaded bubble, the guide and the cells of its colour over the dim.
  EXPECT_EQ(tutorial->step(), Tutorial::Step::Stage001);
  EXPECT_EQ(HintText(), "バブルを3つ以上つなげましょう");
  EXPECT_TRUE(FilterShown());
  EXPECT_TRUE(Raised(display->nextBubble()));
  EXPECT_TRUE(CellsRaisedExactly(
      [](const bubble::BoardCell& c, int loaded) { return c.bubbleColor == loaded; }));

  for (int shots = 0; shots < 12 && tutorial->count < 1; ++shots) {
    Shoot();
    if (tutorial->count < 1 && tutorial->hintShown()) {
      // Each new loaded bubble lights up its own colour.
      EXPECT_TRUE(CellsRaisedExactly(
          [](const bubble::BoardCell& c, int loaded) { return c.bubbleColor == loaded; }));
    }
  }
  ASSERT_GE(tutorial->count, 1) << "no pop within twelve shots";
  // Second hint: the marked bubbles alone.
  EXPECT_EQ(tutorial->step(), Tutorial::Step::Stage001_02);
  EXPECT_EQ(HintText(), "足あとのついたバブルを落としましょう");
  EXPECT_TRUE(CellsRaisedExactly([](const bubble::BoardCell& c, int) { return c.diamondFlag; }));
  EXPECT_GT(RaisedCells(), 0);

  // A touch ends the lesson: the hint and the dim go, everything is back at its depth.
  Tap({0, 100});
  EXPECT_FALSE(tutorial->hintShown());
  EXPECT_FALSE(FilterShown());
  EXPECT_EQ(RaisedCells(), 0);
  EXPECT_FALSE(Raised(display->nextBubble()));
  EXPECT_TRUE(Tutorial::Finished(1));

  Clear();
  ASSERT_EQ(TutorialRecords(), std::vector<std::string>{"1"});
  EXPECT_EQ(Sent("/history/insertUserAction").back()->Field("device_id"), "dev-1");

  // Stage 2: the loaded and the stock bubble; the swap itself ends the lesson.
  Load(2);
  EXPECT_EQ(tutorial->step(), Tutorial::Step::Stage002);
  EXPECT_EQ(HintText(), "バブルを交換しましょう");
  EXPECT_TRUE(Raised(display->nextBubble()));
  EXPECT_TRUE(Raised(display->nextNextBubble()));
  EXPECT_EQ(RaisedCells(), 0);
  int loaded = board->logic.nextBubble.bubbleColor, stock = board->logic.nextNextBubble.bubbleColor;
  Tap(bubble::metrics::kNextNextBubblePos);
  ASSERT_TRUE(board->logic.swapFlag);
  EXPECT_EQ(board->logic.nextBubble.bubbleColor, stock);
  EXPECT_EQ(board->logic.nextNextBubble.bubbleColor, loaded);
  EXPECT_FALSE(tutorial->hintShown());
  EXPECT_FALSE(Raised(display->nextBubble()));
  EXPECT_FALSE(Raised(display->nextNextBubble()));
  EXPECT_TRUE(Tutorial::Finished(2));
  Clear();
  EXPECT_EQ(TutorialRecords(), std::vector<std::string>{"2"});

  // Finished: a replay shows nothing and, not being a first clear, reports nothing.
  Load(1);
  EXPECT_EQ(tutorial->step(), Tutorial::Step::Dummy);
  EXPECT_FALSE(tutorial->hintShown());
  EXPECT_EQ(RaisedCells(), 0);
  Clear();
  EXPECT_TRUE(TutorialRecords().empty());
}

TEST_F(TutorialTest, TheBackKeyLeavesTheHintAndThePlayGoesOn) {
  Load(1);
  ASSERT_TRUE(tutorial->hintShown());
  int moves = manager->restTouchValue;
  Key(engine::Key::Escape);
  EXPECT_FALSE(tutorial->hintShown());
  EXPECT_FALSE(FilterShown());
  EXPECT_EQ(RaisedCells(), 0);
  // Not the pause menu: the board is not stopped and the stage is still there.
  EXPECT_FALSE(stage::PopupOpen(manager->menuWindow));
  EXPECT_FALSE(board->logic.stopFlag);
  EXPECT_EQ(manager->restTouchValue, moves);
  EXPECT_EQ(engine->activeSceneName(), "Stage");
  // The second hint does not come back after a pop.
  for (int shots = 0; shots < 12 && tutorial->count < 1; ++shots) Shoot();
  EXPECT_FALSE(tutorial->hintShown());
  // Left, not finished: the next play of the stage teaches it again. The next press pauses.
  EXPECT_FALSE(Tutorial::Finished(1));
  Key(engine::Key::Escape);
  EXPECT_TRUE(stage::PopupOpen(manager->menuWindow));
  Load(1);
  EXPECT_TRUE(tutorial->hintShown());
}

TEST_F(TutorialTest, OtherWorldsAndLaterStagesHaveNoTutorialButTheHintClosesWithTheResult) {
  Load(1, WorldManager::Mode::Difficult);
  EXPECT_FALSE(tutorial->hintShown());
  EXPECT_TRUE(manager->clearCallMethodList.empty());
  Load(3);
  EXPECT_FALSE(tutorial->hintShown());
  // Stage 2 cleared before the swap: the hint closes and the stock goes back.
  Load(2);
  ASSERT_TRUE(tutorial->hintShown());
  Clear();
  EXPECT_FALSE(tutorial->hintShown());
  EXPECT_FALSE(Raised(display->nextNextBubble()));
  EXPECT_TRUE(Tutorial::Finished(2));
}

TEST_F(TutorialTest, TheGearMenuPausesTheBoardItsItemsSaySoAndTheBackKeyResumes) {
  Load(3);
  auto* gear = manager->gearSetting.Get()->GetComponent<GearSetting>();
  ASSERT_TRUE(gear);
  bubble::BoardLogic before = board->logic;
  engine->Find("Gear")->SendMessage("OnClick");
  Frames(5);
  EXPECT_TRUE(gear->openFlag);
  EXPECT_TRUE(board->logic.stopGearFlag);
  EXPECT_FLOAT_EQ(gear->SoundSprite.Get()->alpha(), 1);
  EXPECT_EQ(gear->SoundSprite.Get()->spriteName, "menu_sound_on_jp");
  EXPECT_EQ(gear->NotificationSprite.Get()->spriteName, "menu_life_on_jp");

  // Sound: music and effects together, and the board's sounds follow.
  bubble::BoardEffects* fx = display->effects();
  ASSERT_TRUE(fx->SoundOn());
  gear->SoundSprite.Get()->gameObject().SendMessage("OnClick");
  EXPECT_EQ(gear->SoundSprite.Get()->spriteName, "menu_sound_off_jp");
  EXPECT_TRUE(save->data.muteFlag);
  EXPECT_TRUE(save->data.muteSEFlag);
  EXPECT_FALSE(fx->SoundOn());
  gear->NotificationSprite.Get()->gameObject().SendMessage("OnClick");
  EXPECT_EQ(gear->NotificationSprite.Get()->spriteName, "menu_life_off_jp");
  EXPECT_TRUE(save->data.notificationFlag);

  // The shop opens over the menu; the back key closes it first, then the menu.
  gear->ShopSprite.Get()->gameObject().SendMessage("OnClick");
  Frames(30);
  MessageWindow* shop = gear->shopPopup();
  ASSERT_TRUE(shop && shop->openFlag());
  Key(engine::Key::Escape);
  Frames(30);
  EXPECT_FALSE(shop->openFlag());
  EXPECT_TRUE(gear->openFlag) << "the shop was the topmost";
  Key(engine::Key::Escape);
  Frames(5);
  EXPECT_FALSE(gear->openFlag);
  EXPECT_FALSE(board->logic.stopGearFlag);
  EXPECT_FALSE(stage::PopupOpen(manager->menuWindow));
  // The play stands where it stood.
  EXPECT_EQ(board->logic.nextBubble.bubbleColor, before.nextBubble.bubbleColor);
  EXPECT_EQ(board->logic.nextNextBubble.bubbleColor, before.nextNextBubble.bubbleColor);
  EXPECT_EQ(board->logic.score(), before.score());
  EXPECT_FALSE(board->logic.shotFlying());
  EXPECT_EQ(manager->restTouchValue, manager->restTouchTotal);
}

TEST_F(TutorialTest, ThePauseMenuOpensTheHelpAndTheEncyclopediaAndBackClosesTopmostFirst) {
  Load(3);
  Key(engine::Key::Escape);
  ASSERT_TRUE(stage::PopupOpen(manager->menuWindow));
  engine->Find("MenuHelp")->SendMessage("OnClick");
  Frames(2);
  auto* help = engine->FindObjectOfType<HelpManager>();
  ASSERT_TRUE(help && help->shown());
  Key(engine::Key::Escape);
  EXPECT_FALSE(help->shown());
  EXPECT_TRUE(stage::PopupOpen(manager->menuWindow));
  engine->Find("MenuGimmicks")->SendMessage("OnClick");
  Frames(30);
  auto* book = engine->FindObjectOfType<GimmickEncyclopedia>();
  ASSERT_TRUE(book && book->shown());
  Key(engine::Key::Escape);
  Frames(30);
  EXPECT_FALSE(book->shown());
  EXPECT_TRUE(stage::PopupOpen(manager->menuWindow));
  EXPECT_TRUE(board->logic.stopFlag);
}

// The hint is the board's caption: a menu opened over the play dims it with the board, the pause
// as the gear.
TEST_F(TutorialTest, TheHintLiesUnderTheDimOfTheMenusOverThePlay) {
  for (const char* opener : {"Menu", "Gear"}) {
    SCOPED_TRACE(opener);
    engine::HeadlessRenderer drawn;
    engine::SceneRenderer scene(*engine, drawn);
    Load(1);
    ASSERT_TRUE(tutorial->hintShown());
    engine::GameObject& caption = tutorial->messageWindow.Get()->textMesh.Get()->gameObject();
    Frames(30);
    ASSERT_EQ(testsupport::NotOnTop(*engine, scene, caption, false), "");
    engine->Find(opener)->SendMessage("OnClick");
    Frames(30);
    EXPECT_NE(testsupport::NotOnTop(*engine, scene, caption, false), "")
        << "the hint is drawn over the menu's dim";
    EXPECT_TRUE(tutorial->hintShown());
  }
}

}  // namespace
