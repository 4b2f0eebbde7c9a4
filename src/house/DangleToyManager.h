#pragma once
// The hanging decoration and its toy; a shake swings the toy to one side a few times.
#include "engine/Component.h"
#include "engine/UISprite.h"

class CageManager;
class StationaryMove;

class DangleToyManager : public engine::Behaviour<DangleToyManager> {
 public:
  engine::Handle<CageManager> cageManager;
  engine::Handle<StationaryMove> stationaryMove;
  engine::Handle<engine::UISprite> dangleSprite, toySprite;
  engine::Handle<engine::GameObject> dangleToyObject, rotCenterObject;
  bool shakeFlag = false;
  float shakeTime = 3;
  float shakeNum = 4;
  float shakeTimer = 0;
  float rotAmplitude = 30;
  bool jumpFlag = false;

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return shakeFlag ? 0 : kNever; }
  static void BindMethods(engine::MethodTable& t);
  void ChangeSprite(int itemNo);
  void ChangeToySprite(int toyNo);
  void Shake(bool jump);
  // A tap on the decoration shakes it.
  void TouchEventDown() { Shake(false); }
  int itemNo() const { return itemNo_; }

 private:
  int itemNo_ = 1;
  int toyNo_ = 1;
};
