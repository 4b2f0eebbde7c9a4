#pragma once
// The bowl: up to three portions of food that the player adds by tapping it (two a tap) and that
// the cat eats one at a time. The bowl starts empty on every visit.
#include <functional>

#include "engine/Component.h"
#include "engine/UISprite.h"

class CageManager;
class StationaryMove;

class BowlManager : public engine::Behaviour<BowlManager> {
 public:
  engine::Handle<CageManager> cageManager;
  engine::Handle<StationaryMove> stationaryMove;
  engine::Handle<engine::UISprite> bowlSprite;
  engine::Handle<engine::UISprite> foodSprite;
  engine::Handle<engine::GameObject> bowlObject;
  std::function<void()> tutorialFood;
  static constexpr int FoodMax = 3;

  void Start() override;
  static void BindMethods(engine::MethodTable& t);
  void ChangeSprite(int itemNo);
  void ChangeFoodSprite(int foodNo);
  void TouchEventDown();
  void EatFood();
  bool CanEat() const { return foodCount_ > 0; }
  int foodCount() const { return foodCount_; }
  int itemNo() const { return itemNo_; }
  int foodNo() const { return foodNo_; }

 private:
  int itemNo_ = 1;
  int foodNo_ = 1;
  int foodCount_ = 0;
};
