// The road into a stage through the real scenes, driven by scripted touches: the title, the map,
// a tap on stage 1, its ready window, Play (one life spent) and the stage; then the way back to
// the map after a first clear (the next stage unlocks with its animation, the stars show) and
// after a game over (the ready window reopens, and a retry spends the next life); every result
// button after a clear and after a loss, with the lives they spend and the stars they show; the
// windows over the board (pause, gear, the information dialog), which no touch gets through; and
// the road of an event play, from the map's event window to the event's ranking.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "SimPlayer.h"
#include "bubble/BoardMetrics.h"
#include "bubble/BubbleManager.h"
#include "engine/ArtRules.h"
#include "engine/FontLocator.h"
#include "engine/GameWindow.h"
#include "engine/SceneRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/UIEventSystem.h"
#include "engine/UISprite.h"
#include "engine/WindowStack.h"
#include "events/EventRankingManager.h"
#include "foundation/Global.h"
#include "foundation/ServerLocation.h"
#include "foundation/WebCallJsonManager.h"
#include "scenes/InstallOwners.h"
#include "scenes/StageScene.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/SceneManager2.h"
#include "shell/TouchMessage.h"
#include "shopcore/ShareButtons.h"
#include "shopcore/Sharing.h"
#include "stage/LevelMeter.h"
#include "stage/ResultWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StageNeeds.h"
#include "stage/StageServices.h"
#include "stage/StarManager.h"
#include "stage/Tutorial.h"
#include "stage/UnlockManager.h"
#include "support/FrameDriver.h"
#include "support/OnTop.h"
#include "support/ServerProcess.h"

namespace maptest {
namespace {

class MapRoadTest : public MapEngineTest {
 protected:
  void SetUp() override {
    MapEngineTest::SetUp();
    engine->LoadSceneNow("Start");
  }
  void TearDown() override {
    scenes::ClearStageBoardSetup();
    MapEngineTest::TearDown();
  }
  // Frames until the scene is shown and the loader's fade is over.
  StageSelectManager* Map() { return Manager(); }
  StageIcon* Icon(int stage) {
    for (StageIcon* i : engine->FindObjectsOfType<StageIcon>(true))
      if (i->stageIndex == stage) return i;
    return nullptr;
  }
  SaveData* Save() { return SaveData::instance; }

  // Whether a touch at the object's point reaches it now (no window or filter over it).
  bool Touchable(engine::GameObject& o) {
    return o.activeInHierarchy() && engine::UIEventSystem::ObjectAt(*engine, ScreenOf(o)) == &o;
  }
  // Taps the object once every request has its answer and a touch there reaches it, so no
  // reply lands between the tap and what it opens; then waits for `done`, which the tap brings.
  ::testing::AssertionResult TapFor(engine::GameObject& o, const std::function<bool()>& done,
                                    const std::string& what, double seconds = 30) {
    if (!testsupport::RunFramesUntil(
            *engine, [&] { return engine::HttpClient::Shared().running() == 0 && Touchable(o); },
            seconds))
      return ::testing::AssertionFailure() << o.name << " never took a touch (for " << what << ")";
    input.Tap(ScreenOf(o));
    if (!testsupport::RunFramesUntil(*engine, done, seconds))
      return ::testing::AssertionFailure() << what << ": not after a tap on " << o.name;
    return ::testing::AssertionSuccess();
  }

  // From the map: tap the stage's icon, then Play once its window has opened.
  void PlayFromMap(int stage) {
    ASSERT_TRUE(Icon(stage));
    ASSERT_TRUE(TapFor(
        Icon(stage)->gameObject(), [&] { return ReadyOpen(); }, "the ready window"));
    EXPECT_EQ(Map()->stageNumLabel->text(), "STAGE:" + std::to_string(stage));
    Tap(*Map()->playButton.Get(), 5);
    RunUntilScene("Stage");
  }

