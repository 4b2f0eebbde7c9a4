/*
 * Swaps the shown object of a scene behind a fade. SceneChange records the target and starts the
 * fade out; LoadManager::Update steps it and calls FinishFadeOut at the end, which swaps the
 * objects and starts the fade in; FinishFadeIn then turns the fader's object off. The fader's mode
 * carries the whole sequence from step to step.
 */
#include "shell/SceneManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/Global.h"
#include "foundation/TouchUtility.h"

void SceneManager::Awake() {
  // Click relays reach whichever switcher is current when they fire (scenes/InstallOwners).
  Global::scene = this;
}

void SceneManager::Start() {
  if (!sceneObject) return;
  for (auto& entry : *sceneObject) {
    if (!entry) continue;
    if (engine::GameObject* o = entry->sceneNode.Get()) {
      // Listed objects wait under the switcher, inactive, until SetScene brings one out.
      o->transform().SetParent(&transform());
      o->SetActive(false);
    }
  }
  // Without a develop block no first scene is opened; a block with isDevelop false opens the one
  // in the scene field.
  if (!develop) return;
  Scene target;
  if (develop->isDevelop) {
    if (develop->scene == Scene::None) develop->scene = Scene::Title;
    target = develop->scene;
  } else {
    if (scene == Scene::None) scene = Scene::Title;
    target = scene;
  }
  SceneChange(target);
}

void SceneManager::SceneChange(Scene target) {
  LoadManager* fader = load.Get();
  if (!fader) return;
  // FinishFadeIn left the fader's object inactive, so it is woken before the next fade.
  fader->gameObject().SetActive(true);
  fader->StartFadeOut();
  // Set while the old object is still on screen. SetScene reads it after the fade out, so a second
  // call during the fade replaces the target.
  scene = target;
}

void SceneManager::FinishFadeOut() {
  SetScene();
  if (LoadManager* fader = load.Get()) fader->StartFadeIn();
}

void SceneManager::FinishFadeIn() {
  if (LoadManager* fader = load.Get()) fader->gameObject().SetActive(false);
}

void SceneManager::SetScene() {
  if (!sceneObject) return;
  for (auto& entry : *sceneObject) {
    if (!entry || entry->scene != scene) continue;
    // A matching entry whose node is gone is passed over for a later one; with no match the shown
    // object stays.
    if (engine::GameObject* o = entry->sceneNode.Get()) {
      ChangeSceneObject(o);
      scene = entry->scene;
      return;
    }
  }
}

void SceneManager::ChangeSceneObject(engine::GameObject* shown) {
  // The old object is parked first, so choosing the one already shown still leaves it active and
  // at full size.
  if (engine::GameObject* old = current.Get()) {
    old->transform().SetParent(&transform());
    old->transform().localScale = {0.0001f, 0.0001f, 0.0001f};
    old->SetActive(false);
  }
  shown->transform().SetParent(nullptr);
  shown->transform().localScale = {1, 1, 1};
  shown->SetActive(true);
  current = shown;
}

LoadManagerFade::LoadManagerFade(engine::UISprite* s, float t, engine::Color from, engine::Color to,
                                 double now)
    : sprite(s), time(t), startColor(from), endColor(to), progressTime(now) {
  if (s) s->color = from;
}

bool LoadManagerFade::Update(double now) {
  double passed = now - progressTime;
  // With a time of 0.5 and 0.125 passed, t is 0.25. A time of zero or less ends the fade at once.
  float t = time > 0 ? static_cast<float>(passed / time) : 1.0f;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  if (engine::UISprite* s = sprite.Get()) {
    s->color = {startColor.r + (endColor.r - startColor.r) * t,
                startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t,
                startColor.a + (endColor.a - startColor.a) * t};
  }
  // Judged by the clock, so a fade whose sprite is gone still ends.
  return passed >= time;
}

void LoadManager::Update() {
  double now = engine().time().realtimeSinceStartup();
  const engine::Color black{0, 0, 0, 1}, clear{0, 0, 0, 0};
  switch (mode) {
    case Mode::FadeInSet:
      if (engine::UISprite* b = background.Get()) b->setEnabled(true);
      fade.emplace(background.Get(), FADE_TIME, black, clear, now);
      mode = Mode::FadeIn;
      break;
    case Mode::FadeIn:
      if (fade && fade->Update(now)) mode = Mode::FinishFadeIn;
      break;
    case Mode::FinishFadeIn:
      if (engine::UISprite* b = background.Get()) b->setEnabled(false);
      mode = Mode::None;
      if (SceneManager* s = scene.Get()) s->FinishFadeIn();
      break;
    case Mode::FadeOutSet:
      if (engine::UISprite* b = background.Get()) b->setEnabled(true);
      fade.emplace(background.Get(), FADE_TIME, clear, black, now);
      mode = Mode::FadeOut;
      break;
    case Mode::FadeOut:
      if (fade && fade->Update(now)) mode = Mode::FinishFadeOut;
      break;
    case Mode::FinishFadeOut:
      // The callback moves the mode on through StartFadeIn; setting a mode after it would cancel
      // that fade.
      if (SceneManager* s = scene.Get()) s->FinishFadeOut();
      break;
    case Mode::None:
      break;
  }
}
