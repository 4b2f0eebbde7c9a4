// A run with the window's sleeping loop shows the same screens at the same times as a run that
// steps every frame. Each screen is played twice from the same data, seed and touches: once with
// a frame every tick, once with the window's own loop (engine::FrameLoop) on a clock the test
// moves, which sleeps for as long as the engine says nothing is due and wakes early for input.
// At every tick the picture the sleeping run shows (the last frame it drew) must be the one the
// stepping run drew then, give or take a frame (a timer's end falls on one frame or the next as
// its frame times add up). A timer that does not say when it is due shows an old picture.
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "bubble/BoardSetup.h"
#include "bubble/BubbleManager.h"
#include "data/WorldManager.h"
#include "engine/FrameLoop.h"
#include "engine/Renderer.h"
#include "engine/SceneRenderer.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "events/EventScenes.h"
#include "events/RouletteManager.h"
#include "house/HouseFixture.h"
#include "scenes/StageScene.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shop/ShopWindow.h"
#include "stage/StageModeManager.h"

namespace housetest {
namespace {

// Keeps a fingerprint of each picture handed over: every widget's picture or text, its place,
// size and turn in whole pixels and degrees, and its colour.
class PictureLog : public engine::Renderer {
 public:
  void BeginFrame(int, int, engine::ScreenRect) override { text_.clear(); }
  void ClearViewport(engine::ScreenRect, engine::Color) override {}
  void DrawSprite(const engine::UISprite& s, const engine::WidgetDraw& d) override {
    Add("s" + s.spriteName, d);
  }
  void DrawLabel(const engine::UILabel& l, const engine::WidgetDraw& d) override {
    Add("l" + l.text(), d);
  }
  void DrawTexture(const engine::UITexture&, const engine::WidgetDraw& d) override { Add("t", d); }
  void DrawMesh(const engine::MeshDraw& m, const engine::WidgetDraw& d) override {
    std::string corners;
    for (const auto& t : m.triangles)
      for (const auto& p : t.at)
        corners += std::to_string(std::lround(p.x)) + ',' + std::to_string(std::lround(p.y)) + ' ';
    Add("m" + corners, d);
  }
  void EndFrame(const std::vector<engine::ScreenRect>&) override {
    picture = std::hash<std::string>{}(text_);
  }
  size_t picture = 0;

 private:
  void Add(const std::string& what, const engine::WidgetDraw& d) {
    auto r = [](float v) { return std::to_string(std::lround(v)); };
    text_ += what + ' ' + r(d.cx) + ' ' + r(d.cy) + ' ' + r(d.w) + ' ' + r(d.h) + ' ' + r(d.angle) +
             ' ' + r(d.color.r * 32) + r(d.color.g * 32) + r(d.color.b * 32) + r(d.color.a * 32) +
             '\n';
  }
  std::string text_;
};

// What the player does, in order: each step acts (again every `every` frames) until it is done.
struct Step {
  std::function<bool()> done;
  std::function<void()> act = [] {};
  int every = 1 << 30;
};

class SleepingLoopTest : public HouseTest {
 protected:
  // A tick of 1/64 s, near the window's 1/60: its multiples add up exactly in single precision,
  // so a timer that counts the frame time falls due on the same tick whether the frames come
  // one by one or one after a sleep.
  static constexpr double kTick = 1.0 / 64;

  struct Run {
    std::vector<size_t> shown;  // the picture on screen at each tick
    int frames = 0;             // frames the run ran
    int stepsDone = 0, steps = 0;
  };

