#pragma once
// The profile of one owned cat: its picture, name, strokes, eats and love, refreshed once a
// second while open, with the way to its name input; a kitten can also say good-bye: after a
// confirmation it walks from the player's house into another one, the player gets a diamond, the
// row is marked as gone (CatGoodBye) and the house reloads.
#include <optional>

#include "data/DatabaseRecords.h"
#include "engine/Component.h"
#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"

class CageManager;
class CatIcon;
class CatManager;
class MessageWindow;
class NameInputWindow;

class CatStatusWindow : public engine::Behaviour<CatStatusWindow> {
 public:
  engine::Handle<CageManager> cageManager;
  engine::Handle<CatManager> iconSprite;
  engine::Handle<CatIcon> catIcon;
  engine::Handle<MessageWindow> catStatusWindow;
  engine::Handle<NameInputWindow> catNameInputWindow;
  engine::Handle<engine::UILabel> titleLabel, catNameDesLabel, strokeNumDesLabel, eatNumDesLabel,
      catNameLabel, strokeNumLabel, eatNumLabel, noNameLabel, loveDesLabel;
  engine::Handle<engine::UISprite> loveBarSprite;
  engine::Handle<engine::UILabel> loveMaxLabel;
  bool babyFlag = false;
  engine::Handle<engine::UISprite> background;
  engine::Handle<engine::GameObject> sellButton;
  engine::Handle<engine::UILabel> desLabel, numLabel;
  engine::Handle<MessageWindow> checkWindow, goodByeWindow;
  engine::Handle<engine::GameObject> babyMove, babyScale;
  engine::Handle<CatManager> babySprite;
  engine::Handle<engine::UISprite> myHouseSprite, otherHouseSprite;
  engine::Handle<engine::GameObject> heartObject;
  engine::Vector3 babyStartPosMy, babyEndPosMy, babyStartPosOther, babyEndPosOther, heartStartPos,
      heartEndPos;
  std::optional<Tbl_User_Item> catData;
  float updateTimer = 1;
  engine::Vector3 houseScale;  // the bounced house picture's own scale

  static constexpr int SellDiamond = 1;
  static constexpr float UpdateTime = 1.0f;
  static constexpr float heartScaleUp = 1.2f;
  static constexpr float houseScaleTime = 0.35f;
  static constexpr float scaleTime = 0.5f;
  static constexpr float lookTime = 1.5f;
  static constexpr float moveTime = 2.0f;

  void Update() override;
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& t);

  void Open(int catNo, int identityNo, float scale, CatIcon* icon);
  bool IsOpen() const;
  void InitText();
  void UpdateStatus();
  void OpenCatNameInputWindow();
  void OpenCheckWindow();
  void OepnGoodByeWindow();
  void StartGoodByeAnimation();
  void MoveCenterAnimation();
  void MoveLookAnimation();
  void MoveOtherHouseAnimation();
  void ScaleAnimation();
  void HeartAnimation();
  void MyHouseScaleEnd();
  void OtherHouseScaleEnd();
  void EndAnimation();
  // The good-bye popup has closed (the kitten stayed when no reload followed).
  void GoodByeClosed();
  // Records the good-bye and reloads the house; when nothing could be given away, the popup
  // closes and the profile stays.
  void BabySell();
  bool leaving() const { return leaving_; }

 private:
  void MoveBaby(engine::Vector3 to, float time, int ease, const char* then);
  void ScaleBaby(engine::GameObject* scale, float to, engine::EaseType ease, const char* then,
                 engine::Vector3 moveTo);
  // A house picture swells as the kitten leaves or enters it; `then` brings it back.
  void BounceHouse(engine::UISprite* house, const char* then);
  void HouseBack(engine::UISprite* house);
  bool leaving_ = false;
};
