#pragma once
// The result's row of up to three stars: the stars of this play are revealed one a second, and
// the stars earned for the first time are drawn again as a set that flies to the level meter.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UISprite.h"

class StarManager;

class StarBase : public engine::Behaviour<StarBase> {
 public:
  engine::Handle<engine::UISprite> star;
  engine::Handle<StarManager> starManager;
  engine::Handle<engine::GameObject> moveTarget;
  engine::Handle<engine::GameObject> rotateObject, scaleObject;
  engine::Handle<engine::GameObject> onCompleteTarget;
  std::string onComplete;
  engine::Handle<engine::GameObject> bonusParticle, heartParticle;
  bool last = false;
  bool newStar = false;

  void SetParticle();
  void SetNewStartParticle();
  void FinishNewStarTween();
  static void BindMethods(engine::MethodTable& t);
  // The template's settings on a copy.
  void CopyFrom(const StarBase& other);
};

class StarManager : public engine::Behaviour<StarManager> {
 public:
  engine::Handle<StarBase> starBase, newStarBase;
  engine::Handle<engine::UISprite> starFrameBase;
  engine::Handle<engine::GameObject> starFrame;
  std::vector<engine::Handle<StarBase>> starList, newStarList;
  std::vector<engine::Handle<engine::UISprite>> starLFrameist;
  int starTotal = 0, prevStarTotal = 0;
  bool newStarFlag = false;
  float starDiray = 1;
  float starTimer = 0, wakuTimer = 0;
  int starCount = 0;
  engine::Vector3 pos, rot;

  void Update() override { UpdateStar(); }
  // The next star, and the frame after its wait.
  double StepDueIn() const override;
  void InitStar(int starTotal, int prevStarTotal);
  void UpdateStar();
  void SetStarParticle();
  void SetStarWakuTween();
  void StartNewStarTween();
  static void BindMethods(engine::MethodTable& t);

 private:
  // The first star set of the current row (copies of earlier rows stay in the lists).
  size_t rowStart_ = 0;
};
