/*
 * A two-part switcher: SceneManager knows which object belongs to which scene value, and
 * LoadManager runs the fades as a small state machine. LoadManagerFade holds one fade and works
 * out its colour for a given moment. The managers reach each other through handles.
 */
#pragma once
// The older in-scene switcher: shows one of several objects of the same scene at a time behind
// a half-second black fade of real time.
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/UISprite.h"

class LoadManager;

struct SceneManagerTypes {
  enum class Scene { None = 0, Main = 1, Title = 2, Game = 3, Ranking = 4 };
  struct Develop {
    bool isDevelop = false;
    Scene scene = Scene::None;
  };
  struct SceneObject {
    Scene scene = Scene::None;
    engine::Handle<engine::GameObject> sceneNode;
    // Null when s is another scene, and also when the node itself is gone.
    engine::GameObject* IsChange(Scene s) const { return s == scene ? sceneNode.Get() : nullptr; }
  };
};

class SceneManager : public engine::Behaviour<SceneManager> {
 public:
  using Scene = SceneManagerTypes::Scene;
  using Develop = SceneManagerTypes::Develop;
  using SceneObject = SceneManagerTypes::SceneObject;
  static constexpr Scene INIT_SCENE = Scene::Title;

  std::optional<Develop> develop;
  // An empty entry is skipped, and with no list at all Start and SetScene do nothing.
  std::optional<std::vector<std::optional<SceneObject>>> sceneObject;
  Scene scene = Scene::None;
  engine::Handle<LoadManager> load;
  engine::Handle<engine::GameObject> current;

  void Awake() override;
  void Start() override;
  void SceneChange(Scene target);
  void FinishFadeOut();
  void FinishFadeIn();
  void SetScene();
  void ChangeSceneObject(engine::GameObject* shown);
};

struct LoadManagerFade {
  engine::Handle<engine::UISprite> sprite;
  float time = 0;
  engine::Color startColor, endColor;
  float startTime = 0;
  // The moment the fade began, not how far it has come; Update subtracts it from now.
  double progressTime = 0;
  LoadManagerFade(engine::UISprite* s, float t, engine::Color from, engine::Color to, double now);
  // Applies the colour of `now`; true once the fade time has passed.
  bool Update(double now);
};

class LoadManager : public engine::Behaviour<LoadManager> {
 public:
  // A Set mode lasts one step and builds the fade; a Finish mode reports to the SceneManager.
  enum class Mode { None = 0, FadeInSet, FadeIn, FinishFadeIn, FadeOutSet, FadeOut, FinishFadeOut };
  using Fade = LoadManagerFade;
  static constexpr float FADE_TIME = 0.5f;
  // This start value does nothing while fade is empty, so the fader waits for StartFadeIn or
  // StartFadeOut.
  Mode mode = Mode::FadeIn;
  engine::Handle<engine::UISprite> background;
  engine::Handle<SceneManager> scene;
  std::optional<Fade> fade;

  void StartFadeOut() { mode = Mode::FadeOutSet; }
  void StartFadeIn() { mode = Mode::FadeInSet; }
  void Update() override;
};