  // Plays the stage with the seeded player until its result window shows (declining the
  // continue offer); answers whether the stage was cleared.
  bubble::PlayResult PlayStage(uint64_t seed) {
    auto* board = engine->FindObjectOfType<BubbleManager>();
    auto* manager = engine->FindObjectOfType<StageModeManager>();
    if (!board || !manager) return bubble::PlayResult::None;
    sim::SimPlayer player(seed);
    auto resultShown = [&] {
      ResultWindow* r = manager->resultWindow.Get();
      return r && r->gameObject().activeSelf();
    };
    for (int frame = 0; frame < 60 * 60 * 10 && !resultShown(); ++frame) {
      if (manager->resultFlag) {
        // The continue offer is declined (an endless play offers it once its shots are out).
        if (stage::PopupOpen(manager->continueWindow)) manager->OpenGameOver();
        engine->Frame();
        continue;
      }
      if (!board->logic.Idle() || board->logic.stopFlag) {
        engine->Frame();
        continue;
      }
      engine::Vector2 at =
          bubble::metrics::kNextBubblePos + player.ChooseDirection(board->logic) * 200.0f;
      board->AimBegan(at);
      engine->Frame();
      board->AimEnded(at);
      engine->Frame();
    }
    if (!resultShown()) return bubble::PlayResult::None;
    return manager->restTouchChangeFlag ? bubble::PlayResult::Clear : bubble::PlayResult::GameOver;
  }
  // Title, map, and a stage-1 board that the seeded player clears; answers the seed.
  uint64_t ToTheMapWithAClearableStage() {
    RunUntilScene("Title");
    engine::GameObject* start = engine->Find("Touch To Start");
    if (!start) return 0;
    Tap(*start, 5);
    RunUntilScene("StageSelect000");
    bubble::BoardSetup stage1 = scenes::StageBoardSetup();
    for (uint64_t s = 1; s <= 40; ++s) {
      stage1.seed = s;
      if (sim::PlayBoard(stage1, s).result == bubble::PlayResult::Clear) {
        scenes::SetStageBoardSetup(stage1);
        return s;
      }
    }
    return 0;
  }
  StageModeManager* Play() { return engine->FindObjectOfType<StageModeManager>(); }
  BubbleManager* Board() { return engine->FindObjectOfType<BubbleManager>(); }
  // Waits for the result's way on, acknowledging a level reached on the way.
  engine::GameObject* ResultButton(const char* name) {
    engine::GameObject* button = engine->FindIncludingInactive(name);
    StageModeManager* manager = Play();
    for (int f = 0; button && f < 60 * 60 && !button->activeInHierarchy(); ++f) {
      LevelUpManager* up = manager ? manager->levelUpManager.Get() : nullptr;
      if (up && stage::PopupOpen(up->levelUpWindow)) up->Close();
      engine->Frame();
    }
    engine->RunFrames(30);
    return button;
  }
  bool Shown(const char* name) {
    engine::GameObject* o = engine->FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  // A result button that loads a stage again: tapped, and the new play's first frames run.
  void TapResultToStage(const char* name) {
    engine::GameObject* button = ResultButton(name);
    ASSERT_TRUE(button && button->activeInHierarchy()) << name;
    StageModeManager* before = Play();
    Tap(*button, 5);
    for (int i = 0; i < 400 && (Play() == before || SceneManager2::instance()->busy()); ++i)
      engine->Frame();
    engine->RunFrames(40);
    ASSERT_NE(Play(), before);
  }
  // The gold stars the result's star row shows: pictures on screen (shown, not faded, not
  // shrunk away) that the stand-in art draws as an untinted gold star.
  int GoldStarsShown() {
    StageModeManager* m = Play();
    StarManager* row = m ? m->starManager.Get() : nullptr;
    if (!row) return -1;
    const engine::ArtStyle gold = engine::ArtRules::Shared().Resolve("star_big");
    int n = 0;
    for (engine::UISprite* s : engine->FindObjectsOfType<engine::UISprite>()) {
      if (!s->gameObject().activeInHierarchy() || s->alpha() <= 0) continue;
      if (!s->transform().IsChildOf(&row->transform())) continue;
      if (s->transform().lossyScale().x < 0.05f) continue;
      const engine::ArtStyle art = engine::ArtRules::Shared().Resolve(s->spriteName);
      engine::Color c = s->color;
      if (art.shape == gold.shape && art.color == gold.color && c.r == 1 && c.g == 1 && c.b == 1)
        ++n;
    }
    return n;
  }
  // A real tap on the board at a board position (through the board's own camera).
  void TapBoard(engine::Vector2 at) {
    BubbleManager* b = Board();
    engine::Vector2 o = b->ScreenToBoard({0, 0});
    engine::Vector2 dx = b->ScreenToBoard({1, 0}) - o, dy = b->ScreenToBoard({0, 1}) - o;
    input.Tap({(at.x - o.x) / dx.x, (at.y - o.y) / dy.y});
    engine->RunFrames(3);
  }
  void WaitIdle() {
    for (int i = 0; i < 600 && !Board()->logic.Idle(); ++i) engine->Frame();
    engine->RunFrames(5);
  }

  // A result button, tapped.
  void TapResult(const char* name) {
    engine::GameObject* button = engine->FindIncludingInactive(name);
    ASSERT_TRUE(button) << name;
    // The result's stars, meter and rewards come in first; then its buttons show.
    auto* manager = engine->FindObjectOfType<StageModeManager>();
    for (int f = 0; f < 60 * 60 && !button->activeInHierarchy(); ++f) {
      // A level reached on the way is acknowledged.
      LevelUpManager* up = manager ? manager->levelUpManager.Get() : nullptr;
      if (up && stage::PopupOpen(up->levelUpWindow)) up->Close();
      engine->Frame();
    }
    engine->RunFrames(30);
    // A new record's popup over the result is closed first: nothing under it takes a tap.
    if (engine::GameObject* ok = engine->FindIncludingInactive("NewRecordClose");
        ok && ok->activeInHierarchy())
      Tap(*ok, 30);
    ASSERT_TRUE(button->activeInHierarchy()) << name;
    Tap(*button, 5);
    RunUntilScene("StageSelect000");
  }
};

TEST_F(MapRoadTest, TitleToMapToStageAndBackAfterAFirstClearAndAGameOver) {
  RunUntilScene("Title");
  ASSERT_TRUE(Save());
  int lives = Save()->data.chancePoint;
  engine::GameObject* start = engine->Find("Touch To Start");
  ASSERT_TRUE(start);
  Tap(*start, 5);
  RunUntilScene("StageSelect000");
  ASSERT_TRUE(Map());
  EXPECT_TRUE(engine->IsSceneLoaded("StageMap1"));
  EXPECT_TRUE(Icon(1)->unlockFlag);
  EXPECT_FALSE(Icon(2)->unlockFlag);

  // Stage 1 of the world with a seed the seeded player clears within its moves.
  bubble::BoardSetup stage1 = scenes::StageBoardSetup();
  uint64_t seed = 0;
  for (uint64_t s = 1; s <= 40 && !seed; ++s) {
    stage1.seed = s;
    if (sim::PlayBoard(stage1, s).result == bubble::PlayResult::Clear) seed = s;
  }
  ASSERT_NE(seed, 0u);
  scenes::SetStageBoardSetup(stage1);

  // Stage 1: the ready window, Play (one life), the stage played to its clear.
  PlayFromMap(1);
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
  ASSERT_EQ(PlayStage(seed), bubble::PlayResult::Clear);
  int stars = WorldManager::GetStageStars()->at(0);
  EXPECT_GE(stars, 1);
  EXPECT_EQ(Save()->data.chancePoint, lives);  // a clear gives the life back

  // Back to the map from the result: stage 2 opens with its animation into its ready window,
  // and stage 1 shows its stars.
  TapResult("ResultBack");
  EXPECT_TRUE(Map()->animeFilter->activeSelf());
  engine->RunFrames(240);
  EXPECT_TRUE(Icon(2)->unlockFlag);
  EXPECT_NEAR(Icon(2)->lockIcon->transform().localScale.x, 0, 1e-4);  // spun away
  EXPECT_TRUE(Icon(2)->sprite->gameObject().activeSelf());
  EXPECT_EQ(Icon(1)->star1->spriteName, "star_1");
  EXPECT_EQ(Icon(1)->star3->spriteName == "star_1", stars == 3);
  EXPECT_EQ(Map()->stageStarNum->text(), std::to_string(stars));
  EXPECT_FALSE(Map()->animeFilter->activeSelf());
  // The house's announcement first; its close leads on to the ready window.
  EXPECT_FALSE(ReadyOpen());
  mapwindow::Close(engine->FindObjectOfType<UnlockManager>()->unlockWindow.Get());
  engine->RunFrames(30);
  EXPECT_TRUE(ReadyOpen());
  EXPECT_EQ(Map()->stageNumLabel->text(), "STAGE:2");

  // Stage 2 with a single move: lost. The result's way on leads back to the map, where the
  // stage's ready window opens again; a retry spends the next life.
  bubble::BoardSetup oneMove = scenes::StageBoardSetup();
  oneMove.moves = 1;
  oneMove.seed = seed;
  scenes::SetStageBoardSetup(oneMove);
  Tap(*Map()->playButton.Get(), 5);
  RunUntilScene("Stage");
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
  ASSERT_EQ(PlayStage(seed), bubble::PlayResult::GameOver);
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
  TapResult("ResultNext");
  EXPECT_TRUE(ReadyOpen());
  EXPECT_EQ(Map()->stageNumLabel->text(), "STAGE:2");
  EXPECT_FALSE(Icon(3)->unlockFlag);
  EXPECT_EQ(WorldManager::GetStageStars()->size(), 1u);
  Tap(*Map()->playButton.Get(), 5);
  RunUntilScene("Stage");
  EXPECT_EQ(Save()->data.chancePoint, lives - 2);
}

// The event's road against the stand-in server: the map's header opens the event window, its
// Play opens the time-attack stage's ready window, the stage is played to its result, the score
// shows there and reaches the server, and the result's way to the event leads back to the
// event's window, whose ranking shows the player first.
TEST_F(MapRoadTest, MapToEventWindowToPlayToStageToResultToRanking) {
  auto serverDir = dir.path() / "server";
  auto id = testsupport::RunServerCommand(serverDir, {"add-event", "--kind", "0"});
  ASSERT_TRUE(id);
  int eventId = std::stoi(*id);
  testsupport::ServerProcess server(serverDir);
  ASSERT_TRUE(server.ok());
  ServerLocation::SetBaseUrl(server.url());
  ASSERT_NE(Velmora::SceneScript::WebCall::Json::JsonManager::EnsureExists(), nullptr);
  scenes::InstallOwners();
  EventRankingManager::ResetState();

  RunUntilScene("Title");
  ASSERT_TRUE(Save());
  Save()->data.stageStars = {3, 3, 3};  // a player the header shows the event to
  Save()->data.level = 10;              // and whom its level lets in
  Global::deviceId = "dev-road";
  engine::GameObject* start = engine->Find("Touch To Start");
  ASSERT_TRUE(start);
  ASSERT_TRUE(TapFor(
      *start,
      [&] {
        return SceneManager2::instance()->busy() || engine->activeSceneName() == "StageSelect000";
      },
      "the title's way to the map"));
  RunUntilScene("StageSelect000");
  auto* events = engine->FindObjectOfType<EventRankingManager>();
  ASSERT_TRUE(events);
  ASSERT_TRUE(testsupport::RunFramesUntil(
      *engine,
      [&] {
        engine::GameObject* b = events->eventButtonCollider.Get();
        return EventRankingManager::EventId == eventId && b && b->activeInHierarchy() &&
               !events->eventPlayLock;
      },
      30));

  // The day's login bonus comes first; the player takes it once its button takes a touch.
  engine::GameObject* bonusClose = nullptr;
  ASSERT_TRUE(testsupport::RunFramesUntil(
      *engine,
      [&] {
        bonusClose = engine->Find("Bonus Close");
        return bonusClose && bonusClose->activeInHierarchy();
      },
      30));
  ASSERT_TRUE(TapFor(
      *bonusClose,
      [&] {
        engine::GameObject* filter = engine->FindIncludingInactive("Disp Filter");
        return !filter || !filter->activeInHierarchy();
      },
      "the login bonus closed"));
  // Then the roulette's invitation; the player spins later.
  engine::GameObject* later = nullptr;
  ASSERT_TRUE(testsupport::RunFramesUntil(
      *engine,
      [&] {
        later = engine->Find("Login Later");
        return later && later->activeInHierarchy();
      },
      30));
  ASSERT_TRUE(TapFor(
      *later, [&] { return !later->activeInHierarchy(); }, "the roulette's invitation closed"));
  ASSERT_TRUE(TapFor(
      *events->eventButtonCollider.Get(), [&] { return events->eventWindow->openFlag(); },
      "the event window open"));
  ASSERT_TRUE(TapFor(
      *events->playEventButtonCollider.Get(), [&] { return ReadyOpen(); },
      "the event's ready window"));
  EXPECT_TRUE(StageData::EndlessEventFlag());
  ASSERT_TRUE(TapFor(
      *Map()->playButton.Get(), [&] { return engine->activeSceneName() == "Stage"; },
      "the event's stage"));
  RunUntilScene("Stage");
  EXPECT_EQ(WorldManager::GetStageData(0, StageData::TouchTotal), "40");
  ASSERT_NE(PlayStage(1), bubble::PlayResult::None);
  // The play's score went up as the event's new best, and the server answered.
  ASSERT_TRUE(testsupport::RunFramesUntil(
      *engine,
      [] { return EventRankingManager::SaveSuccess && EventRankingManager::CurrentScore > 0; },
      30));
  // The success flag starts set, so also wait until every request of the play has its answer: a
  // ranking asked for while the upload is still on its way would not hold the player yet.
  ASSERT_TRUE(testsupport::RunFramesUntil(
      *engine, [] { return engine::HttpClient::Shared().running() == 0; }, 30));
  int best = EventRankingManager::CurrentScore;
  // However the play ended, its result shows that score under its caption, and its next
  // button names the event's window, where it leads.
  engine::GameObject* toEvent = ResultButton("ResultNext");
  ASSERT_TRUE(toEvent && toEvent->activeInHierarchy());
  ASSERT_TRUE(Play()->recordLabel.Get()->gameObject().activeInHierarchy());
  EXPECT_EQ(Play()->recordLabel.Get()->text(), std::to_string(best));
  EXPECT_EQ(Play()->resultNextLabel.Get()->text(),
            MainManager::GetLanguageIsJapanese(true) ? "イベントへ" : "Event");

  // On the map the window opens by itself; its ranking shows the player first.
  TapResult("ResultNext");
  events = engine->FindObjectOfType<EventRankingManager>();
  ASSERT_TRUE(events);
  ASSERT_TRUE(testsupport::RunFramesUntil(
      *engine, [&] { return events->eventWindow->openFlag(); }, 30));
  // The tap waits for the window's replies, so none lands between it and the ranking it opens.
  // The waits of this road are long: on a loaded machine one request of the run can stall until
  // the server's request deadline.
  ASSERT_TRUE(TapFor(
      *events->rankingButton.Get(),
      [&] { return events->rankingWindow->openFlag() && !events->indexList.empty(); },
      "the event's ranking with its rows", 60));
  EXPECT_EQ(events->selfRank, 1);
  EXPECT_EQ(events->indexList[0]->point->text(), std::to_string(best));
  ServerLocation::SetBaseUrl("");
}

TEST_F(MapRoadTest, ClearAndLossResultsLeadSomewhereWithTheirLivesAndStars) {
  uint64_t seed = ToTheMapWithAClearableStage();
  ASSERT_NE(seed, 0u);
  StageNeeds::Get().canShare = [] { return true; };

  // The first clear: the stars on screen are the star rule's, not three.
  int lives = Save()->data.chancePoint;
  PlayFromMap(1);
  ASSERT_EQ(PlayStage(seed), bubble::PlayResult::Clear);
  ASSERT_TRUE(ResultButton("ResultNext")->activeInHierarchy());
  int stars = StageModeManager::StarsFor(Play()->restTouchClear);
  EXPECT_EQ(Play()->starTotal, stars);
  EXPECT_EQ(GoldStarsShown(), stars);
  EXPECT_EQ(Save()->data.chancePoint, lives);

  // The result's share is the plain one, of the cleared stage: no life hangs on it.
  ASSERT_TRUE(Shown("ResultShare"));
  NormalTweetButton* share = Play()->tweetButton.Get();
  ASSERT_TRUE(share);
  EXPECT_NE(share->text.find("#fizzmelt_game"), std::string::npos);
  EXPECT_FALSE(share->target.Get());
  EXPECT_EQ(Save()->data.chancePoint, lives);

  // Replay spends a life; its clear gives it back; without a share the button stays away.
  StageNeeds::Get().canShare = [] { return false; };
  TapResultToStage("ResultReplay");
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
  ASSERT_EQ(PlayStage(seed), bubble::PlayResult::Clear);
  ASSERT_TRUE(ResultButton("ResultNext")->activeInHierarchy());
  EXPECT_EQ(Save()->data.chancePoint, lives);
  EXPECT_EQ(GoldStarsShown(), StageModeManager::StarsFor(Play()->restTouchClear));
  EXPECT_FALSE(Shown("ResultShare"));
  EXPECT_TRUE(Shown("ResultReplay"));
  EXPECT_TRUE(Shown("ResultBack"));

  // The unlocking of stage 2 still waits for the map: Next shows it there, for free.
  TapResult("ResultNext");
  engine->RunFrames(240);
  EXPECT_TRUE(Icon(2)->unlockFlag);
  EXPECT_EQ(Save()->data.chancePoint, lives);
  mapwindow::Close(engine->FindObjectOfType<UnlockManager>()->unlockWindow.Get());
  engine->RunFrames(30);  // the house's announcement goes, stage 2's ready window comes
  ASSERT_TRUE(ReadyOpen());
  Map()->CloseReadyWindow();
  engine->RunFrames(30);

  // Stage 1 once more from the map; after this clear Next plays the following stage and pays
  // its life. That stage is lost.
  PlayFromMap(1);
  ASSERT_EQ(PlayStage(seed), bubble::PlayResult::Clear);
  bubble::BoardSetup oneMove = scenes::StageBoardSetup();
  oneMove.moves = 1;
  scenes::SetStageBoardSetup(oneMove);
  EXPECT_EQ(Save()->data.chancePoint, lives);
  TapResultToStage("ResultNext");
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
  EXPECT_EQ(WorldManager::GetStageNumber(), 2);
  ASSERT_EQ(PlayStage(seed), bubble::PlayResult::GameOver);
  ASSERT_TRUE(ResultButton("ResultNext")->activeInHierarchy());
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
  EXPECT_EQ(GoldStarsShown(), 0);
  // A loss keeps its way on and its Retry, and shows nothing that leads nowhere.
  EXPECT_TRUE(Shown("ResultBack"));
  EXPECT_TRUE(Shown("ResultReplay"));
  EXPECT_FALSE(Shown("ResultShare"));
  EXPECT_FALSE(Shown("ResultApp"));
  TapResult("ResultBack");
  EXPECT_FALSE(ReadyOpen());
  EXPECT_EQ(Save()->data.chancePoint, lives - 1);
}

TEST_F(MapRoadTest, WindowsOverTheBoardTakeTheirTouchesAndSpendNoMove) {
  ASSERT_NE(ToTheMapWithAClearableStage(), 0u);
  PlayFromMap(1);
  WaitIdle();
  StageModeManager* m = Play();
  int moves = m->restTouch();
  const engine::Vector2 aim{40, 120};

  // Pause, then resume: the two taps aim at nothing and fire nothing.
  Tap(*engine->FindIncludingInactive("Menu"), 5);
  ASSERT_TRUE(stage::PopupOpen(m->menuWindow));
  engine->RunFrames(40);
  Tap(*engine->FindIncludingInactive("MenuResume"), 60);
  EXPECT_FALSE(stage::PopupOpen(m->menuWindow));
  WaitIdle();
  EXPECT_EQ(m->restTouch(), moves);
  EXPECT_FALSE(Board()->logic.stopFlag);

  // The gear's menu: a tap behind it folds it and fires nothing; opened again and closed by the
  // gear (its items come down over the gear, so each tap waits for them to settle).
  Tap(*engine->FindIncludingInactive("Gear"), 10);
  EXPECT_TRUE(Board()->logic.stopGearFlag);
  TapBoard(aim);  // a tap behind the open gear menu
  WaitIdle();
  EXPECT_EQ(m->restTouch(), moves);
  EXPECT_FALSE(Board()->logic.stopGearFlag);
  engine->RunFrames(60);
  Tap(*engine->FindIncludingInactive("Gear"), 60);
  EXPECT_TRUE(Board()->logic.stopGearFlag);
  Tap(*engine->FindIncludingInactive("Gear"), 60);
  WaitIdle();
  EXPECT_EQ(m->restTouch(), moves);
  EXPECT_FALSE(Board()->logic.stopGearFlag);

  // The server's information dialog holds the board too.
  MessageWindow* dialog = MainManager::instance()->informationDialog.Get();
  ASSERT_TRUE(dialog);
  dialog->Open();
  engine->RunFrames(40);
  TapBoard(aim);
  WaitIdle();
  EXPECT_EQ(m->restTouch(), moves);
  dialog->Close();
  engine->RunFrames(40);

  // With every window gone, the same tap is a shot.
  TapBoard(aim);
  WaitIdle();
  EXPECT_EQ(m->restTouch(), moves - 1);
}

// Every window of stage 1, as a player meets it in either language, is the one the real renderer
// draws last at its centre and the one a tap there reaches: its hint, the pause with its help
// and gimmick pages, the gear menu, the share sheet, the five-moves banner, the clear's bonus and
// its result (whose panel, stars, score and buttons are in the picture), and after a loss the
// out-of-moves banner, the continue offer and the result.
class StageWindowsOnTopTest : public MapRoadTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    MapRoadTest::SetUp();
    share::RegisterDesktopSharePlugin();  // the share, as the game has it
    Language(GetParam());
    ASSERT_TRUE(engine::InitHeadlessVideo());
    target = std::make_unique<engine::OffscreenTarget>(540, 960);
    backend = std::make_unique<engine::SdlRenderer>(target->renderer(), engine::FindJapaneseFont());
    scene = std::make_unique<engine::SceneRenderer>(*engine, *backend);
  }
  void TearDown() override {
    scene.reset();
    MapRoadTest::TearDown();
  }
  // What was wrong with the window on top (or with `object`), after `what`.
  void Look(const std::string& what, engine::GameObject* object = nullptr, bool taps = true) {
    std::string fault = object ? testsupport::NotOnTop(*engine, *scene, *object, taps)
                               : testsupport::TopWindowNotOnTop(*engine, *scene);
    if (!fault.empty()) faults += what + ": " + fault + "\n";
  }
  void Back() {
    input.KeyDown(engine::Key::Escape).NextFrame().KeyUp(engine::Key::Escape).NextFrame();
    engine->RunFrames(40);
  }
  // A banner that grows in and goes: seen on top at its centre on some frame while it shows
  // (within `limit` frames); what covered it otherwise.
  void LookAtBanner(const std::string& what, const char* name, int limit = 600,
                    const char* with = nullptr) {
    std::string fault = "it never showed\n";
    for (int i = 0; i < limit; ++i, engine->Frame()) {
      engine::GameObject* o = ShownObject(name);
      if (!o || !testsupport::CentreOf(*engine, *o)) continue;
      fault = testsupport::NotOnTop(*engine, *scene, *o, false,
                                    with ? engine->FindIncludingInactive(with) : nullptr);
      if (fault.empty()) return;
    }
    faults += what + ": " + fault;
  }
  uint32_t PixelAt(engine::Vector2 at) const {
    SDL_Surface* s = target->surface();
    int x = static_cast<int>(at.x), y = s->h - 1 - static_cast<int>(at.y);
    return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
  }
  std::unique_ptr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::SdlRenderer> backend;
  std::unique_ptr<engine::SceneRenderer> scene;
  std::string faults;
};

TEST_P(StageWindowsOnTopTest, AClearFromTheHintToTheResult) {
  ASSERT_NE(ToTheMapWithAClearableStage(), 0u);
  PlayFromMap(1);
  engine::WindowStack& windows = engine->Service<engine::WindowStack>();
  for (int i = 0; i < 300 && windows.Shown().empty(); ++i) engine->Frame();
  ASSERT_FALSE(windows.Shown().empty()) << "stage 1 shows its hint";
  // The hint points at what to touch: it is seen, and the board under it still takes the tap.
  Tutorial* tutorial = engine->FindObjectOfType<Tutorial>();
  ASSERT_TRUE(tutorial && tutorial->messageWindow.Get());
  Look("the hint", &tutorial->messageWindow.Get()->gameObject(), false);
  Back();
  WaitIdle();
  EXPECT_TRUE(scene->looseDrawables().empty()) << testsupport::PathOf(*scene->looseDrawables()[0]);

  Tap(*engine->FindIncludingInactive("Menu"), 40);
  Look("the pause");
  for (const char* page : {"MenuHelp", "MenuGimmicks"}) {
    Tap(*engine->FindIncludingInactive(page), 40);
    Look(page);
    Back();
  }
  Back();
  WaitIdle();
  Tap(*engine->FindIncludingInactive("Gear"), 60);
  Look("the gear menu");
  Tap(*engine->FindIncludingInactive("Gear"), 60);
  WaitIdle();
  Tap(*engine->FindIncludingInactive("HeartShare"), 40);
  Look("the share sheet");
  Back();
  WaitIdle();

  // One shot leaves five moves: the banner shows over the board.
  StageModeManager* m = Play();
  m->setRestTouch(6);
  TapBoard({40, 120});
  LookAtBanner("the five-moves banner", "Bubble5Left", 120);
  WaitIdle();

  // The clear: its bonus, then the result.
  m->setRestTouch(3);
  Board()->logic.diamondNum = 0;
  m->CheckClear();
  LookAtBanner("the clear bonus", "PlusScore", 600, "PlusScoreSparks");
  // A level reached on the way to the result's buttons comes over the result.
  for (int f = 0; f < 60 * 60 && !ShownObject("ResultNext"); ++f, engine->Frame()) {
    LevelUpManager* up = m->levelUpManager.Get();
    if (!up || !stage::PopupOpen(up->levelUpWindow)) continue;
    // Seen whole on every frame as it grows in and the meter's sparks fly under it.
    for (int i = 0; i < 40; ++i, engine->Frame()) Look("the level-up, frame " + std::to_string(i));
    up->Close();
  }
  engine::GameObject* next = ResultButton("ResultNext");
  ASSERT_TRUE(next && next->activeInHierarchy());
  if (engine::GameObject* ok = ShownObject("NewRecordClose")) {
    Look("the new record");
    Tap(*ok, 30);
  }
  Look("the result", &m->resultWindow.Get()->gameObject());
  faults += testsupport::OverTheDimOf(*engine, *scene, m->resultWindow.Get()->gameObject());
  // The result after a clear, in the picture: its panel, stars, score and four buttons are each
  // drawn last at their centre, and something is painted there.
  std::vector<engine::GameObject*> parts;
  for (const char* name :
       {"Panel", "Record", "ResultNext", "ResultBack", "ResultReplay", "ResultShare"}) {
    if (engine::GameObject* o = ShownObject(name))
      parts.push_back(o);
    else
      faults += std::string("the result does not show ") + name + "\n";
  }
  for (const auto& star : m->starManager.Get()->starList)
    if (star.Get() && star.Get()->star.Get() && star.Get()->star.Get()->isVisible())
      parts.push_back(&star.Get()->star.Get()->gameObject());
  EXPECT_GT(parts.size(), 5u) << "the result shows its stars";
  for (engine::GameObject* p : parts) {
    Look("the result's " + p->name, p, false);
    if (auto at = testsupport::CentreOf(*engine, *p); at && PixelAt(*at) == 0)
      faults += "the result's " + p->name + " paints nothing\n";
  }
  if (HasFailure() || !faults.empty())
    target->SavePng(::testing::TempDir() + "/stage-result-" + (GetParam() ? "ja" : "en") + ".png");
  EXPECT_EQ(faults, "");
}

TEST_P(StageWindowsOnTopTest, ALossFromOutOfMovesToTheResult) {
  ASSERT_NE(ToTheMapWithAClearableStage(), 0u);
  PlayFromMap(1);
  Back();  // the hint
  WaitIdle();
  StageModeManager* m = Play();
  m->setRestTouch(0);
  m->CheckGameOver();
  LookAtBanner("out of moves", "TurnEnd", 120);
  for (int i = 0; i < 300 && !stage::PopupOpen(m->continueWindow); ++i) engine->Frame();
  ASSERT_TRUE(stage::PopupOpen(m->continueWindow));
  engine->RunFrames(40);
  Look("the continue offer");
  Tap(*ShownObject("ContinueNo"), 40);
  engine::GameObject* back = ResultButton("ResultBack");
  ASSERT_TRUE(back && back->activeInHierarchy());
  Look("the result of a loss", &m->resultWindow.Get()->gameObject());
  faults += testsupport::OverTheDimOf(*engine, *scene, m->resultWindow.Get()->gameObject());
  EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, StageWindowsOnTopTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Japanese" : "English"; });

}  // namespace
}  // namespace maptest