  // Plays `ticks` frames of time from a fresh player's data: `open` brings up the screen, then
  // the steps are played.
  Run Play(bool sleeping, int ticks, const std::function<void()>& open,
           const std::function<std::vector<Step>()>& script) {
    std::vector<engine::InputEvent> left;
    while (!input.Empty()) input.Poll(left);
    StartOver(7);
    PictureLog log;
    engine::SceneRenderer scene(*engine, log);
    open();
    std::vector<Step> steps = script();
    engine::FrameLoop loop(*engine);
    Run run;
    size_t k = 0;
    int lastAct = -(1 << 30), next = 0, last = -1;
    for (int tick = 0; tick < ticks; ++tick) {
      while (k < steps.size() && steps[k].done()) {
        ++k;
        lastAct = -(1 << 30);
      }
      if (k < steps.size() && tick - lastAct >= steps[k].every) {
        steps[k].act();
        lastAct = tick;
      }
      // Input wakes the window's loop at once.
      if (!sleeping || tick >= next || !input.Empty()) {
        if (sleeping) {
          loop.RunFrame(last < 0 ? kTick : (tick - last) * kTick);
          double sleep = loop.SleepAfterFrame();
          // Waking a hair early only costs a frame that finds nothing due yet.
          double ahead = std::min(std::ceil(sleep / kTick - 0.01), double(ticks));
          next = tick + std::max(1, static_cast<int>(ahead));
        } else {
          engine->Frame(static_cast<float>(kTick));
        }
        last = tick;
        ++run.frames;
      }
      run.shown.push_back(log.picture);
    }
    run.stepsDone = static_cast<int>(k);
    run.steps = static_cast<int>(steps.size());
    return run;
  }

  // Both runs, side by side.
  // `sleeps`: whether the screen stands still long enough for the loop to sleep at all.
  void Compare(int ticks, const std::function<void()>& open,
               const std::function<std::vector<Step>()>& script = {}, bool sleeps = true) {
    auto none = [] { return std::vector<Step>{}; };
    Run stepped = Play(false, ticks, open, script ? script : none);
    Run slept = Play(true, ticks, open, script ? script : none);
    EXPECT_EQ(slept.stepsDone, stepped.stepsDone);
    EXPECT_EQ(stepped.stepsDone, stepped.steps) << "the script did not play to its end";
    int first = -1, mismatches = 0;
    for (int t = 0; t < ticks; ++t) {
      size_t want = stepped.shown[size_t(t)];
      bool same = false;
      for (int d = -1; d <= 1; ++d) {
        int u = t + d;
        if (u >= 0 && u < ticks && slept.shown[size_t(u)] == want) same = true;
      }
      if (same) continue;
      if (first < 0) first = t;
      ++mismatches;
    }
    if (sleeps) {
      EXPECT_LT(slept.frames, stepped.frames / 2) << "the loop never slept";
    }
    EXPECT_EQ(mismatches, 0) << "first at " << first * kTick << " s; the sleeping run ran "
                             << slept.frames << " of " << ticks << " frames";
  }

