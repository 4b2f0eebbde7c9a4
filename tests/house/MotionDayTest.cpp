// The house cat over a simulated day: every motion is reached, furniture is used only when it is
// placed, food is eaten down, the cat stays inside the walls, and one seed replays the same day.
#include <set>

#include "house/HouseFixture.h"
#include "house/StationaryMove.h"

namespace housetest {
namespace {

using Type = CatManager::MotionType;

struct Day {
  std::vector<Type> motions;  // every change, in order
  std::set<Type> seen;
  int eats = 0;
  int foodAfterLastTap = 0;
  bool outsideWalls = false;
  bool bedSleep = false;
};

class MotionDayTest : public HouseTest {
 protected:
  // Runs `seconds` of house time at 20 frames a second. Every 8 s a standing cat is called to
  // the next piece of furniture in turn, and the bowl is filled when `feed` says so.
  Day Live(float seconds, bool feed) {
    Day day;
    CatManager* cat = Cat();
    std::vector<engine::Vector3> pieces;
    for (auto* f : {House()->bed.Get(), House()->board.Get(), House()->toy.Get()})
      if (f && f->Placed()) pieces.push_back(f->transform().localPosition);
    if (BowlManager* b = House()->bowl.Get(); b && b->bowlObject->activeSelf())
      pieces.push_back(b->transform().localPosition);
    Type last = cat->motionType;
    int frames = static_cast<int>(seconds * 20), callEvery = 8 * 20;
    size_t next = 0;
    for (int i = 0; i < frames; ++i) {
      if (feed && i % (60 * 20) == 0) {
        House()->bowl->TouchEventDown();
        House()->bowl->TouchEventDown();
      }
      if (i % callEvery == 0 && !pieces.empty() && cat->CheckDoubleTouchCome() &&
          !cat->animeFlag()) {
        House()->DoubleTouch(pieces[next++ % pieces.size()]);
      }
      int foodBefore = House()->bowl->foodCount();
      engine->Frame(0.05f);
      if (cat->motionType != last) {
        day.motions.push_back(cat->motionType);
        day.seen.insert(cat->motionType);
        if (cat->motionType == Type::Eat) {
          ++day.eats;
          EXPECT_EQ(House()->bowl->foodCount(), foodBefore - 1);
        }
        last = cat->motionType;
      }
      day.bedSleep = day.bedSleep || cat->bedSleepFlag;
      if (!cat->animeFlag()) {
        const engine::Vector3& p = cat->transform().localPosition;
        float h = cat->catScaleHalf();
        if (p.x < h - 240 - 0.01f || p.x > 240 - h + 0.01f || p.y < h - 300 - 0.01f ||
            p.y > 275 - h + 0.01f)
          day.outsideWalls = true;
      }
    }
    return day;
  }
};

TEST_F(MotionDayTest, EveryMotionOfTheHouseIsReachedInsideTheWalls) {
  Place(ORMAccess::Board, 1);
  Place(ORMAccess::Toy, 1);
  OpenHouse();
  ASSERT_NE(Cat(), nullptr);
  ASSERT_TRUE(Cat()->gameObject().activeSelf());
  Day day = Live(1800, true);
  for (Type t :
       {Type::None, Type::Look, Type::Walk, Type::Run, Type::Sleep, Type::Licking, Type::Eat,
        Type::Drink, Type::Swing, Type::Stroke, Type::WakeUp, Type::TouchWalk, Type::TouchRun})
    EXPECT_TRUE(day.seen.count(t)) << "motion " << static_cast<int>(t) << " never reached";
  EXPECT_TRUE(day.bedSleep);
  EXPECT_FALSE(day.outsideWalls);
  EXPECT_GT(day.eats, 0);
  // Every eat is counted on the cat's row.
  EXPECT_EQ(Db().GetDataItemOne(ORMAccess::Cat, 1, 0)->state02, day.eats);
}

TEST_F(MotionDayTest, TheSlideIsRiddenAndEndsAtItsFoot) {
  Place(ORMAccess::Toy, 2);
  OpenHouse();
  ASSERT_TRUE(House()->toy->IsSlide());
  Day day = Live(900, false);
  EXPECT_TRUE(day.seen.count(Type::Slider));
  EXPECT_FALSE(day.seen.count(Type::Swing));
  EXPECT_FALSE(day.outsideWalls);
}

TEST_F(MotionDayTest, FurnitureThatIsNotPlacedIsNeverUsed) {
  for (int c : {ORMAccess::Bed, ORMAccess::Bowl, ORMAccess::Food}) TakeOut(c);
  OpenHouse();
  EXPECT_FALSE(House()->bowl->bowlObject->activeSelf());
  EXPECT_FALSE(House()->bed->Placed());
  House()->bowl->TouchEventDown();  // food in a bowl that is not there
  Day day = Live(900, false);
  for (Type t : {Type::Eat, Type::Drink, Type::Swing, Type::Slider})
    EXPECT_FALSE(day.seen.count(t)) << static_cast<int>(t);
  EXPECT_FALSE(day.bedSleep);
  EXPECT_TRUE(day.seen.count(Type::Sleep));  // on the floor
}

TEST_F(MotionDayTest, FoodIsEatenDownAndAnEmptyBowlFeedsNobody) {
  OpenHouse();
  BowlManager* bowl = House()->bowl.Get();
  bowl->TouchEventDown();
  EXPECT_EQ(bowl->foodCount(), 2);
  bowl->TouchEventDown();
  EXPECT_EQ(bowl->foodCount(), 3);  // capped
  Day day = Live(1200, false);
  EXPECT_EQ(day.eats, 3);
  EXPECT_EQ(bowl->foodCount(), 0);
  EXPECT_EQ(bowl->foodSprite->alpha(), 0);
}

TEST_F(MotionDayTest, OneSeedReplaysTheSameHouse) {
  Place(ORMAccess::Toy, 1);
  OpenHouse();
  Day first = Live(600, true);
  engine::Vector3 end = Cat()->transform().localPosition;
  StartOver(1);
  Place(ORMAccess::Toy, 1);
  OpenHouse();
  Day again = Live(600, true);
  EXPECT_EQ(first.motions, again.motions);
  EXPECT_EQ(end, Cat()->transform().localPosition);
  StartOver(7);
  Place(ORMAccess::Toy, 1);
  OpenHouse();
  EXPECT_NE(first.motions, Live(600, true).motions);
}

TEST_F(MotionDayTest, MotionTimesFollowTheTable) {
  OpenHouse();
  CatManager* cat = Cat();
  for (int i = 0; i < 200; ++i) {
    cat->ChangeMotion(Type::Sleep);
    EXPECT_GE(cat->motionTime, 9.0f);
    EXPECT_LE(cat->motionTime, 13.5f);
    cat->ChangeMotion(Type::None);
    EXPECT_GE(cat->motionTime, 2.0f);
    EXPECT_LE(cat->motionTime, 3.0f);
  }
  cat->ChangeMotion(Type::Stroke);
  EXPECT_EQ(cat->motionTime, 1.0f);
  // A non-looping motion with several frames would stop on its last; one frame stays.
  cat->ChangeMotion(Type::WakeUp);
  engine->RunFrames(20);
  EXPECT_EQ(cat->catSprite->spriteName, "cat1_21");
}

}  // namespace
}  // namespace housetest
