#pragma once
// The gear menus. A tap on the gear fans its items out from under it while the gear turns, a
// second tap folds them back; the motion is per frame (`alphaSpeed` of opacity each frame), and
// the open flag alone decides the direction, so a tap halfway reverses from where the items are.
// `GearSetting` is the stage's: sound (music and effects together), the life notification and
// the shop, with pictures that say the switches' state. `GearSetting2` is the screens' with a
// fourth item (settings), a frame that grows with the items and a badge that travels with the
// notification item; its sound item switches the music only. Both menus' items show the
// switches' state.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UISprite.h"

class MessageWindow;

// One item's sprite (its parent object is the holder that moves) and the holder's open place.
struct GearItem {
  engine::Handle<engine::UISprite> sprite;
  engine::Vector3* openPos = nullptr;
};

class GearSetting : public engine::Behaviour<GearSetting> {
 public:
  engine::Handle<engine::UISprite> GearSprite;
  engine::Handle<engine::UISprite> SoundSprite;
  engine::Handle<engine::UISprite> NotificationSprite;
  engine::Handle<engine::UISprite> ShopSprite;
  float alphaSpeed = 0.25f;
  engine::Handle<engine::GameObject> filter;
  engine::Vector3 SoundSpritePos;
  engine::Vector3 NotificationSpritePos;
  engine::Vector3 ShopSpritePos;
  engine::Vector3 GearSpriteRot;
  bool openFlag = false;
  // What the shop item opens, and the call that closes the menu from the back key or a tap on
  // the filter (the stage's toggle, which also resumes the board; this menu's own by default).
  engine::Handle<engine::GameObject> shopTarget, closeTarget;
  std::string shopMethod, closeMethod;
  // The popup the shop item opens, which the back key then closes first.
  std::function<MessageWindow*()> shopPopup;

  void Start() override;
  void Update() override;
  double StepDueIn() const override;  // while the items fade in or out

  // Toggles the menu and answers whether it is now open.
  bool Open();
  // Folds the items back and leaves the filter as it is.
  void Close();
  // Closes the menu the way the scene closes it (see closeTarget).
  void Fold();
  void ToggleMute();
  void ToggleNotification();
  void OpenShop();
  void InitSetting();
  void InitMute();
  void InitNotification();
  // Folds the items: holders at the origin, items clear and switched off (both menus fold so).
  static void SetInitSprite(const std::vector<GearItem>& items);

  static void BindMethods(engine::MethodTable& table);

 private:
  std::vector<GearItem> Items();
  void Toggle() { Open(); }
  bool started_ = false;
};

class GearSetting2 : public engine::Behaviour<GearSetting2> {
 public:
  engine::Handle<engine::UISprite> GearSprite;
  engine::Handle<engine::UISprite> SoundSprite;
  engine::Handle<engine::UISprite> NotificationSprite;
  engine::Handle<engine::UISprite> ShopSprite;
  engine::Handle<engine::UISprite> SettingSprite;
  engine::Handle<engine::UISprite> Frame;
  float alphaSpeed = 0.25f;
  engine::Handle<engine::GameObject> filter;
  engine::Handle<engine::GameObject> newLabel;
  engine::Vector3 SoundSpritePos;
  engine::Vector3 NotificationSpritePos;
  engine::Vector3 ShopSpritePos;
  engine::Vector3 SettingSpritePos;
  engine::Vector3 GearSpriteRot{0, 0, -720};
  engine::Vector2 FrameSize;
  engine::Vector3 NewSpritePos;
  // How much further out the badge stands once the items are out, clear of their frame.
  engine::Vector3 NewSpriteOpenShift;
  bool openFlag = false;
  // What the shop and the settings items open (bound in the scene).
  engine::Handle<engine::GameObject> shopTarget, settingTarget;
  std::string shopMethod, settingMethod;
  std::function<MessageWindow*()> shopPopup, settingPopup;
  // Closes the menu: the back key and a tap on the filter call it.
  void Fold();

  void Start() override;
  void Update() override;
  double StepDueIn() const override;  // while the items fade in or out

  bool Open();
  void Close();
  void ToggleMute();
  void ToggleNotification();
  void OpenShop();
  void OpenSetting();
  void InitSetting();
  // The items say the switches' state, as the stage's do.
  void InitMute() { MuteButtonSpriteUpdate(); }
  void InitNotification() { NotificationSpriteUpdate(); }
  void MuteButtonSpriteUpdate();
  void NotificationSpriteUpdate();

  static void BindMethods(engine::MethodTable& table);

 private:
  std::vector<GearItem> Items();
  void Toggle() { Open(); }
  void Place();
  bool started_ = false;
};
