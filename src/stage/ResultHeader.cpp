/*
 * Shows lives, refill time and diamonds from the save data and plays the flight of a heart.
 * Heart::Start copies the template sprites into five hearts, Update shows as many as there are
 * lives, and PlayAnimation sends a copy of one towards the fall target. When that move ends,
 * PlayParticle spins and shrinks the copy and has the caller's method called. moveHeart,
 * targetObject and targetFunc carry the state between these steps, so PlayAnimation has to come
 * first. NoLifeWindow keeps its flag in the preferences and gives way to the life shop.
 */
#include "stage/ResultHeader.h"

#include <algorithm>
#include <cstdio>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "shopcore/DiamondShop.h"
#include "stage/MapNeeds.h"
#include "stage/MapWindow.h"
#include "stage/StageServices.h"
#include "stage/StageUi.h"

// Free lives win over the count, and five or more lives read FULL. Otherwise the seconds are cut
// to a whole number and kept from going below zero, so 125.9 gives "02:05".
std::string LifeTimerText(int chancePoint, float addChanceTimer, bool free) {
  if (free) return "FREE";
  if (chancePoint > 4) return "FULL";
  int t = static_cast<int>(addChanceTimer);
  if (t < 0) t = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t / 60, t % 60);
  return buf;
}

void ResultHeader::UpdateLife() {
  SaveData* s = SaveData::instance;
  if (!s) return;
  if (auto* l = hartLabel.Get()) l->setText(std::to_string(s->data.chancePoint));
  if (auto* l = label.Get()) {
    l->color = engine::Color::White();
    l->setText(LifeTimerText(s->data.chancePoint, s->data.addChanceTimer, false));
  }
}

void ResultHeader::UpdateDiamond() {
  SaveData* s = SaveData::instance;
  if (s && diamondNum) diamondNum.Get()->setText(std::to_string(s->data.diamondPoint));
}

void Heart::Start() {
  auto* base = heartBase.Get();
  auto* frame = heartFrame.Get();
  if (!base) return;
  int lives = SaveData::instance ? SaveData::instance->data.chancePoint : 0;
  auto copy = [&](engine::UISprite* from, const std::string& name) {
    engine::GameObject& src = from->gameObject();
    engine::GameObject* o = engine().CreateObject(name, src.transform().parent());
    o->layer = src.layer;
    o->transform().localPosition = src.transform().localPosition;
    o->transform().localScale = src.transform().localScale;
    o->transform().localEulerAngles = src.transform().localEulerAngles;
    auto* s = o->AddComponent<engine::UISprite>();
    s->spriteName = from->spriteName;
    s->SetDimensions(from->width, from->height);
    s->depth = from->depth;
    return s;
  };
  // heartList takes the hearts in order and not the frames, so index i stands for life i + 1;
  // Update and PlayAnimation both rely on this.
  for (int i = 0; i < 5; ++i) {
    auto* h = copy(base, "heart_" + std::to_string(i + 1));
    h->gameObject().SetActive(i < lives);
    heartList.push_back(h);
    if (frame) copy(frame, "heart_frame_" + std::to_string(i + 1));
  }
  // The templates are hidden once the copies are made. They are not in heartList, so Update does
  // not show them again.
  base->gameObject().SetActive(false);
  if (frame) frame->gameObject().SetActive(false);
}

void Heart::Update() {
  int lives = SaveData::instance ? SaveData::instance->data.chancePoint : 0;
  for (size_t i = 0; i < heartList.size(); ++i) {
    // While lives are free the first heart stays lit even at a count of zero.
    if (auto* h = heartList[i].Get())
      h->gameObject().SetActive(static_cast<int>(i) < lives || (free && i == 0));
  }
  UpdateLife(timerLabel);
}

void Heart::UpdateLife(const engine::Handle<engine::UILabel>& label) {
  SaveData* s = SaveData::instance;
  auto* l = label.Get();
  if (!HartLabel || !l || !s) return;
  HartLabel.Get()->setText(std::to_string(s->data.chancePoint));
  l->color = engine::Color::White();
  l->setText(LifeTimerText(s->data.chancePoint, s->data.addChanceTimer, free));
}

