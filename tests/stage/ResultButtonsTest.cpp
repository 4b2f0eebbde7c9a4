// Every button of every result says what a tap on it does: after a clear, a loss, an endless
// event play (its shots used up, or its board lost with shots left) and an old-map event play,
// in both languages, each shown button's face is read
// (its caption, or the words its artwork draws) and tapped on a fresh result, and where the tap
// leads must be what the face promised.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "data/StageData.h"
#include "engine/ArtRules.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "stage/StageServices.h"
#include "stage/StageUi.h"

namespace {

enum class Face { Next, Retry, Ready, Map, Event, Unknown };

Face FaceOf(const std::string& words) {
  static const std::pair<const char*, Face> kWords[] = {
      {"Next", Face::Next},       {"つぎへ", Face::Next}, {"Retry", Face::Retry},
      {"リトライ", Face::Retry},  {"Ready", Face::Ready}, {"準備", Face::Ready},
      {"Map", Face::Map},         {"マップ", Face::Map},  {"Event", Face::Event},
      {"イベントへ", Face::Event}};
  for (const auto& [w, f] : kWords)
    if (words == w) return f;
  return Face::Unknown;
}

const char* Name(Face f) {
  switch (f) {
    case Face::Next:
      return "Next";
    case Face::Retry:
      return "Retry";
    case Face::Ready:
      return "Ready";
    case Face::Map:
      return "Map";
    case Face::Event:
      return "Event";
    case Face::Unknown:
      break;
  }
  return "?";
}

enum class Kind { Clear, LastStageClear, Loss, EndlessClear, EndlessLoss, OldMapClear };

struct Case {
  const char* name;
  Kind kind;
  // The faces of the next, retry and map buttons this result must show.
  Face next, retry, map;
};

class ResultButtonsTest : public StageFixture {
 protected:
  void TearDown() override {
    StageData::SetEndlessEventFlag(false);
    StageData::SetOldMapEventFlag(false);
    StageData::NotUpdateFlag = false;
    WorldManager::SetWorld(WorldManager::Mode::Normal);
    StageFixture::TearDown();
  }

  // Plays stage `n` to the result of `kind` and waits until its buttons are out.
  void ToTheResult(Kind kind, int n) {
    save->data.chancePoint = 5;
    stage::MapFlags::ReadyWindowStartOpen = false;
    Header::EventWindowStartOpen = false;
    Play(n);
    switch (kind) {
      case Kind::Clear:
      case Kind::LastStageClear:
      case Kind::OldMapClear:
        ClearWith(9);
        break;
      case Kind::Loss:
        OutOfMoves();
        manager->OpenGameOver();
        break;
      case Kind::EndlessClear:
        ClearWith(0);
        Frames(100);  // the out-of-moves banner, then the continue offer, declined
        manager->OpenGameOver();
        break;
      case Kind::EndlessLoss:
        manager->setRestTouch(31);
        board->logic.Lose(bubble::BoardLogic::LossCause::BottomRow);
        manager->CheckGameOver();
        break;
    }
    engine::GameObject* next = engine->FindIncludingInactive("ResultNext");
    ASSERT_TRUE(next);
    for (int f = 0; f < 60 * 30 && !next->activeInHierarchy(); ++f) {
      if (auto* up = manager->levelUpManager.Get(); up && stage::PopupOpen(up->levelUpWindow))
        up->Close();
      engine->Frame();
    }
    ASSERT_TRUE(next->activeInHierarchy());
    // Popups over the result (a last stage's notice, a new record) are dismissed first.
    for (const auto* w : {&manager->lastStageClearWindow, &manager->newRecordWindow})
      if (stage::PopupOpen(*w)) w->Get()->SetActive(false);
  }

  // The words on a button: its caption, or what its artwork draws.
  std::string Words(const char* button) {
    engine::GameObject* o = engine->FindIncludingInactive(button);
    if (!o) return "<missing>";
    if (std::string(button) == "ResultReplay")
      return engine::ArtRules::Shared()
          .Resolve(o->GetComponent<engine::UISprite>()->spriteName)
          .words;
    auto* l = o->transform().children()[0]->gameObject().GetComponent<engine::UILabel>();
    return l ? l->text() : "<no caption>";
  }

