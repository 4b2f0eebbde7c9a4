/*
 * Runs two fold-out menus on shared helpers. The first item's opacity is the progress of the whole
 * fan, 0 folded and 1 open, and the holders' places and the gear's turn are computed from it. A
 * tap only flips `openFlag`, switches the items on and offers the menu to the back key; `Update`
 * then moves the opacity a step per frame towards the flag. `InitSetting` has to record the
 * scene's open places before anything folds the items, so both `Start` and `Open` call it. The
 * switches themselves live in the shell's player settings, and the pictures are redrawn from there
 * after each toggle.
 */
#include "shell/GearSetting.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"
#include "shell/PlayerSwitches.h"

namespace {

using engine::Vector3;

// Null for a missing sprite or one without a parent; callers then skip that item's movement.
engine::GameObject* Holder(engine::UISprite* s) {
  engine::Transform* p = s ? s->transform().parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}

// The items change by equal steps, so the first one speaks for them all. An empty list or a
// missing first sprite counts as folded.
float Opacity(const std::vector<GearItem>& items) {
  engine::UISprite* first = items.empty() ? nullptr : items.front().sprite.Get();
  return first ? first->alpha() : 0;
}

void SetItemActive(const GearItem& item, bool on) {
  if (engine::UISprite* s = item.sprite.Get())
    if (s->gameObject().activeSelf() != on) s->gameObject().SetActive(on);
}

// Takes the holders' places, which the scene gives as the fully open ones.
void TakeOpenPlaces(const std::vector<GearItem>& items) {
  for (const GearItem& item : items)
    if (engine::GameObject* h = Holder(item.sprite.Get()))
      *item.openPos = h->transform().localPosition;
}

// One frame of the fan: towards open or towards folded, by `speed` of opacity; answers the
// first item's opacity after the step.
float Step(const std::vector<GearItem>& items, bool opening, float speed) {
  // Compared before the step: a menu already at rest in the wanted direction writes nothing and
  // returns its opacity as it is.
  float a = Opacity(items);
  if (opening && a < 1) {
    for (const GearItem& item : items)
      if (engine::UISprite* s = item.sprite.Get()) s->setAlpha(s->alpha() + speed);
    // A speed that does not divide 1 evenly overshoots: 0.3 asks for 1.2 on the fourth step.
    // Setting 1 brings the holders exactly to their open places, as these are multiplied by the
    // opacity below.
    if (Opacity(items) >= 1)
      for (const GearItem& item : items)
        if (engine::UISprite* s = item.sprite.Get()) s->setAlpha(1);
  } else if (!opening && a > 0) {
    for (const GearItem& item : items)
      if (engine::UISprite* s = item.sprite.Get()) s->setAlpha(s->alpha() - speed);
    if (Opacity(items) <= 0) GearSetting::SetInitSprite(items);
  } else {
    return a;
  }
  // The place is scaled from the origin by each item's own opacity: an item opening to (0, 80, 0)
  // stands at (0, 20, 0) when its opacity is 0.25.
  for (const GearItem& item : items) {
    engine::UISprite* s = item.sprite.Get();
    if (engine::GameObject* h = Holder(s))
      h->transform().localPosition = *item.openPos * s->alpha();
  }
  return Opacity(items);
}

void Turn(engine::UISprite* gear, const Vector3& full, float amount) {
  if (gear) gear->transform().localEulerAngles = full * amount;
}

void ShowObject(engine::Handle<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get())
    if (g->activeSelf() != on) g->SetActive(on);
}

// An unset target or an empty method name makes the item do nothing.
void Call(engine::Handle<engine::GameObject>& target, const std::string& method) {
  if (engine::GameObject* t = target.Get(); t && !method.empty()) t->SendMessage(method);
}

// Opens what an item stands for; a popup it opened is the back key's first close.
void OpenItem(engine::Handle<engine::GameObject>& target, const std::string& method,
              const std::function<MessageWindow*()>& popup) {
  Call(target, method);
  // `popup` is asked after the message has been sent, so it can name a window that the call
  // brought up.
  if (popup) shell::BackKeyLayers::PushPopup(popup());
}

