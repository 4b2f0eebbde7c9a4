/*
 * Counts a number down by draining a sprite's fill, and pops in combo artwork by a scale tween.
 * CountDown restarts whenever it is enabled and tells its receivers by method name at 0. Effect
 * holds its colour component off until the tween calls FinishScale, also by name, so the bound
 * names must stay as they are.
 */
#include "stage/HudEffects.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

void CountDown::ShowNumber() {
  if (auto* s = numberSprite.Get()) s->spriteName = "num_" + std::to_string(numberCurrent);
}

void CountDown::Init() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  numberCurrent = numberStart;
  ShowNumber();
}

void CountDown::End() {
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void CountDown::Update() {
  auto* back = backSprite.Get();
  if (!back) return;
  engine::GameObject* front = frontObject.Get();
  // The fill drains by 1 a second, so one number lasts a second. An active front object pauses it.
  if (countDownFlag && !(front && front->activeInHierarchy()))
    back->fillAmount -= engine().time().deltaTime();
  if (back->fillAmount > 0) return;
  back->fillAmount = 1;
  --numberCurrent;
  ShowNumber();
  if (numberCurrent != 0) return;
  // Works on a copy, so a receiver may change sendObjects without upsetting the loop.
  auto records = sendObjects;
  for (const auto& r : records) {
    if (auto* o = r.sendObject.Get())
      o->SendMessage(r.methodName, engine::MessageArg(r.stringParam));
  }
}

void CountDown::BindMethods(engine::MethodTable& t) {
  t.Bind("Init", &CountDown::Init);
  t.Bind("End", &CountDown::End);
  t.Bind("CountDownStop", &CountDown::CountDownStop);
}

void Effect::TweenEffect(int combo) {
  auto* s = sprite.Get();
  int n = static_cast<int>(effectLevel.size());
  if (!s || n == 0 || combo < effectLevel[0].combo) return;
  int chosen = -1;
  // An entry covers combos from its own value up to the next one's, so the table must rise. With
  // 5, 10 and 20, a combo of 12 takes the second entry; 25 takes it too, as the last entry serves
  // only as a bound.
  for (int i = 0; i + 1 < n; ++i) {
    if (effectLevel[i].combo <= combo && combo < effectLevel[i + 1].combo) {
      chosen = i;
      break;
    }
  }
  if (chosen < 0 && combo >= effectLevel[n - 1].combo) chosen = n - 2;
  if (chosen < 0) return;  // a table of one entry shows nothing
  // The colour component would otherwise work on the sprite while it is still growing.
  if (auto* c = color.Get()) c->setEnabled(false);
  s->spriteName = effectLevel[chosen].spriteName;
  s->setAlpha(1);
  gameObject().transform().localScale = {0.0001f, 0.0001f, 0.0001f};
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.vector = engine::Vector3{1, 1, 1};
  p.isLocal = true;
  p.time = 0.3f;
  p.onComplete.method = "FinishScale";
  engine::Tween::Start(&gameObject(), p);
}

void Effect::FinishScale() {
  if (auto* c = color.Get()) c->setEnabled(true);
}

void Effect::BindMethods(engine::MethodTable& t) {
  t.Bind("TweenEffect", &Effect::TweenEffect);
  t.Bind("FinishScale", &Effect::FinishScale);
}