  // Taps the button and answers what the tap did, as a face would name it.
  Face Tap(const char* button, int stagePlayed) {
    int lives = save->data.chancePoint;
    loadedScenes.clear();
    engine->FindIncludingInactive(button)->SendMessage("OnClick");
    if (loadedScenes.size() != 1) return Face::Unknown;
    if (loadedScenes[0] == "StageSelect000") {
      if (save->data.chancePoint != lives) return Face::Unknown;
      // Back to this stage's ready window is the way to try again with items; to the event's
      // window, the way to its ranking and its next play; otherwise the map, which after a
      // clear is going on (Next) as much as going back (Map).
      if (stage::MapFlags::ReadyWindowStartOpen) return Face::Ready;
      return Header::EventWindowStartOpen ? Face::Event : Face::Map;
    }
    if (loadedScenes[0] != "Stage" || save->data.chancePoint != lives - 1) return Face::Unknown;
    return WorldManager::GetStageNumber() == stagePlayed ? Face::Retry : Face::Next;
  }
};

TEST_F(ResultButtonsTest, EachResultButtonDoesWhatItsFaceSays) {
  CreateSave();
  const Case cases[] = {
      {"clear", Kind::Clear, Face::Next, Face::Retry, Face::Map},
      {"last stage", Kind::LastStageClear, Face::Retry, Face::Retry, Face::Map},
      {"loss", Kind::Loss, Face::Ready, Face::Retry, Face::Map},
      {"endless event", Kind::EndlessClear, Face::Event, Face::Retry, Face::Map},
      {"endless event lost", Kind::EndlessLoss, Face::Event, Face::Retry, Face::Map},
      {"old-map event", Kind::OldMapClear, Face::Next, Face::Retry, Face::Map},
  };
  for (bool japanese : {true, false}) {
    MainManager::SetLanguageEverywhere(*engine, japanese);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (japanese ? " (ja)" : " (en)"));
      StageData::SetEndlessEventFlag(c.kind == Kind::EndlessClear || c.kind == Kind::EndlessLoss);
      if (c.kind == Kind::OldMapClear) {
        WorldManager::SetWorld(WorldManager::Mode::Event1);
        StageData::SetOldMapEventFlag(true);
      }
      const int n = c.kind == Kind::LastStageClear ? WorldManager::GetStageTotal() : 2;
      SetStars(std::vector<int>(n, 3));
      for (auto [button, face] :
           {std::pair{"ResultNext", c.next}, std::pair{"ResultReplay", c.retry},
            std::pair{"ResultBack", c.map}}) {
        SCOPED_TRACE(button);
        ToTheResult(c.kind, n);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Name(FaceOf(Words(button))), std::string(Name(face))) << Words(button);
        // The map button and a next button that goes to the map both lead there.
        Face did = Tap(button, manager->stageNo);
        if (face == Face::Next && did == Face::Map) did = Face::Next;
        EXPECT_EQ(Name(did), std::string(Name(face)));
      }
      StageData::SetOldMapEventFlag(false);
      WorldManager::SetWorld(WorldManager::Mode::Normal);
    }
  }
}

}  // namespace

namespace {

using ResultLayoutTest = StageFixture;

// A widget's box in the result panel's space.
struct Box {
  float left, bottom, right, top;
};
Box BoxIn(const engine::Transform& panel, const engine::UIWidget& w) {
  engine::Vector3 c = panel.InverseTransformPoint(w.gameObject().transform().position());
  return {c.x - w.width / 2.0f, c.y - w.height / 2.0f, c.x + w.width / 2.0f, c.y + w.height / 2.0f};
}

TEST_F(ResultLayoutTest, TheButtonsStayInsideTheFrameAndTheLevelMeterClearOfTheLogo) {
  // A second clear: the first one's level-up window holds the buttons back.
  Play(1);
  ClearWith(9);
  Frames(400);
  Play(1);
  ClearWith(9);
  // The buttons come once the stars have counted up.
  auto shown = [&](const char* name) {
    engine::GameObject* b = engine->FindIncludingInactive(name);
    return b && b->activeInHierarchy();
  };
  for (int i = 0; i < 3000 && !(shown("ResultNext") && shown("ResultReplay")); ++i) engine->Frame();
  Frames(60);
  ASSERT_TRUE(manager->resultWindow.Get() && manager->resultWindow.Get()->window.Get());
  engine::GameObject* panel = &manager->resultWindow.Get()->window.Get()->gameObject();
  auto* frame = panel->GetComponent<engine::UISprite>();
  const float rim =
      engine::RimOf(engine::ArtRules::Shared().Resolve(frame->spriteName),
                    static_cast<float>(frame->width), static_cast<float>(frame->height));
  const Box inside{-frame->width / 2.0f + rim, -frame->height / 2.0f + rim,
                   frame->width / 2.0f - rim, frame->height / 2.0f - rim};
  for (const char* name : {"ResultNext", "ResultBack", "ResultReplay"}) {
    engine::GameObject* b = engine->FindIncludingInactive(name);
    ASSERT_TRUE(b && b->activeInHierarchy()) << name;
    Box box = BoxIn(panel->transform(), *b->GetComponent<engine::UISprite>());
    EXPECT_TRUE(box.left >= inside.left && box.right <= inside.right &&
                box.bottom >= inside.bottom && box.top <= inside.top)
        << name << " " << box.left << "," << box.bottom << " " << box.right << "," << box.top;
  }
  ASSERT_TRUE(manager->levelMeter.Get()->gameObject().activeInHierarchy());
  Box meter = BoxIn(panel->transform(), *manager->levelMeter.Get()->levelMeter.Get());
  Box logo = BoxIn(panel->transform(), *manager->resultLogo.Get());
  EXPECT_LT(meter.top, logo.bottom);
  EXPECT_GT(meter.top, inside.bottom);
  EXPECT_LT(meter.top, inside.top);
}

}  // namespace