void SetSprite(engine::Handle<engine::UISprite>& s, const std::string& name) {
  if (engine::UISprite* sprite = s.Get()) sprite->spriteName = name;
}

// The item pictures follow the button language.
std::string ButtonSprite(const std::string& base) {
  // "menu_shop" becomes "menu_shop_jp" for Japanese and stays as it is otherwise.
  return MainManager::GetLanguageIsJapanese(true) ? base + "_jp" : base;
}

// The picture follows the music switch alone, also in the menu whose button toggles music and
// effects together.
void ShowSoundState(engine::Handle<engine::UISprite>& s) {
  SetSprite(s, ButtonSprite(shell::MusicMuted() ? "menu_sound_off" : "menu_sound_on"));
}

void ShowNotificationState(engine::Handle<engine::UISprite>& s) {
  SetSprite(s, ButtonSprite(shell::LifeNotificationOff() ? "menu_life_off" : "menu_life_on"));
}

// While open, the menu is the first thing the back key closes.
template <class Menu>
void OfferToBackKey(Menu& menu) {
  // The callbacks are kept by the back key's layers, so they hold a handle and test it; a menu
  // that is gone counts as closed.
  engine::Handle<Menu> h(&menu);
  // Its filter and its gear are the menu's too: a tap on either closes it.
  engine::GameObject* gear = menu.GearSprite ? &menu.GearSprite.Get()->gameObject() : nullptr;
  shell::BackKeyLayers::Push({.owner = &menu.gameObject(),
                              .isOpen = [h] { return h && h.Get()->openFlag; },
                              .close =
                                  [h] {
                                    if (h) h.Get()->Fold();
                                  },
                              .parts = {menu.filter, gear}});
}

}  // namespace

// ---------------------------------------------------------------- GearSetting

void GearSetting::BindMethods(engine::MethodTable& t) {
  // The message "Open" goes to `Toggle`, which calls `Open` and drops its answer, so sending it a
  // second time folds the menu.
  t.Bind("Open", &GearSetting::Toggle);
  t.Bind("Close", &GearSetting::Close);
  t.Bind("Fold", &GearSetting::Fold);
  t.Bind("ToggleMute", &GearSetting::ToggleMute);
  t.Bind("ToggleNotification", &GearSetting::ToggleNotification);
  t.Bind("OpenShop", &GearSetting::OpenShop);
  t.Bind("InitMute", &GearSetting::InitMute);
  t.Bind("InitNotification", &GearSetting::InitNotification);
}

std::vector<GearItem> GearSetting::Items() {
  return {{SoundSprite, &SoundSpritePos},
          {ShopSprite, &ShopSpritePos},
          {NotificationSprite, &NotificationSpritePos}};
}

// Folded: every holder at the origin, every item clear and switched off.
void GearSetting::SetInitSprite(const std::vector<GearItem>& items) {
  for (const GearItem& item : items) {
    if (engine::GameObject* h = Holder(item.sprite.Get())) h->transform().localPosition = Vector3{};
    if (engine::UISprite* s = item.sprite.Get()) s->setAlpha(0);
    SetItemActive(item, false);
  }
}

void GearSetting::Start() {
  InitSetting();
  InitMute();
  InitNotification();
}

// Runs once. A second pass would find the holders at the origin and record that as their open
// place, and a `Start` that comes after an early tap would clear `openFlag` on an open menu.
void GearSetting::InitSetting() {
  if (started_) return;
  started_ = true;
  openFlag = false;
  TakeOpenPlaces(Items());
  // The angle set in the scene is taken as the full turn; the gear stands at zero while folded and
  // reaches this angle when open.
  if (engine::UISprite* g = GearSprite.Get()) GearSpriteRot = g->transform().localEulerAngles;
  // The scene gives the shop item a picture in one language; it speaks the player's.
  SetSprite(ShopSprite, ButtonSprite("menu_shop"));
  SetInitSprite(Items());
}

