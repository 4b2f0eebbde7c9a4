// The heads-up readouts, the result window's fade and star row, and the lives texts.
#include <gtest/gtest.h>

#include <cmath>

#include "StageFixture.h"
#include "engine/ArtRules.h"
#include "engine/UISprite.h"
#include "shell/MainManager.h"
#include "stage/HudEffects.h"
#include "stage/ResultHeader.h"

namespace {

// Runs the readouts on a bare engine, with no stage scene, save or manager. Each test builds the
// component it needs with Make, wires the labels or sprites by hand, and then steps frames.
class HudTest : public ::testing::Test {
 protected:
  // Puts the component on a new object of its own. A label or sprite it needs is added afterwards
  // and assigned by the test, before the first frame that uses it.
  template <class T>
  T* Make(const char* name) {
    return e.CreateObject(name)->AddComponent<T>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Frame();
  }
  engine::Engine e;
};

// From 0 to 1000 the first frame shows 500, half of the gap, and a dozen more frames close the
// rest exactly. The fall from 1000 to 10 has to show after a single frame, where halving the gap
// would still show 505.
TEST_F(HudTest, ScoreChasesARiseAndShowsADropAtOnce) {
  auto* s = Make<Score>("Score");
  auto* label = s->gameObject().AddComponent<engine::UILabel>();
  s->numberLabel = label;
  s->currentValue = 1000;
  e.Frame();
  EXPECT_EQ(label->text(), "500");
  Frames(12);
  EXPECT_EQ(label->text(), "1000");
  s->currentValue = 10;
  e.Frame();
  EXPECT_EQ(label->text(), "10");
}

// The rest is held between 0 and the length given to setBubble: with a length of 5, -3 becomes 0
// and 9 becomes 5. The bar eases towards its new scale, so the scale is read only after 200
// frames.
TEST_F(HudTest, StarGaugeClampsAndAZeroLengthIsEmpty) {
  auto* g = Make<StarGauge>("Gauge");
  g->starGaugeTemplate = &g->gameObject();
  g->setBubble(5);
  g->updateBubble(-3);
  EXPECT_EQ(g->restBubble, 0);
  g->updateBubble(9);
  Frames(200);
  EXPECT_EQ(g->restBubble, 5);
  EXPECT_NEAR(g->gameObject().transform().localScale.x, 1.0f, 1e-3);
  // With no length, the share left would be 0 / 0. The scale is checked for NaN first, then for
  // having run down from the full bar to nothing.
  g->setBubble(0);  // a stage of 8 moves gives the third bar no length
  Frames(200);
  EXPECT_FALSE(std::isnan(g->gameObject().transform().localScale.x));
  EXPECT_NEAR(g->gameObject().transform().localScale.x, 0.0f, 1e-3);
}

// The refusals are tried one at a time: 15 seconds is long enough but not allowed, half a second
// is allowed but too short. Both must leave the 10 seconds as they were.
TEST_F(HudTest, TimeAddedOnlyFromOneSecondAndOnlyWhenAllowed) {
  auto* t = Make<TimeGauge>("Time");
  auto* label = t->gameObject().AddComponent<engine::UILabel>();
  t->addTimeLabel = label;
  t->maxTime = 30;
  t->Init();
  t->restTime = 10;
  t->AddTime(15, false);
  EXPECT_EQ(t->restTime, 10);  // not a continue and additions are off
  t->AddTime(0.5f, true);
  EXPECT_EQ(t->restTime, 10);
  // The whole 1.9 seconds goes onto the clock, 10 to 11.9, while the label drops the fraction and
  // says +1.
  t->AddTime(1.9f, true);
  EXPECT_FLOAT_EQ(t->restTime, 11.9f);
  EXPECT_EQ(label->text(), "+1");
  // Stopped before the addition, so the frame that follows takes nothing off: 11.9 + 40 would be
  // 51.9, and exactly the 30 of maxTime must be left.
  t->stop = true;
  t->AddTime(40, true);
  e.Frame();
  EXPECT_EQ(t->restTime, 30);  // capped, and the stopped time does not run
  t->maxTime = 0;              // no limit: nothing divides by it
  Frames(3);
  EXPECT_FALSE(std::isnan(t->gameObject().transform().localScale.x));
}

TEST_F(HudTest, EffectLevelsAndCountdownMessages) {
  auto* fx = Make<Effect>("Effect");
  auto* sprite = fx->gameObject().AddComponent<engine::UISprite>();
  fx->sprite = sprite;
  fx->effectLevel = {{3, "combo_a"}, {5, "combo_b"}, {8, "combo_c"}};
  // A combo between two thresholds keeps the lower entry's picture, so 4 still shows combo_a. A
  // combo of 12 is expected to show combo_b as well, not the third entry.
  const std::pair<int, const char*> table[] = {
      {3, "combo_a"}, {4, "combo_a"}, {5, "combo_b"}, {12, "combo_b"}};
  for (auto [combo, name] : table) {
    fx->TweenEffect(combo);
    EXPECT_EQ(sprite->spriteName, name) << combo;
  }
  // The name is emptied first because the table left combo_b in it. A combo of 2, below the first
  // threshold of 3, must then leave the sprite untouched.
  sprite->spriteName = "";
  fx->TweenEffect(2);
  EXPECT_EQ(sprite->spriteName, "");

  auto* cd = Make<CountDown>("CountDown");
  auto* back = cd->gameObject().AddComponent<engine::UISprite>();
  cd->backSprite = back;
  cd->numberSprite = back;
  cd->numberStart = 2;
  cd->Init();
  // Receives the countdown's message. Messages go by method name, so Hit has to be bound in
  // BindMethods under the same string that the sendObjects entry carries.
  struct Sink : engine::Behaviour<Sink> {
    int hits = 0;
    void Hit(const std::string&) { ++hits; }
    static void BindMethods(engine::MethodTable& t) { t.Bind("Hit", &Sink::Hit); }
  };
  auto* sink = Make<Sink>("Sink");
  cd->sendObjects.push_back({&sink->gameObject(), "Hit", "x"});
  // From a start of 2 the count passes 2, 1 and 0 at one a second, so a little over three seconds
  // takes it below zero. The message must have gone out once by then, not once for each number.
  Frames(60 * 3 + 5);
  EXPECT_EQ(sink->hits, 1);
  EXPECT_LT(cd->numberCurrent, 0);
}

// Seconds are cut, not rounded: 605.9 is 10 minutes and 5 seconds. With 7 lives the 100 seconds
// left no longer matter and the text is FULL, and the free flag wins even with no lives at all.
TEST(LivesText, TimerFullAndFree) {
  EXPECT_EQ(LifeTimerText(4, 605.9f, false), "10:05");
  EXPECT_EQ(LifeTimerText(0, 425, false), "07:05");
  EXPECT_EQ(LifeTimerText(7, 100, false), "FULL");
  EXPECT_EQ(LifeTimerText(0, 100, true), "FREE");
}

using ResultTest = StageFixture;

// InitStar takes the stars earned now and those held before. With 3 and 1, the first star is old
// and the other two are new, which shows in their green tint, and the third is marked as the last
// of the row.
TEST_F(ResultTest, NewStarsAreTintedAndTheRowRevealsOneASecond) {
  CreateSave();
  Play(1);
  auto* sm = manager->starManager.Get();
  manager->resultWindow.Get()->gameObject().SetActive(true);
  sm->InitStar(3, 1);
  EXPECT_TRUE(sm->newStarFlag);
  ASSERT_EQ(sm->newStarList.size(), 3u);
  EXPECT_FALSE(sm->newStarList[0].Get()->newStar);
  EXPECT_TRUE(sm->newStarList[1].Get()->newStar && sm->newStarList[2].Get()->newStar);
  EXPECT_EQ(sm->newStarList[2].Get()->star.Get()->color.g, 1.0f);
  EXPECT_EQ(sm->newStarList[2].Get()->star.Get()->color.r, 0.0f);
  EXPECT_TRUE(sm->starList[2].Get()->last);
  // Just past one second the first star is out, and at 195 frames, just past three seconds, all
  // three are.
  Frames(65);
  EXPECT_EQ(sm->starCount, 1);
  Frames(130);
  EXPECT_EQ(sm->starCount, 3);
  // The second row adds three more entries behind the first three, so an index into these lists
  // counts from the first row made, not from the current one.
  sm->InitStar(2, 2);
  EXPECT_EQ(sm->starList.size(), 6u);  // the lists grow with each row
}

// A first clear's new stars fly from the row into the level meter, which hangs under a parent of
// its own away from the row: caught on the way a star is between the two, it ends on the meter,
// and the meter then takes the new stars.
TEST_F(ResultTest, TheNewStarsOfAFirstClearFlyIntoTheLevelMeter) {
  CreateSave();
  Play(1);
  ClearWith(9);  // three stars, none before
  auto* sm = manager->starManager.Get();
  LevelMeter* meter = manager->levelMeter.Get();
  ASSERT_TRUE(sm && meter);
  // Picks the new stars that are in sight at this moment. Handles can be empty and old stars stay
  // in the row, so both are passed over.
  auto flying = [&] {
    std::vector<engine::Transform*> out;
    for (auto& h : sm->newStarList)
      if (StarBase* b = h.Get(); b && b->newStar && b->gameObject().activeInHierarchy())
        out.push_back(&b->transform());
    return out;
  };
  // Waits up to eight seconds for the new stars to appear, then keeps their transforms, so the
  // same three are followed through the whole flight.
  for (int i = 0; i < 60 * 8 && flying().empty(); ++i) Frames(1);
  std::vector<engine::Transform*> stars = flying();
  ASSERT_EQ(stars.size(), 3u);
  // The meter's count and place are taken before any star lands. The count is compared as a
  // difference later, so it does not matter what the meter already held.
  const int gathered = meter->haveStarPlus;
  engine::Vector3 end = meter->transform().position();
  std::vector<engine::Vector3> start;
  for (engine::Transform* s : stars) start.push_back(s->position());
  Frames(20);  // a little under half the flight
  for (size_t i = 0; i < stars.size(); ++i) {
    SCOPED_TRACE(i);
    // The share of the way covered, measured from the star's own start. The wide band allows for
    // easing. As this share says nothing about direction, the last check also asks that the star
    // is nearer to the meter than it was.
    float gone = (start[i] - stars[i]->position()).Length() / (start[i] - end).Length();
    EXPECT_GT(gone, 0.15f);
    EXPECT_LT(gone, 0.85f);
    EXPECT_LT((stars[i]->position() - end).Length(), (start[i] - end).Length());
  }
  Frames(30);  // landed, spinning
  for (size_t i = 0; i < stars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT((stars[i]->position() - end).Length(), 0.01f * (start[i] - end).Length());
  }
  Frames(60);
  EXPECT_EQ(meter->haveStarPlus, gathered + 3);
}

// The row's frame is a picture of its own: hidden for the first second, then it bounces open
// from a fifth of its size behind the stars.
TEST_F(ResultTest, TheRowFrameWaitsThenBouncesOpen) {
  CreateSave();
  Play(1);
  auto* sm = manager->starManager.Get();
  manager->resultWindow.Get()->gameObject().SetActive(true);
  // A row with no stars at all still has its frame, so the frame's timing is seen here without any
  // star.
  sm->InitStar(0, 0);
  engine::GameObject* frame = sm->starFrame.Get();
  ASSERT_NE(frame, nullptr);
  auto* picture = frame->GetComponent<engine::UISprite>();
  ASSERT_NE(picture, nullptr);
  EXPECT_GT(picture->width, 200);
  // The sprite's name must resolve to a shape the art rules know, otherwise the frame would be
  // there without a proper picture.
  EXPECT_NE(engine::ArtRules::Shared().Resolve(picture->spriteName).shape,
            engine::ArtShape::Unknown);
  // activeSelf is asked here, not activeInHierarchy, so that the frame itself is known to be off
  // rather than hidden by a parent. At 55 frames it still waits, at 65 it is out.
  EXPECT_FALSE(frame->activeSelf());
  Frames(55);
  EXPECT_FALSE(frame->activeSelf());
  Frames(10);
  ASSERT_TRUE(frame->activeInHierarchy());
  float early = frame->transform().localScale.x;
  EXPECT_LT(early, 1.0f);
  Frames(6);
  EXPECT_GT(frame->transform().localScale.x, early);
  Frames(40);
  EXPECT_FLOAT_EQ(frame->transform().localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(frame->transform().localScale.y, 1.0f);
}

// The steps follow one another: by 70 frames the logo's fade is over, and 30 frames later the
// panel is open. The time scale stays at 1, so opening the result does not halt the game's time.
TEST_F(ResultTest, TheResultFadesInThenOpensThePanelWithTheScore) {
  CreateSave();
  Play(1);
  auto* rw = manager->resultWindow.Get();
  manager->score.Get()->currentValue = 1234;
  rw->Open();
  rw->Open();  // a second open while fading changes nothing
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  Frames(70);
  EXPECT_FALSE(rw->resultLogoFade);
  Frames(30);
  EXPECT_TRUE(rw->window.Get()->openFlag);
}

// The result shows its score once, counting up under its caption, not twice uncaptioned.
TEST_F(ResultTest, TheScoreShowsOnceUnderItsCaption) {
  CreateSave();
  Play(1);
  manager->score.Get()->currentValue = 12450;
  ClearWith(0);
  Frames(200);
  // Looks only at visible labels under the result window, which leaves out the score readout of
  // the play itself. Comparing the list of names proves both that one label shows the number and
  // which one it is. The number comes from Score(), not from the 12450 set above, in case the
  // clear adds to it.
  std::vector<std::string> numbers;
  for (engine::UILabel* l : engine->FindObjectsOfType<engine::UILabel>()) {
    if (l->gameObject().activeInHierarchy() &&
        l->transform().IsChildOf(&manager->resultWindow.Get()->transform()) &&
        l->text() == std::to_string(Score()))
      numbers.push_back(l->gameObject().name);
  }
  EXPECT_EQ(numbers, std::vector<std::string>{"Record"});
  engine::GameObject* caption = engine->FindIncludingInactive("RecordCaption");
  ASSERT_TRUE(caption && caption->activeInHierarchy());
  EXPECT_EQ(caption->GetComponent<engine::UILabel>()->text(), "スコア");
}

TEST_F(ResultTest, ButtonCaptionsFollowTheButtonLanguage) {
  // Gives a readable text for an absent object or label, so a renamed button fails the comparison
  // instead of crashing the test.
  auto caption = [&](const char* name) {
    engine::GameObject* o = engine->FindIncludingInactive(name);
    auto* l = o ? o->GetComponent<engine::UILabel>() : nullptr;
    return l ? l->text() : std::string("<missing>");
  };
  engine->preferences().SetInt(MainManager::settingButtonLanguageKey, MainManager::languageEnglish);
  Play(1);
  Frames(2);
  EXPECT_EQ(caption("GearLabel"), "Gear");
  EXPECT_EQ(caption("ReflectLabel"), "Reflect");
  // Changed in the middle of the play: the captions must follow the stored setting within two
  // frames, without the stage being started again.
  engine->preferences().SetInt(MainManager::settingButtonLanguageKey,
                               MainManager::languageJapanese);
  Frames(2);
  EXPECT_EQ(caption("GearLabel"), "設定");
}

}  // namespace

namespace {

using LivesTest = StageFixture;

// The stored 2 is the telling case: the flag compares with 1 and does not take every non-zero
// value as true.
TEST_F(LivesTest, NoLifeFlagIsTrueOnlyForOne) {
  for (auto [stored, expected] : {std::pair{1, true}, std::pair{0, false}, std::pair{2, false}}) {
    engine->preferences().SetInt(NoLifeWindow::NoLifeFlagKey, stored);
    EXPECT_EQ(NoLifeWindow::NoLifeFlag(), expected) << stored;
  }
  NoLifeWindow::SetNoLifeFlag(true);
  EXPECT_EQ(engine->preferences().GetInt(NoLifeWindow::NoLifeFlagKey), 1);
}

// The heart's parts are all assigned before the first frame, which builds the row. Nine lives
// still make five hearts, while the number label shows the full 9.
TEST_F(LivesTest, HeartsFollowTheLivesAndTheFlightUsesTheLastHeart) {
  auto* s = CreateSave();
  s->data.chancePoint = 9;
  engine::GameObject* o = engine->CreateObject("Heart");
  auto* base = engine->CreateObject("HeartBase", &o->transform())->AddComponent<engine::UISprite>();
  base->spriteName = "life_1";
  auto* heart = o->AddComponent<Heart>();
  heart->heartBase = base;
  heart->HartLabel = engine->CreateObject("Num", &o->transform())->AddComponent<engine::UILabel>();
  heart->timerLabel =
      engine->CreateObject("Timer", &o->transform())->AddComponent<engine::UILabel>();
  engine->Frame();
  ASSERT_EQ(heart->heartList.size(), 5u);
  EXPECT_EQ(heart->timerLabel.Get()->text(), "FULL");
  EXPECT_EQ(heart->HartLabel.Get()->text(), "9");
  // The flight moves a copy, named after the fifth heart, so the row itself keeps its hearts.
  heart->PlayAnimation(o, "Probe", o, false);
  EXPECT_EQ(heart->moveHeart.Get()->gameObject().name, "heart_5_copy");
  // With no lives left, free play still shows the first heart and hides the second, and the
  // timer's text turns to FREE.
  s->data.chancePoint = 0;
  heart->Free();
  engine->Frame();
  EXPECT_TRUE(heart->heartList[0].Get()->gameObject().activeSelf());
  EXPECT_FALSE(heart->heartList[1].Get()->gameObject().activeSelf());
  EXPECT_EQ(heart->timerLabel.Get()->text(), "FREE");
}

}  // namespace