  void UseLanguage(int language) {
    engine->preferences().SetInt(MainManager::settingLanguageKey, language);
    engine->preferences().SetInt(MainManager::settingButtonLanguageKey, language);
  }
  void TapAt(engine::Vector2 at) { input.Tap(at); }
  void TapOn(const engine::Transform& t) { input.Tap(ScreenOf(t)); }
  // Stage 1 with a board of one target, as the stage tests play it.
  void OpenStage() {
    WorldManager::SetStageNumber(1);
    bubble::BoardSetup s;
    s.layout = "--a";
    s.layout.resize(165, '-');
    s.moves = 20;
    s.stageNumber = 1;
    scenes::SetStageBoardSetup(s);
    ASSERT_TRUE(engine->LoadSceneNow("Stage"));
    engine->RunFrames(2);
  }
  // Something that happens inside a frame (a shot lands, a wheel is touched): done before the
  // frame at this tick, which the window's loop then runs.
  void InAFrame(const std::function<void()>& what) {
    what();
    input.NextFrame();
  }
  RouletteManager* roulette_ = nullptr;
  MessageWindow* Shop() {
    return engine->FindIncludingInactive("Furniture Shop")->GetComponent<MessageWindow>();
  }
};

TEST_F(SleepingLoopTest, TheHouseTutorialFromTheStrokeToTheEnd) {
  tutorialDone = false;
  auto open = [&] {
    UseLanguage(MainManager::languageJapanese);
    OpenHouse();
  };
  auto script = [&] {
    CageManager* house = House();
    return std::vector<Step>{
        {[=] { return house->tutorialNum >= 1; }, [&] { TapOn(Cat()->transform()); }, 120},
        {[=] { return house->tutorialNum >= 3; },
         [&] {
           engine::Vector2 at = ScreenOf(Cat()->transform());
           input.Down(at).NextFrame();
           for (int i = 0; i < 45; ++i) input.Move(at).NextFrame();
           input.Up(at).NextFrame();
         },
         150},
        {[=] { return house->tutorialNum >= 4; }, [=, this] { TapOn(house->bowl->transform()); },
         60},
        // The meal and the five seconds after it pass by themselves.
        {[=] { return house->tutorialshopNum >= 2; }},
        {[=] { return house->tutorialshopNum >= 4; },
         [=, this] { TapOn(house->shopButton->transform()); }, 120},
        // Bed 1 stands in the house already: taken out and placed again.
        {[=] { return house->tutorialshopNum >= 5; },
         [&] {
           ShopWindow* list = Shop()->window->GetComponent<ShopWindow>();
           TapOn(list->RowOf(ShopItemType::Bed1)->useButton->transform());
         },
         40},
        {[=] { return house->tutorialshopNum >= 6; },
         [=, this] { TapOn(house->shopCloseButton->transform()); }, 90},
        {[] { return CageManager::CatTutorialFlag(); }},
    };
  };
  Compare(60 * 64, open, script);
}

TEST_F(SleepingLoopTest, TheHouseWithItsCatAndFurniture) {
  Compare(40 * 64, [&] { OpenHouse(); });
}

// The mascot walks up to the current stage's icon, then only turns its step picture: the map
// sleeps between.
TEST_F(SleepingLoopTest, TheMap) {
  auto open = [&] {
    engine->LoadSceneNow("StageSelect000");
    engine->RunFrames(2);
  };
  Compare(20 * 64, open);
}

TEST_F(SleepingLoopTest, AStage) {
  Compare(15 * 64, [&] { OpenStage(); });
}

TEST_F(SleepingLoopTest, TheResultOfAClearedStage) {
  auto script = [&] {
    StageModeManager* stage = engine->FindObjectOfType<StageModeManager>();
    BubbleManager* board = engine->FindObjectOfType<BubbleManager>();
    return std::vector<Step>{
        {[=] { return stage->resultFlag; },
         [=, this] {
           InAFrame([=] {
             stage->setRestTouch(9);
             board->logic.diamondNum = 0;
             stage->CheckClear();
           });
         },
         600},
    };
  };
  Compare(
      25 * 64, [&] { OpenStage(); }, script);
}

TEST_F(SleepingLoopTest, TheRoulette) {
  auto open = [&] {
    OpenHouse();
    RouletteManager::RouletteBonusFlag = true;
    RouletteManager::roulette_list.clear();
    for (int i = 1; i <= 4; ++i) {
      RouletteManager::RouletteList row;
      row.id = i, row.r_id = 1, row.weight = 25;
      row.e_cat = static_cast<int>(ShopCategory::Diamond), row.e_id = 0, row.e_vol = i;
      RouletteManager::roulette_list.push_back(row);
    }
    roulette_ = events::AddRoulette(*engine, *engine::UIRoot::Create(*engine));
    engine->RunFrames(1);
    roulette_->TouchStart();
  };
  auto script = [&] {
    RouletteManager* r = roulette_;
    return std::vector<Step>{
        {[=] { return r->rouletteOkFlag; }},  // the pieces drop in
        {[=] { return r->RouletteFlag; }, [=, this] { InAFrame([=] { r->CatStart(); }); }, 30},
        {[=] { return !r->RouletteFlag; }},
    };
  };
  Compare(30 * 64, open, script);
}

}  // namespace
}  // namespace housetest