void GearSetting::Update() {
  float a = Step(Items(), openFlag, alphaSpeed);
  if (SoundSprite.Get()) Turn(GearSprite.Get(), GearSpriteRot, a);
}

// 0 asks for a step now, `kNever` lets the menu rest. The cast is needed because `Items` is not
// const: it hands out pointers to the place fields, which are only read here.
double GearSetting::StepDueIn() const {
  float a = Opacity(const_cast<GearSetting*>(this)->Items());
  return (openFlag && a < 1) || (!openFlag && a > 0) ? 0 : kNever;
}

bool GearSetting::Open() {
  InitSetting();  // a tap before the first frame still finds the open places taken
  openFlag = !openFlag;
  if (openFlag) {
    for (const GearItem& item : Items()) SetItemActive(item, true);
    OfferToBackKey(*this);
  }
  ShowObject(filter, openFlag);
  return openFlag;
}

// Only the flag changes here; the following `Update` calls fade the items and switch them off at
// the end.
void GearSetting::Close() {
  openFlag = false;
}

// `Open` is a toggle, so the early return matters: called on a folded menu it would open it. Going
// through `Open` also hides the filter, which `Close` does not.
void GearSetting::Fold() {
  if (!openFlag) return;
  if (closeTarget.Get() && !closeMethod.empty()) {
    Call(closeTarget, closeMethod);
  } else {
    Open();
  }
}

void GearSetting::ToggleMute() {
  shell::ToggleMusicAndEffects();
  InitMute();
}

void GearSetting::ToggleNotification() {
  shell::ToggleLifeNotification();
  InitNotification();
}

// The menu is not folded here, unlike in `GearSetting2`; a popup is pushed above it for the back
// key.
void GearSetting::OpenShop() {
  OpenItem(shopTarget, shopMethod, shopPopup);
}

void GearSetting::InitMute() {
  ShowSoundState(SoundSprite);
}

void GearSetting::InitNotification() {
  ShowNotificationState(NotificationSprite);
}

// ---------------------------------------------------------------- GearSetting2

void GearSetting2::BindMethods(engine::MethodTable& t) {
  t.Bind("Open", &GearSetting2::Toggle);
  t.Bind("Close", &GearSetting2::Close);
  t.Bind("Fold", &GearSetting2::Fold);
  t.Bind("ToggleMute", &GearSetting2::ToggleMute);
  t.Bind("ToggleNotification", &GearSetting2::ToggleNotification);
  t.Bind("OpenShop", &GearSetting2::OpenShop);
  t.Bind("OpenSetting", &GearSetting2::OpenSetting);
  t.Bind("InitMute", &GearSetting2::InitMute);
  t.Bind("InitNotification", &GearSetting2::InitNotification);
  t.Bind("MuteButtonSpriteUpdate", &GearSetting2::MuteButtonSpriteUpdate);
  t.Bind("NotificationSpriteUpdate", &GearSetting2::NotificationSpriteUpdate);
}

std::vector<GearItem> GearSetting2::Items() {
  return {{SoundSprite, &SoundSpritePos},
          {ShopSprite, &ShopSpritePos},
          {NotificationSprite, &NotificationSpritePos},
          {SettingSprite, &SettingSpritePos}};
}

void GearSetting2::Start() {
  InitSetting();
  InitMute();
  InitNotification();
}

// The order counts: open places, badge place and frame size are read from the scene first, since
// the folding and `Place` below overwrite them. With the opacity at 0, `Place` leaves the gear
// unturned and the frame with no height.
void GearSetting2::InitSetting() {
  if (started_) return;
  started_ = true;
  openFlag = false;
  TakeOpenPlaces(Items());
  // Two full turns, whatever angle the scene gives the gear; at opacity 0.25 it has turned by -180
  // degrees.
  GearSpriteRot = {0, 0, -720};
  if (engine::GameObject* n = newLabel.Get()) NewSpritePos = n->transform().localPosition;
  if (engine::UISprite* f = Frame.Get())
    FrameSize = {static_cast<float>(f->width), static_cast<float>(f->height)};
  GearSetting::SetInitSprite(Items());
  if (engine::UISprite* f = Frame.Get()) f->gameObject().SetActive(false);
  SetSprite(ShopSprite, ButtonSprite("menu_shop"));
  SetSprite(SettingSprite, ButtonSprite("menu_setting"));
  Place();
}

