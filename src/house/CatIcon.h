#pragma once
// One icon of the cat selection grid: the cat drawn in icon mode inside a frame, and its marks
// (in the house, mixing or picked as a parent, not owned, kitten, love at its maximum) with the
// cat's name. A tap puts the cat into the house or takes it out, picks it as a parent in the
// mixing view, or tells how a kind not owned is obtained; a long press on the cat opens its
// profile (through the cat's own touch, CatTouch.cpp).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "house/CatSelection.h"

class CageManager;
class CatManager;
class CatSelectWindow;

class CatIcon : public engine::Behaviour<CatIcon> {
 public:
  engine::Handle<CageManager> cageManager;
  engine::Handle<CatSelectWindow> selectWindow;
  engine::Handle<CatManager> catManager;
  engine::Handle<engine::UISprite> iconSprite, checkSprite, heartSprite, lockSprite, babySprite,
      loveSprite;
  engine::Handle<engine::UILabel> nameLabel;
  // The row's use flag (awaiting the server shown as owned); 0 for a locked kind.
  int useFlag = 0;
  engine::Vector3 defaultHeartScale{1, 1, 1};

  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& t);

  // Shows one grid entry: the cat, its size and name, and the marks of its state.
  void Apply(const house::CatIconEntry& entry);
  void SelectCat();

  const house::CatIconEntry& entry() const { return entry_; }
  bool locked() const { return entry_.locked; }
  int catNo() const { return entry_.catNo; }
  int identityNo() const { return entry_.identityNo; }
  float scale() const { return static_cast<float>(entry_.scaleHundredths) / 100.0f; }
  bool kitten() const { return scale() < 1.0f; }
  bool mixing() const { return useFlag == -3 || useFlag == -4; }
  void SetChecked(bool on);
  void SetHeart(bool on);
  void SetLove(bool on);
  bool heartShown() const;
  void SetName(const std::string& name);

 private:
  void SelectLocked();
  void SelectInMixingView();
  void SelectInNormalView();
  house::CatIconEntry entry_;
};