void Heart::PlayAnimation(engine::GameObject* target, const std::string& func,
                          engine::GameObject* fall, bool freeLives) {
  targetObject = target;
  targetFunc = func;
  fallTarget = fall;
  if (auto* f = animeFilter.Get()) f->SetActive(true);
  int lives = SaveData::instance ? SaveData::instance->data.chancePoint : 0;
  // The last lit heart is the one that flies: 3 lives give index 2, "heart_3". Zero lives still
  // pick the first heart, and more than five pick the fifth.
  int index = std::clamp(lives - 1, 0, 4);
  if (index >= static_cast<int>(heartList.size()) || !heartList[index]) return;
  engine::UISprite* from = heartList[index].Get();
  engine::GameObject& src = from->gameObject();
  engine::GameObject* layer = flightLayer.Get();
  engine::Transform* parent = layer ? &layer->transform() : src.transform().parent();
  engine::GameObject* o =
      engine().CreateObject("heart_" + std::to_string(index + 1) + "_copy", parent);
  o->layer = src.layer;
  // It starts where the heart is and as large as it looks, whatever it now hangs under.
  o->transform().setPosition(src.transform().position());
  // A local scale is multiplied by the parent's, so the visible scale is divided by it: a heart
  // seen at 0.5 under a parent of 2 gets 0.25. A parent scale of zero skips the division.
  engine::Vector3 look = src.transform().lossyScale();
  engine::Vector3 under = parent ? parent->lossyScale() : engine::Vector3::One();
  auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
  o->transform().localScale = {ratio(look.x, under.x), ratio(look.y, under.y),
                               ratio(look.z, under.z)};
  auto* s = o->AddComponent<engine::UISprite>();
  s->spriteName = freeLives ? "life_0" : from->spriteName;
  s->SetDimensions(from->width, from->height);
  s->depth = moveHeartDepth;
  // Alpha hides the original because Update rewrites its active flag from the number of lives and
  // could switch it on again. With free lives no heart is used up and it stays visible.
  if (!freeLives) from->setAlpha(0);
  moveHeart = s;
  // The trail travels with the flying heart.
  if (engine::GameObject* trail = heartLoopParticle.Get()) {
    // The local position is measured from the parent, so it is set after the trail hangs under the
    // heart.
    trail->transform().SetParent(&o->transform());
    trail->transform().localPosition = {0, 0, -500};
    stageui::PlayParticle(heartLoopParticle);
  }
  engine::TweenParams move;
  move.kind = engine::TweenKind::Move;
  if (fall) {
    engine::Vector3 w = fall->transform().position();
    move.x = w.x;
    move.y = w.y;
  }
  move.time = 1.25f;
  move.ease = engine::EaseType::easeInOutCubic;
  // The method is given by name, so the string has to match the one bound in BindMethods.
  move.onComplete = {"PlayParticle", &gameObject(), {}};
  engine::Tween::Start(o, move);
  engine::TweenParams grow;
  grow.kind = engine::TweenKind::Scale;
  // The target is twice the copy's own scale, 0.25 growing to 0.5, over the same 1.25 seconds as
  // the move, so the heart is largest as it arrives.
  grow.vector = o->transform().localScale * 2.0f;
  grow.isLocal = true;
  grow.time = 1.25f;
  grow.ease = engine::EaseType::easeInCubic;
  engine::Tween::Start(o, grow);
}

void Heart::PlayParticle() {
  auto* s = moveHeart.Get();
  if (!s) return;
  StartParticle(&s->gameObject());
  StageNeeds::Get().playSound(stage::SoundType::HeatSound);
  engine::TweenParams spin;
  spin.kind = engine::TweenKind::Rotate;
  spin.z = 720.0f;
  spin.isLocal = true;
  spin.time = 0.3f;
  // The caller's method hangs on the spin of 0.3 seconds, not on the shrink of 1.5, so the caller
  // goes on while the heart is still shrinking.
  if (targetObject && !targetFunc.empty()) spin.onComplete = {targetFunc, targetObject, {}};
  engine::Tween::Start(&s->gameObject(), spin);
  engine::TweenParams shrink;
  shrink.kind = engine::TweenKind::Scale;
  shrink.vector = engine::Vector3{0, 0, 0};
  shrink.isLocal = true;
  shrink.time = 1.5f;
  engine::Tween::Start(&s->gameObject(), shrink);
}

void Heart::StartParticle(engine::GameObject* target) {
  engine::GameObject* p = heartParticle.Get();
  if (!p || !target) return;
  engine::Transform& t = p->transform();
  // The particle becomes a sibling of the target, so the target's local position is valid for it
  // too, and the target's spin and shrink do not affect it.
  t.SetParent(target->transform().parent());
  engine::Vector3 at = target->transform().localPosition;
  t.localPosition = {at.x, at.y, -500};
  stageui::PlayParticle(heartParticle);
}

void Heart::BindMethods(engine::MethodTable& t) {
  t.Bind("Free", &Heart::Free);
  t.Bind("PlayParticle", &Heart::PlayParticle);
}

// Without a running engine the flag reads as false, and SetNoLifeFlag does nothing.
bool NoLifeWindow::NoLifeFlag() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e && e->preferences().GetInt(NoLifeFlagKey, 0) == 1;
}

void NoLifeWindow::SetNoLifeFlag(bool value) {
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    e->preferences().SetInt(NoLifeFlagKey, value ? 1 : 0);
}

void NoLifeWindow::Start() {
  // With the flag set, both entries below keep the active state they already have.
  if (NoLifeFlag()) return;
  if (auto* t = tapJoyObject.Get()) t->SetActive(DiamondShop::TapjoyAndCARewardList[0].show);
  // The promotion entry opens the promotion page: with no page to open it stays hidden rather
  // than stand there doing nothing.
  if (auto* a = appButton.Get()) a->SetActive(StageNeeds::Get().hasAppPromotion());
}

void NoLifeWindow::FinishAdIcon() {
  if (auto* a = adIcon.Get()) a->SetActive(false);
}
void NoLifeWindow::InitAdIcon() {
  if (auto* a = adIcon.Get()) a->SetActive(true);
}

// The popup closes only when the shop reports that it opened; on false it stays up, so the player
// is not left without a window. The ad icon is hidden in both cases.
void NoLifeWindow::Life() {
  FinishAdIcon();
  if (!MapNeeds::Get().openLifeShop()) return;
  mapwindow::Close(noLifeWindow.Get());
}

void NoLifeWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("Life", &NoLifeWindow::Life);
  t.Bind("FinishAdIcon", &NoLifeWindow::FinishAdIcon);
  t.Bind("InitAdIcon", &NoLifeWindow::InitAdIcon);
}