// One more step is also due while a closed menu's frame is still on, as after two taps before the
// first step: the opacity is 0 already, but `Update` has yet to hide the frame.
double GearSetting2::StepDueIn() const {
  float a = Opacity(const_cast<GearSetting2*>(this)->Items());
  if ((openFlag && a < 1) || (!openFlag && a > 0)) return 0;
  engine::UISprite* f = Frame.Get();
  return !openFlag && f && f->gameObject().activeSelf() ? 0 : kNever;
}

void GearSetting2::Update() {
  // Taken before `Step`, because the step that reaches 0 or 1 ends the motion; asked afterwards,
  // that last frame would skip `Place` and leave gear, badge and frame short of their end.
  bool moving = (openFlag && Opacity(Items()) < 1) || (!openFlag && Opacity(Items()) > 0);
  Step(Items(), openFlag, alphaSpeed);
  if (moving) Place();
  if (!openFlag && Opacity(Items()) <= 0)
    if (engine::UISprite* f = Frame.Get(); f && f->gameObject().activeSelf())
      f->gameObject().SetActive(false);
}

// The gear's turn, the badge beside the notification item and the frame's height follow the
// items' opacity.
void GearSetting2::Place() {
  Turn(GearSprite.Get(), GearSpriteRot, Opacity(Items()));
  engine::UISprite* note = NotificationSprite.Get();
  float noteAlpha = note ? note->alpha() : 0;
  // `NewSpritePos` is the folded place and the rest is the way outwards: at opacity 0.5 the badge
  // has gone half of the item's open place plus the shift.
  if (engine::GameObject* n = newLabel.Get())
    n->transform().localPosition =
        (NotificationSpritePos + NewSpriteOpenShift) * noteAlpha + NewSpritePos;
  engine::UISprite* setting = SettingSprite.Get();
  // The width stays and the height follows the settings item: a frame 301 high at opacity 0.25
  // gets 75, the fraction cut off.
  if (engine::UISprite* f = Frame.Get())
    f->SetDimensions(static_cast<int>(FrameSize.x),
                     static_cast<int>(std::trunc((setting ? setting->alpha() : 0) * FrameSize.y)));
}

bool GearSetting2::Open() {
  InitSetting();
  openFlag = !openFlag;
  if (openFlag) {
    for (const GearItem& item : Items()) SetItemActive(item, true);
    // The frame has to be on before the first step, as its height grows along with the items;
    // `Update` hides it again after the fold.
    if (engine::UISprite* f = Frame.Get()) f->gameObject().SetActive(true);
    OfferToBackKey(*this);
  }
  ShowObject(filter, openFlag);
  return openFlag;
}

void GearSetting2::Close() {
  openFlag = false;
}

void GearSetting2::Fold() {
  if (openFlag) Open();
}

void GearSetting2::ToggleMute() {
  shell::ToggleMusic();
  MuteButtonSpriteUpdate();
}

void GearSetting2::ToggleNotification() {
  shell::ToggleLifeNotification();
  NotificationSpriteUpdate();
}

void GearSetting2::MuteButtonSpriteUpdate() {
  ShowSoundState(SoundSprite);
}

void GearSetting2::NotificationSpriteUpdate() {
  ShowNotificationState(NotificationSprite);
}

// Folds first, so that the menu is already closing and its filter hidden when the shop is called.
void GearSetting2::OpenShop() {
  Fold();
  OpenItem(shopTarget, shopMethod, shopPopup);
}

void GearSetting2::OpenSetting() {
  Fold();
  OpenItem(settingTarget, settingMethod, settingPopup);
}
