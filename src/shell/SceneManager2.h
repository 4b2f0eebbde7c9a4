#pragma once
// The scene loader: every scene change of the game goes through Load. It fades a full-screen
// panel out, has the next scene built once the panel covers the screen, and fades back in.
// One loader lives for the whole run; a later one removes its own component.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/SceneRegistry.h"

class SceneManager2 : public engine::Behaviour<SceneManager2> {
 public:
  enum class Step { Idle, FadeOut, FadeIn };

  static SceneManager2* instance() { return instance_.Get(); }

  engine::Handle<engine::GameObject> loading;
  // The panel whose colour alpha is the fade (any colourable component on it).
  engine::Handle<engine::GameObject> fadeSprite;
  float fadeTime = 0.3f;
  float fadeTimer = 0;
  Step updateFunc = Step::FadeIn;
  std::string nextSceneName;
  std::shared_ptr<engine::AsyncLoad> asyncOperation;
  bool sceneChangeTiming = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  double StepDueIn() const override { return updateFunc == Step::Idle ? kNever : 0; }
  void OnDestroy() override;
  static void BindMethods(engine::MethodTable& table);

  void Load(const std::string& sceneName);
  void UpdateFadeout();
  void UpdateFadein();
  void UpdateDummy() {}
  bool busy() const { return !nextSceneName.empty(); }

 private:
  engine::Task LoadRoutine(std::string sceneName);
  void SetFadeAlpha(float alpha);
  void FinishFadeIn();
  void SetFilter(bool on);
  static inline engine::Handle<SceneManager2> instance_;
  bool registered_ = false;
};
