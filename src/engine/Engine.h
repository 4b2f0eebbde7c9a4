#pragma once
// The frame loop and the owner of every scene object.
//
// Frame order (one thread, fixed):
//   Input -> FixedStep (physics) -> Update -> Tasks -> Tweens -> LateUpdate ->
//   Messages (plug-in answers, posted messages) -> EndOfFrame tasks -> Destroy (and scene loads)
//   -> Render
// Subsystems outside the core (tweens, physics, the plug-in bridge, renderers) join through
// phase hooks; the core phases run the components' own steps.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SceneRegistry.h"
#include "engine/TaskScheduler.h"
#include "engine/Time.h"

namespace engine {

enum class FramePhase {
  Input,
  FixedStep,
  Update,
  Tasks,
  Tweens,
  LateUpdate,
  Messages,
  EndOfFrame,
  Destroy,
  Render
};

struct EngineOptions {
  float fixedFrameTime = 1.0f / 60.0f;  // used whenever Frame() is called without a measured time
  uint64_t seed = 1;
  int screenWidth = 540;
  int screenHeight = 960;
};

struct Screen {
  int width = 540;
  int height = 960;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game (the most recently created one that is still alive).
  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- objects
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Takes effect at the end of the frame, children included.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Keeps a root object (and its children) through single scene loads.
  void KeepAcrossLoads(GameObject* object);

  // Active objects only. "a/b/c" walks from a root object down by names.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindIncludingInactive(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Every component of type T, inactive and disabled ones included, in object order. Remembered
  // until an object or a component is added or removed, so a per-frame lookup costs nothing.
  template <class T>
  const std::vector<T*>& AllComponentsOfType() const;
  // Changes whenever an object or a component is added or removed.
  uint64_t contentsVersion() const { return objectsVersion_ + componentsVersion_; }

  // ---- frames
  // One frame; a negative time uses the fixed frame time.
  void Frame(float realSeconds = -1);
  // The first frame after the window slept (nothing was due, nothing moved): the whole sleep is
  // its step, up to kMaxSleepStep, so whatever counts frame time keeps the real time.
  void FrameAfterSleep(float realSeconds);
  static constexpr float kMaxSleepStep = 24 * 3600;
  void RunFrames(int count);
  using HookId = uint64_t;
  HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
  void RemovePhaseHook(HookId id);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  TaskScheduler& tasks() { return tasks_; }
  Screen& screen() { return screen_; }
  const EngineOptions& options() const { return options_; }
  void SetInputSource(InputSource* source) { inputSource_ = source; }

  // One instance of a subsystem per engine (tweens, physics, audio), made on first use from
  // T(Engine&) and freed after every object is gone, so OnDestroy may still reach it.
  template <class T>
  T& Service();

  // ---- idling
  // Seconds until a frame has work to do: 0 while something is due now (a start, a posted
  // message, a load or destroy, a task that waits for a frame or a condition, a held touch, a
  // wake source that says so, or an active component with steps of its own that does not say
  // otherwise, Component::StepDueIn), the earliest timer or step otherwise, infinity when only
  // input or a reply can change anything. The window sleeps that long; fixed-step runs never ask.
  double SecondsUntilDue() const;
  // The active components that keep the loop from sleeping for `seconds` (what a still screen
  // still runs for), for tests and for finding what keeps a screen awake.
  std::vector<const Component*> DueWithin(double seconds) const;
  // A subsystem's own answer to the same question (tweens running, a picture still changing).
  HookId AddWakeSource(std::function<double()> secondsUntilDue);
  void RemoveWakeSource(HookId id);

  // ---- storage
  Preferences& preferences() { return preferences_; }
  void SetPreferencesFile(const std::filesystem::path& file);

  // ---- messages
  // Delivered in the Messages phase of the next frame to the first active object of that name.
  void PostMessage(std::string objectName, std::string method, MessageArg arg = {});
  // Runs in the Messages phase of the next frame.
  void Defer(std::function<void()> call);

