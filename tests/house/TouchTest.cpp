// Touching the house: strokes and what they count and cost, carrying, love, calling the cat by a
// double tap and dragging furniture, all through scripted touches.
#include "house/CatIcon.h"
#include "house/CatSelectWindow.h"
#include "house/EmptyCollision.h"
#include "house/HouseFixture.h"
#include "house/StationaryMove.h"
#include "shell/MessageWindow.h"

namespace housetest {
namespace {

using Type = CatManager::MotionType;

class TouchTest : public HouseTest {
 protected:
  void SetUp() override {
    HouseTest::SetUp();
    OpenHouse();
    cat = Cat();
    ASSERT_NE(cat, nullptr);
    // A tap on an eating or sleeping cat disturbs it and counts no stroke, so each test starts
    // from a standing cat.
    cat->ChangeMotion(Type::None);
  }
  // The scripted tap takes effect only as frames run, so the two frames here must pass before a
  // test looks at the result.
  void TapCat() {
    input.Tap(ScreenOf(cat->transform()));
    engine->RunFrames(2);
  }
  // Reads the stored row of cat 1, identity 0, rather than the cat object, so it shows what was
  // really written.
  int StoredStrokes() { return Db().GetDataItemOne(ORMAccess::Cat, 1, 0)->state01; }
  CatManager* cat = nullptr;
};

TEST_F(TouchTest, AStrokeCountsOnTheRowTheTotalsAndTheLogin) {
  // StrokeNum belongs to the class and not to one cat, so the test compares it with its value
  // before the tap.
  int total = CatManager::StrokeNum;
  TapCat();
  EXPECT_EQ(cat->motionType, Type::Stroke);
  EXPECT_TRUE(cat->heartShowing());
  EXPECT_EQ(StoredStrokes(), 1);
  EXPECT_EQ(cat->thisStrokeNum, 1);
  EXPECT_EQ(CatManager::StrokeNum, total + 1);
  EXPECT_EQ(save->loginStrokeNum, 1);
  EXPECT_EQ(save->data.strokeNum, 1);
  EXPECT_GT(House()->strokeNumDispTimer, 2.4f);
  // A cat already in its stroke ignores the touch; after the second it strokes again.
  TapCat();
  EXPECT_EQ(StoredStrokes(), 1);
  // A stroke lasts 1 s; 70 frames at 60 a second are about 1.17 s, enough to outlast it. The cat
  // is then set standing so that the next tap is sure to be a stroke.
  engine->RunFrames(70);
  cat->ChangeMotion(Type::None);
  TapCat();
  EXPECT_EQ(StoredStrokes(), 2);
}

TEST_F(TouchTest, EatingAndSleepingCatsAreDisturbedNotStroked) {
  struct Case {
    Type before, after;
  };
  for (Case c : {Case{Type::Eat, Type::Angry}, Case{Type::Sleep, Type::WakeUp}}) {
    cat->ChangeMotion(c.before);
    TapCat();
    EXPECT_EQ(cat->motionType, c.after);
    EXPECT_EQ(StoredStrokes(), 0);
  }
}

TEST_F(TouchTest, TheFiveHundredthStrokeCostsALifeAndIsSavedAtOnce) {
  // One short of the limit: the tap makes 500, which takes one life and starts the count again at
  // 0.
  save->data.strokeNum = 499;
  int lives = save->data.chancePoint;
  TapCat();
  EXPECT_EQ(save->data.strokeNum, 0);
  EXPECT_EQ(save->data.chancePoint, lives - 1);
  EXPECT_TRUE(House()->userTiredWindow->openFlag());
  // The test asks for no save itself, so the values read after the restart prove that the stroke
  // stored them.
  Restart();
  EXPECT_EQ(save->data.chancePoint, lives - 1);
  EXPECT_EQ(save->data.strokeNum, 0);
}

TEST_F(TouchTest, WithoutALifeTheStrokePlaysButCountsNothingAndWarnsOnce) {
  // With no life left the motion still plays, but the heart and the stored count stay away, and
  // the window that opens is userTiredMaxWindow instead of userTiredWindow.
  save->data.chancePoint = 0;
  TapCat();
  EXPECT_EQ(cat->motionType, Type::Stroke);
  EXPECT_FALSE(cat->heartShowing());
  EXPECT_EQ(StoredStrokes(), 0);
  EXPECT_TRUE(House()->userTiredMaxWindow->openFlag());
  EXPECT_FALSE(CageManager::TiredFirst);
}

TEST_F(TouchTest, AStrokeWhoseWriteFailsRaisesNothing) {
  // The shown cat has no row: the write answers -1.
  cat->ChangeAtlas(1, 42);
  // The 7 is a marker that a counted stroke would raise. With strokeNum at 499, a stroke counted
  // by mistake would also reset that total and cost a life, so a leak shows in several places.
  cat->thisStrokeNum = 7;
  int total = CatManager::StrokeNum;
  save->data.strokeNum = 499;
  int lives = save->data.chancePoint;
  TapCat();
  EXPECT_EQ(cat->motionType, Type::Stroke);
  EXPECT_EQ(cat->thisStrokeNum, 7);
  EXPECT_EQ(CatManager::StrokeNum, total);
  EXPECT_EQ(save->data.strokeNum, 499);
  EXPECT_EQ(save->data.chancePoint, lives);
  EXPECT_EQ(save->loginStrokeNum, 0);
  EXPECT_LE(House()->strokeNumDispTimer, 0);
}

TEST_F(TouchTest, LoveMaxIsReachedOnceWithBothCounts) {
  // A second cat of the same kind, as loved, whose icon must keep its own mark.
  Db().InsertDataItem(ORMAccess::Cat, 1, 9999, 500, 1, 0, 0, ORMAccess::Get);
  OpenHouse();
  cat = Cat();
  cat->ChangeMotion(Type::None);
  // The row and the shown cat are given the same counts, 9999 strokes and 500 meals, so the next
  // stroke makes 10000 and completes both conditions.
  Db().UpdateDataState(ORMAccess::Cat, 1, 0, ORMAccess::Stroke, 9999);
  Db().UpdateDataState(ORMAccess::Cat, 1, 0, ORMAccess::Eat, 500);
  cat->ChangeInfo(9999, 500);
  CatSelectWindow* select = House()->catSelectWindow.Get();
  // Looks the icon up on each call, so it reads the current state; a missing icon counts as not
  // showing the mark.
  auto loveShown = [&](int identity) {
    CatIcon* icon = select->GetCatIcon(1, identity);
    return icon && icon->loveSprite->gameObject().activeSelf();
  };
  ASSERT_FALSE(loveShown(0));
  int before = CatManager::LoveMaxNum;
  TapCat();
  EXPECT_TRUE(cat->loveMax);
  EXPECT_EQ(CatManager::LoveMaxNum, before + 1);
  // The icon shows the mark at once, without the house reloading; the other cat's stays off.
  EXPECT_TRUE(loveShown(0));
  EXPECT_FALSE(loveShown(1));
  // Lets the first stroke end, then strokes a cat that is already at its maximum: LoveMaxNum must
  // not rise a second time.
  engine->RunFrames(70);
  cat->ChangeMotion(Type::None);
  TapCat();
  EXPECT_EQ(CatManager::LoveMaxNum, before + 1);

  struct Fill {
    int strokes, eats;
    float amount;
  };
  // Strokes and meals fill half the gauge each, full at 10000 and 500. So 5000 strokes and 250
  // meals give 0.25 + 0.25 = 0.5, and twice both limits still gives 1.
  for (Fill f : {Fill{10000, 0, 0.5f}, Fill{5000, 250, 0.5f}, Fill{20000, 1000, 1}, Fill{0, 0, 0}})
    EXPECT_FLOAT_EQ(CatManager::CheckLoveFillAmount(f.strokes, f.eats), f.amount);
  EXPECT_FALSE(CatManager::CheckLoveMax(10000, 499));
  EXPECT_TRUE(CatManager::CheckLoveMax(10000, 500));
}

TEST_F(TouchTest, ALongPressCarriesTheCatInsideTheWallsAndReleaseSetsItDown) {
  engine::Vector2 at = ScreenOf(cat->transform());
  input.Down(at).NextFrame();
  for (int i = 0; i < 40; ++i) input.NextFrame();  // held: 0.66 s
  // One frame for the press and 40 held make 41, so the whole script so far is played before the
  // catch is checked.
  engine->RunFrames(41);
  ASSERT_TRUE(cat->catchFlag);
  EXPECT_EQ(cat->motionType, Type::Catch);
  EXPECT_FLOAT_EQ(cat->catSprite->alpha(), 0.5f);
  // Dragged far past the left wall and the floor's bottom.
  for (int i = 0; i < 5; ++i) input.Move({at.x - 100.0f * i, at.y - 200.0f * i}).NextFrame();
  engine->RunFrames(5);
  const engine::Vector3& p = cat->transform().localPosition;
  // The limit keeps the cat's edge, not its centre, at the wall: half its size is added to -240 on
  // the left and to -300 at the bottom.
  EXPECT_FLOAT_EQ(p.x, cat->catScaleHalf() - 240);
  EXPECT_FLOAT_EQ(p.y, cat->catScaleHalf() - 300);
  // While carried, rubbing strokes nothing.
  EXPECT_EQ(StoredStrokes(), 1);  // the touch-down's stroke only
  input.Up(ScreenOf(cat->transform())).NextFrame();
  engine->RunFrames(2);
  EXPECT_FALSE(cat->catchFlag);
  EXPECT_EQ(cat->motionType, Type::None);
  EXPECT_FLOAT_EQ(cat->catSprite->alpha(), 1);
}

TEST_F(TouchTest, ADoubleTapOnTheFloorCallsTheCat) {
  cat->transform().localPosition = {150, 150, 0};
  engine::Vector2 floor = ScreenOf(House()->bowl->transform()) + engine::Vector2{-200, 0};
  engine::Camera* cam = House()->catCamera.Get();
  // Touches are in screen pixels while the cat moves in room coordinates, so the tapped point is
  // taken through the camera to get the place where the cat should arrive.
  engine::Vector3 room =
      cam->transform().InverseTransformPoint(cam->ScreenToWorldPoint({floor.x, floor.y, 10}));
  input.Tap(floor);
  for (int i = 0; i < 20; ++i) input.NextFrame();  // 0.4 s later
  input.Tap(floor);
  engine->RunFrames(26);
  Type called = cat->motionType;
  // Walk or run depends on the distance to the tapped point, so either one counts as answering the
  // call.
  EXPECT_TRUE(called == Type::TouchWalk || called == Type::TouchRun);
  // Two seconds of frames give the cat time to arrive; the checks then allow it 5 units either
  // way.
  engine->RunFrames(120);
  EXPECT_NEAR(cat->transform().localPosition.x, room.x, 5);
  EXPECT_NEAR(cat->transform().localPosition.y, room.y, 5);

  // Taps 0.6 s apart only arm the call again.
  cat->ChangeMotion(Type::None);
  input.Tap(floor);
  for (int i = 0; i < 36; ++i) input.NextFrame();
  input.Tap(floor);
  engine->RunFrames(42);
  EXPECT_NE(cat->motionType, Type::TouchWalk);
  EXPECT_NE(cat->motionType, Type::TouchRun);
}

TEST_F(TouchTest, CallsFollowTheDistanceAndSkipBusyCats) {
  cat->transform().localPosition = {0, 0, 0};
  House()->DoubleTouch({300, 0, 0});
  EXPECT_EQ(cat->motionType, Type::TouchWalk);
  cat->ChangeMotion(Type::None);
  // A distance of exactly 300 still walks, and anything longer runs. No frame has passed, so the
  // cat is still at 0 and its speed is the distance over 1.5 s, about 200.3 units a second.
  House()->DoubleTouch({300.5f, 0, 0});
  EXPECT_EQ(cat->motionType, Type::TouchRun);
  EXPECT_FLOAT_EQ(cat->velocity.x, 300.5f / 1.5f);
  for (Type busy : {Type::Stroke, Type::Eat, Type::WakeUp, Type::Angry, Type::Drink, Type::Sleep}) {
    cat->ChangeMotion(busy);
    House()->DoubleTouch({-100, 0, 0});
    EXPECT_EQ(cat->motionType, busy);
  }
}

TEST_F(TouchTest, FurnitureIsDraggedInsideTheWallsAndABedCarriesItsSleeper) {
  FurnitureManager* bed = House()->bed.Get();
  StationaryMove* move = bed->stationaryMove.Get();
  // Keeps the cat out from under the touch, so that the press lands on the bed.
  cat->transform().localPosition = {200, 250, 0};  // away from the bed
  engine::Vector2 at = ScreenOf(bed->transform());
  input.Down(at).NextFrame();
  for (int i = 0; i < 40; ++i) input.NextFrame();
  engine->RunFrames(41);
  ASSERT_TRUE(move->catchFlag);
  EXPECT_TRUE(House()->CheckItemCatch());
  for (int i = 1; i <= 6; ++i) input.Move({at.x + 120.0f * i, at.y + 160.0f * i}).NextFrame();
  engine->RunFrames(6);
  // The drag goes 720 to the right and 960 up, far past the walls. The bed stops 0.5 short of 240
  // and 300, whereas the cat keeps half its own size away from a wall.
  const engine::Vector3& p = bed->transform().localPosition;
  EXPECT_FLOAT_EQ(p.x, 240 - 0.5f);
  EXPECT_FLOAT_EQ(p.y, 300 - 0.5f);
  input.Up({0, 0}).NextFrame();
  engine->RunFrames(2);
  EXPECT_FALSE(move->catchFlag);

  // A cat asleep in the bed travels with it.
  cat->transform().localPosition = {bed->transform().localPosition.x,
                                    bed->transform().localPosition.y, 0};
  cat->ChangeMotion(Type::Sleep);
  // Set by hand, since the cat was put to sleep directly and did not go to the bed by itself.
  cat->bedSleepFlag = true;
  engine::Vector3 before = cat->transform().localPosition;
  // CatchBed takes the distance moved, not a new position, and the sleeper is shifted by exactly
  // that much.
  House()->CatchBed({-30, -20, 0});
  engine::Vector3 moved = before + engine::Vector3{-30, -20, 0};
  EXPECT_EQ(cat->transform().localPosition, moved);
}

TEST_F(TouchTest, AnOpenPopupStopsCallsAndStrokes) {
  House()->OpenUserTiredWindow();
  engine->RunFrames(30);
  ASSERT_TRUE(House()->CheckWindowOpen());
  cat->transform().localPosition = {0, 0, 0};
  // The handlers are called directly, without going through the screen, so the popup cannot simply
  // cover the touch: each handler has to refuse by itself while a window is open.
  cat->TouchEventDown();
  EXPECT_NE(cat->motionType, Type::Stroke);
  House()->emptyCollision->TouchEventDown();
  House()->emptyCollision->TouchEventDown();
  // Two touches with no time between them would otherwise be a double tap. The flag staying false
  // shows that not even the first one was armed.
  EXPECT_FALSE(House()->emptyCollision->doubleTap.touchFlag);
  EXPECT_NE(cat->motionType, Type::TouchWalk);
}

}  // namespace
}  // namespace housetest
