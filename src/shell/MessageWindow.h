#pragma once
// The game's one popup: opens and closes with an animation chosen per popup, blocks touches
// under it while it is open and every touch while it closes (its own buttons take taps as it
// grows in), can close itself after a while, shows a Japanese or English title, and runs lists
// of by-name calls when it has opened and when it has closed.
// Opening puts it on top of the engine's window stack: drawn above the windows open before it,
// the only one that takes touches, and the first the back key closes, which it does as the
// player would: with its back button (`backButton`, else a shown button named "Close..."),
// or by closing when it has none; one that closes only by its own steps refuses the key.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UILabel.h"
#include "foundation/CallMethod.h"

class MessageWindow : public engine::Behaviour<MessageWindow> {
 public:
  enum class TweenType {
    None = 0,
    Scale = 1,
    Slide_Right = 2,
    Slide_Up = 3,
    Slide_Left = 4,
    Slide_Down = 5,
    OpenY = 6
  };
  static constexpr float OutScreenX = 480;
  static constexpr float OutScreenY = 800;

  engine::Handle<engine::GameObject> window;
  engine::Handle<engine::UILabel> titleLabel;
  std::string titleJp;
  std::string titleEn;
  engine::Handle<engine::UILabel> textMesh;
  engine::Handle<engine::GameObject> fillter;
  engine::Handle<engine::GameObject> endMyFillter;
  TweenType openTweenType = TweenType::None;
  TweenType closeTweenType = TweenType::None;
  std::vector<engine::Handle<engine::GameObject>> tweenInvisibleObjects;
  std::vector<Zorvan::CallMethod> openFinishMethodList;
  std::vector<Zorvan::CallMethod> closeFinishMethodList;
  float tweenTime = 0.5f;
  engine::Vector3 defaultScale;
  engine::Vector3 defaultPosition;
  bool first = true;
  bool openFlagValue = false;
  engine::Vector3 pos;
  float autoCloseTime = 0;
  float autoCloseTimer = 0;
  // What the back key presses while this popup is on top (none: its close button or Close).
  engine::Handle<engine::GameObject> backButton;
  // What the popup shows with it outside its own object (a title over it, a dim of its own):
  // drawn and touched as part of it, and while any of it shows the popup is shown.
  std::vector<engine::Handle<engine::GameObject>> shownWith;
  // Nothing under it takes a touch while it is shown (a hint that points below it is not modal).
  bool modal = true;
  // It closes only by its own steps (an animation that plays to its end, a name that must be
  // given): the back key does nothing while it is on top.
  bool closesByOwnSteps = false;

  bool openFlag();
  void setOpenFlag(bool value);
  void Open() { setOpenFlag(true); }
  void Close() { setOpenFlag(false); }
  std::string text() const;
  void setText(const std::string& value);
  bool fillterFlag() const;
  void setFillterFlag(bool value);
  bool GetWindowActiveInHierarchy();

  // Puts the popup on top of the window stack (opening does it).
  void OfferToWindowStack();
  // What the back key does while the popup is on top.
  void BackKey();

  void OpenTweenComplete();
  void CloseTweenComplete();

  void Update() override;
  // The timed close; the title follows the language, which changes only on a frame of input.
  double StepDueIn() const override { return autoCloseTimer > 0 ? autoCloseTimer : kNever; }
  static void BindMethods(engine::MethodTable& table);

 private:
  engine::GameObject& Window();
  void StartOpening(engine::GameObject& w);
  void StartClosing(engine::GameObject& w);
  void Animate(engine::GameObject& w, TweenType type, bool opening);
  void SetInvisibleObjects(bool shown);
  static void RunList(const std::vector<Zorvan::CallMethod>& list);
  void SetEndMyFillter(bool on);
  static void SetDisplayFilter(bool on);
};
