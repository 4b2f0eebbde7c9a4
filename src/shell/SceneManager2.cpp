/*
 * Changes scenes with a fade stepped by Update and a coroutine that does the loading. Load starts
 * both; the fade raises sceneChangeTiming when the panel is opaque, and LoadRoutine waits for that
 * flag, loads the scene and sets the step to FadeIn. A non-empty nextSceneName marks the loader as
 * busy, and requests made meanwhile are dropped.
 */
#include "shell/SceneManager2.h"

#include "engine/Colorable.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "shell/MainManager.h"

void SceneManager2::BindMethods(engine::MethodTable& t) {
  t.Bind("Load", &SceneManager2::Load);
}

void SceneManager2::Awake() {
  // The extra loader leaves with registered_ still false, so its Start and OnDestroy do not touch
  // the shared instance.
  if (instance_) {
    engine().Destroy(this);
    return;
  }
  instance_ = this;
  registered_ = true;
  engine().KeepAcrossLoads(&gameObject());
  updateFunc = Step::FadeIn;
  fadeTimer = fadeTime;
}

void SceneManager2::Start() {
  if (!registered_) return;
  // The builder sets the fade time after creation; the first scene fades in from covered.
  if (updateFunc == Step::FadeIn && nextSceneName.empty()) fadeTimer = fadeTime;
  if (!fadeSprite) Debug::LogError("SceneManager2: the fade panel is not set");
}

void SceneManager2::OnDestroy() {
  if (registered_ && instance_.Get() == this) instance_.Reset();
}

void SceneManager2::Update() {
  switch (updateFunc) {
    case Step::FadeOut:
      UpdateFadeout();
      break;
    case Step::FadeIn:
      UpdateFadein();
      break;
    case Step::Idle:
      UpdateDummy();
      break;
  }
}

void SceneManager2::Load(const std::string& sceneName) {
  if (!nextSceneName.empty()) return;
  engine().time().setTimeScale(1);
  nextSceneName = sceneName;
  updateFunc = Step::FadeOut;
  // With no fade time the flag is raised here, before LoadRoutine first looks at it.
  if (fadeTime <= 0) {
    fadeTimer = 0;
    SetFadeAlpha(1);
    updateFunc = Step::Idle;
    sceneChangeTiming = true;
  }
  if (engine::GameObject* l = loading.Get()) l->SetActive(true);
  SetFilter(true);
  StartTask(LoadRoutine(sceneName));
}

void SceneManager2::UpdateFadeout() {
  // The timer climbs to fadeTime here and falls back in UpdateFadein, so alpha is 0.4 at 0.12 of
  // 0.3 seconds. A load asked for during a fade in goes on from the alpha reached.
  fadeTimer += engine().time().deltaTime();
  if (fadeTimer >= fadeTime) {
    fadeTimer = fadeTime;
    SetFadeAlpha(1);
    updateFunc = Step::Idle;
    sceneChangeTiming = true;
    return;
  }
  SetFadeAlpha(fadeTimer / fadeTime);
}

void SceneManager2::UpdateFadein() {
  fadeTimer -= engine().time().deltaTime();
  // The second test also keeps a zero fadeTime out of the division below.
  if (fadeTimer <= 0 || fadeTime <= 0) {
    FinishFadeIn();
    return;
  }
  SetFadeAlpha(fadeTimer / fadeTime);
}

void SceneManager2::FinishFadeIn() {
  fadeTimer = 0;
  SetFadeAlpha(0);
  updateFunc = Step::Idle;
  if (engine::GameObject* l = loading.Get()) l->SetActive(false);
  SetFilter(false);
}

// The name is taken by value because the coroutine outlives the call to Load.
engine::Task SceneManager2::LoadRoutine(std::string sceneName) {
  if (!engine::SceneRegistry::Find(sceneName)) {
    // An unknown scene leaves the current one on screen and the loader ready for the next load.
    Debug::LogError("SceneManager2: there is no scene '" + sceneName + "'");
    nextSceneName.clear();
    // Load may already have raised the flag; left up, it would let the next load begin before the
    // panel covers the screen.
    sceneChangeTiming = false;
    updateFunc = Step::FadeIn;
    co_return;
  }
  while (!sceneChangeTiming) co_await engine::NextFrame();
  sceneChangeTiming = false;
  asyncOperation = engine().LoadSceneAsync(sceneName);
  while (!asyncOperation->isDone) co_await engine::NextFrame();
  if (asyncOperation->failed) Debug::LogError("SceneManager2: '" + sceneName + "' did not load");
  // Done after a failed load too, so the loader takes requests again.
  nextSceneName.clear();
  updateFunc = Step::FadeIn;
}

void SceneManager2::SetFadeAlpha(float alpha) {
  engine::GameObject* panel = fadeSprite.Get();
  if (!panel) return;
  if (auto* c = panel->GetComponent<engine::Colorable>()) {
    engine::Color color = c->GetColor();
    color.a = alpha;
    c->SetColor(color);
  }
  // A clear panel must not take the touches meant for the scene.
  if (panel != &gameObject()) panel->SetActive(alpha > 0);
}

void SceneManager2::SetFilter(bool on) {
  if (MainManager* m = MainManager::instance()) m->SetDisplayFillter(on);
}