  // ---- scenes
  // Loads happen in the Destroy phase of this frame. Unknown names log and answer false.
  bool LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(const std::string& name,
                                            LoadMode mode = LoadMode::Single);
  bool UnloadScene(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  std::vector<std::string> loadedScenes() const;
  bool IsSceneLoaded(const std::string& name) const;
  HookId AddSceneLoadedHook(std::function<void(const std::string&)> hook);
  void RemoveSceneLoadedHook(HookId id);
  // Builds a scene at once (start-up, tests); LoadScene is the in-game way.
  bool LoadSceneNow(const std::string& name, LoadMode mode = LoadMode::Single);

  // ---- application
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void Quit();  // OnApplicationQuit to everyone; the loop stops after this frame
  bool quitRequested() const { return quitRequested_; }
  bool paused() const { return paused_; }

 private:
  friend class GameObject;
  friend class Component;
  struct Hook {
    HookId id;
    FramePhase phase;
    std::function<void()> call;
  };
  struct PendingLoad {
    std::string name;
    LoadMode mode;
    std::shared_ptr<AsyncLoad> async;
  };
  struct Posted {
    uint64_t frame;
    std::string object, method;
    MessageArg arg;
    std::function<void()> call;
  };

  void RunHooks(FramePhase phase);
  void RunStarts();
  // Set whenever a component may have become ready to start (added, enabled, activated); the
  // start pass skips the walk over every object while nothing can have changed.
  bool startsPending_ = true;
  // Indices of the objects active in the hierarchy with a component that has a step, kept while
  // no activation, parent, object or component changes: the step passes then visit only those
  // instead of every object.
  std::vector<size_t> activeIndices_;
  uint64_t activeIndicesGeneration_ = 0;
  uint64_t objectsVersion_ = 1, activeIndicesVersion_ = 0, componentsVersion_ = 0;
  uint64_t activeIndicesComponents_ = 0;
  struct TypeList {
    uint64_t version = 0;
    std::shared_ptr<void> list;  // std::vector<T*>
  };
  mutable std::unordered_map<std::type_index, TypeList> typeLists_;
  std::vector<std::pair<HookId, std::function<double()>>> wakeSources_;
  void RunFrame();
  void RefreshActiveIndices();
  // The nearest StepDueIn of the active components with steps of their own (the list of active
  // objects follows first what was shown or hidden after the frame's steps).
  double StepsDueIn(double within, std::vector<const Component*>* due = nullptr) const;
  // `bit` is the step's StepBits: components without it are passed by.
  void RunUpdates(void (Component::*step)(), uint8_t bit);
  void DeliverMessages();
  void ProcessDestroys();
  void ProcessLoads();
  void DestroyNow(GameObject* object);
  void Awaken(GameObject& object);
  void NotifyEnableState(GameObject& object);
  void MarkStartsPending() { startsPending_ = true; }
  void ComponentsChanged() { ++componentsVersion_; }
  void ForEachComponent(const std::function<void(Component&)>& f);

  EngineOptions options_;
  Time time_;
  Random random_;
  Input input_;
  Screen screen_;
  TaskScheduler tasks_;
  Preferences preferences_;
  InputSource* inputSource_ = nullptr;
  std::vector<InputEvent> events_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Handle<GameObject>> pendingObjectDestroys_;
  std::vector<Handle<Component>> pendingComponentDestroys_;
  std::vector<Hook> hooks_;
  std::vector<std::pair<HookId, std::function<void(const std::string&)>>> sceneHooks_;
  HookId nextHook_ = 1;
  std::vector<Posted> posted_;

  std::vector<PendingLoad> pendingLoads_;
  std::string activeScene_;
  std::vector<std::pair<int, std::string>> loaded_;  // scene id, name
  int nextScene_ = 1;
  int buildingScene_ = 0;
  float fixedAccumulator_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
  // Last member: freed first after the destructor body has destroyed the objects.
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

template <class T>
T& Engine::Service() {
  auto& slot = services_[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<T>(*this);
  return *static_cast<T*>(slot.get());
}

template <class T>
const std::vector<T*>& Engine::AllComponentsOfType() const {
  TypeList& entry = typeLists_[std::type_index(typeid(T))];
  if (!entry.list) entry.list = std::make_shared<std::vector<T*>>();
  auto& list = *static_cast<std::vector<T*>*>(entry.list.get());
  if (entry.version != contentsVersion()) {
    list.clear();
    for (auto& o : objects_) {
      for (auto& c : o->components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) list.push_back(t);
      }
    }
    entry.version = contentsVersion();
  }
  return list;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (auto& o : objects_) {
    if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
    if (auto* t = o->GetComponent<T>()) {
      if (includeInactive || t->enabled()) return t;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto& o : objects_) {
    if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto* t : o->GetComponents<T>()) {
      if (includeInactive || t->enabled()) out.push_back(t);
    }
  }
  return out;
}

}  // namespace engine
