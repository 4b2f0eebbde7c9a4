/*
 * Runs the game: owns the objects, steps their components frame by frame, and carries out
 * destruction, messages and scene loads. RunFrame sets the order: input, fixed steps, starts,
 * updates, tasks, late updates, messages, and at the end destroys, loads and rendering. Code
 * running inside a frame mostly queues its requests (Destroy, PostMessage, Defer, LoadScene), and
 * the later stages empty the queues. Callbacks may change the very lists being walked, so loops go
 * by index, by handle or over a copy. The current engine is a global that is switched while an
 * engine's code runs and put back afterwards.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "engine/Guard.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace engine {
namespace {
// The engine whose code is running. The constructor, the destructor, RunFrame and LoadSceneNow
// switch it, so engines can nest.
Engine* g_current = nullptr;
// The scene id of objects taken out of their scene by KeepAcrossLoads; UnloadScene goes by id and
// so passes them over.
constexpr int kKeptScene = -1;
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

// previous_ takes the engine that was current before this one replaces it, so that the destructor
// can hand the place back.
Engine::Engine(EngineOptions options)
    : options_(options), random_(options.seed), tasks_(time_), previous_(g_current) {
  screen_.width = options.screenWidth;
  screen_.height = options.screenHeight;
  g_current = this;
  // Network transfers move on at the start of each frame, so the steps of the same frame see them.
  AddPhaseHook(FramePhase::Input, [] { HttpClient::Shared().Poll(); });
}

Engine::~Engine() {
  Engine* outer = g_current;
  // OnDisable and OnDestroy callbacks may ask for Current(), which has to be this engine while its
  // objects go.
  g_current = this;
  std::vector<GameObject*> all;
  for (auto& o : objects_) {
    // Roots are enough, as DestroyNow takes the whole subtree; they are gathered first because it
    // edits objects_.
    if (!o->transform().parent()) all.push_back(o.get());
  }
  for (auto* o : all) DestroyNow(o);
  objects_.clear();
  // Hands back to previous_ if this engine was the current one; otherwise the one that was current
  // stays so.
  g_current = outer == this ? previous_ : outer;
}

Engine& Engine::Current() {
  // Needs a current engine; CurrentOrNull is for callers that may run without one.
  return *g_current;
}
Engine* Engine::CurrentOrNull() {
  return g_current;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  // The new object goes to the end, and removals keep the order, so objects_ stays in creation
  // order. Find and the step loops follow that order.
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  // Makes RefreshActiveIndices rebuild its list, and a running RunUpdates stop jumping by the old
  // one.
  ++objectsVersion_;
  GameObject* o = objects_.back().get();
  if (parent) {
    o->transform().SetParent(parent);
    o->scene_ = parent->gameObject().scene_;
  } else if (buildingScene_ != 0) {
    o->scene_ = buildingScene_;
  } else {
    // Outside a build, a parentless object joins the scene that has been loaded longest, or 0 when
    // none is.
    o->scene_ = loaded_.empty() ? 0 : loaded_.front().first;
  }
  return o;
}

void Engine::Destroy(GameObject* object) {
  // An object already marked, on its own or as part of a subtree, is not queued again.
  if (!object || object->destroyPending_) return;
  pendingObjectDestroys_.push_back(object);
  // The whole subtree stops stepping now; it is freed at the end of the frame.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  ++Component::liveGeneration_;
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  ++Component::liveGeneration_;
  pendingComponentDestroys_.push_back(component);
}

void Engine::KeepAcrossLoads(GameObject* object) {
  if (!object) return;
  // Only whole root objects travel; a child is kept by keeping its root.
  Transform* root = &object->transform();
  while (root->parent()) root = root->parent();
  // LoadSceneNow looks for this flag on roots. The scene id goes to the whole subtree, and
  // children created later take it from their parent.
  root->gameObject().keep_ = true;
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = kKeptScene;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

// A plain name matches an active object at any depth. A path such as "Menu/Title" starts at a root
// named "Menu" and looks up "Title" below it; if that fails, the search goes on with the next root
// of that name.
GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  auto slash = nameOrPath.find('/');
  std::string_view first = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) {
      if (o->name == first) return o.get();
      continue;
    }
    if (o->transform().parent() || o->name != first) continue;
    Transform* t = o->transform().Find(std::string(nameOrPath.substr(slash + 1)));
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::FindIncludingInactive(std::string_view name) const {
  // The whole text is compared with the name, so a path is not followed here.
  for (auto& o : objects_) {
    if (!o->destroyPending_ && o->name == name) return o.get();
  }
  return nullptr;
}

// Wakes components that have not been woken yet. On an inactive object it does nothing, so they
// wait for a call made while the object is active.
void Engine::Awaken(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // The size is read again on each turn, so a component added by an Awake is woken in the same
  // pass.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->awoken_ || c->destroyPending_) continue;
    // Set before the call, so that a nested Awaken does not wake the component twice.
    c->awoken_ = true;
    Guard("Awake", *c, [c] { c->Awake(); });
  }
}

// Compares the state each component should have with the one it was last told, and calls back on a
// difference. OnEnable and OnDisable therefore alternate, however often this is called.
void Engine::NotifyEnableState(GameObject& object) {
  startsPending_ = true;
  bool active = object.activeInHierarchy();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    // Requiring awoken_ keeps OnEnable from coming before Awake.
    bool want = active && c->enabled_ && c->awoken_ && !c->destroyPending_;
    if (want == c->enableNotified_) continue;
    c->enableNotified_ = want;
    if (want) {
      Guard("OnEnable", *c, [c] { c->OnEnable(); });
    } else {
      Guard("OnDisable", *c, [c] { c->OnDisable(); });
    }
  }
}

void Engine::DestroyNow(GameObject* root) {
  // Children first, then the object itself; callbacks may destroy more, which waits for the
  // next pass of ProcessDestroys.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  // The walk lists parents before children, so reversing it puts children first: A with children B
  // and C is visited as A, C, B and destroyed as B, C, A.
  std::reverse(order.begin(), order.end());
  ++Component::liveGeneration_;
  for (GameObject* o : order) {
    o->destroyPending_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        Guard("OnDisable", *c, [c] { c->OnDisable(); });
      }
      // A component that never woke gets no OnDestroy.
      if (c->awoken_) Guard("OnDestroy", *c, [c] { c->OnDestroy(); });
      // Comes after the callbacks, so tasks they started on this component are stopped as well.
      tasks_.StopAll(*c);
    }
  }
  // Otherwise a surviving parent would keep a freed child in its list.
  root->transform().SetParent(nullptr);
  std::unordered_set<GameObject*> doomed(order.begin(), order.end());
  // Detach children from each other so no transform points into freed memory.
  for (GameObject* o : order) {
    // Each SetParent shortens the list being read, so the front is taken until none is left. A
    // child that a callback attached meanwhile becomes a root.
    while (!o->transform().children().empty())
      o->transform().children().front()->SetParent(nullptr);
  }
  // Stable, so the survivors keep their creation order.
  auto it = std::stable_partition(
      objects_.begin(), objects_.end(),
      [&](const std::unique_ptr<GameObject>& o) { return !doomed.count(o.get()); });
  // The doomed objects leave objects_ before they are freed, so a destructor that reaches back
  // into the engine finds a list without gaps.
  std::vector<std::unique_ptr<GameObject>> freed(std::make_move_iterator(it),
                                                 std::make_move_iterator(objects_.end()));
  objects_.erase(it, objects_.end());
  ++objectsVersion_;
  freed.clear();
}

// Works off both queues. Callbacks may queue more, which the next pass takes; after 8 passes the
// rest stays queued for the next frame, so objects that keep destroying others cannot hang this
// one.
void Engine::ProcessDestroys() {
  for (int pass = 0;
       pass < 8 && (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty());
       ++pass) {
    // The queue is moved aside because the callbacks below may add to it; the clear leaves the
    // moved-from vector surely empty.
    auto components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (auto& h : components) {
      Component* c = h.Get();
      // The handle is empty if the component went in the meantime, for instance with its object.
      if (!c) continue;
      GameObject& o = c->gameObject();
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        Guard("OnDisable", *c, [c] { c->OnDisable(); });
      }
      if (c->awoken_) Guard("OnDestroy", *c, [c] { c->OnDestroy(); });
      tasks_.StopAll(*c);
      auto& list = o.components_;
      // Looked up after the callbacks, since they may have added or removed components.
      auto found = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (found != list.end()) {
        // Held until the end of the block, so the component's destructor runs when the list is
        // already whole again.
        auto owned = std::move(*found);
        list.erase(found);
        ++componentsVersion_;
      }
    }
    auto objects = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (auto& h : objects) {
      if (GameObject* o = h.Get()) DestroyNow(o);
    }
  }
}

// ---------------------------------------------------------------- frames

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
  HookId id = nextHook_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

// The entry is emptied but not erased, because RunHooks may be walking the list; RunHooks drops
// empty entries when its walk is done.
void Engine::RemovePhaseHook(HookId id) {
  for (auto& h : hooks_) {
    if (h.id == id) h.call = nullptr;
  }
}

// The function is asked by SecondsUntilDue for the seconds until its owner next needs a frame.
Engine::HookId Engine::AddWakeSource(std::function<double()> secondsUntilDue) {
  HookId id = nextHook_++;
  wakeSources_.push_back({id, std::move(secondsUntilDue)});
  return id;
}

void Engine::RemoveWakeSource(HookId id) {
  std::erase_if(wakeSources_, [id](auto& p) { return p.first == id; });
}

// How long the caller may sleep before a frame is needed: 0 while anything is queued, a touch is
// down or a quit was requested. Otherwise it is the nearest of tasks, wake sources and component
// steps: 0.5, 0.2 and 0.3 give 0.2.
double Engine::SecondsUntilDue() const {
  if (startsPending_ || !posted_.empty() || !pendingLoads_.empty() ||
      !pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty() || quitRequested_ ||
      input_.touchCount() > 0)
    return 0;
  double due = tasks_.SecondsUntilDue();
  for (auto& [id, source] : wakeSources_) {
    if (due <= 0) break;
    due = std::min(due, source());
  }
  // Comes last because it walks the components, and is skipped when something is already due.
  if (due > 0) due = std::min(due, StepsDueIn(due));
  return std::max(0.0, due);
}

// Answers the nearest step among enabled components with steps of their own, or infinity when
// there is none. With `due` given it also collects those nearer than `within`, and so cannot stop
// at the first one that is due at once.
double Engine::StepsDueIn(double within, std::vector<const Component*>* due) const {
  // Something was shown or hidden after the frame's steps: the list follows first.
  const_cast<Engine*>(this)->RefreshActiveIndices();
  double nearest = std::numeric_limits<double>::infinity();
  for (size_t i : activeIndices_) {
    const GameObject& o = *objects_[i];
    if (o.destroyPending_) continue;
    for (const auto& c : o.components_) {
      if (!c->enabled_ || c->destroyPending_ || !c->hasOwnSteps()) continue;
      // Not started yet: its first step is still to come.
      double in = c->started_ ? c->StepDueIn() : 0;
      if (in < within && due) due->push_back(c.get());
      nearest = std::min(nearest, in);
      if (nearest <= 0 && !due) return 0;
    }
  }
  return nearest;
}

std::vector<const Component*> Engine::DueWithin(double seconds) const {
  std::vector<const Component*> due;
  StepsDueIn(seconds, &due);
  return due;
}

void Engine::RunHooks(FramePhase phase) {
  // Hooks added to this phase by a hook run in the same pass, as the size is read again on each
  // turn.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].phase != phase || !hooks_[i].call) continue;
    auto call = hooks_[i].call;  // the hook may add hooks and move the list
    call();
  }
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.call; }),
               hooks_.end());
}

void Engine::RunStarts() {
  if (!startsPending_) return;
  // Cleared before the loop, so that a NotifyEnableState call made from a Start asks for another
  // round.
  startsPending_ = false;
  // Objects created by a Start lie past this count and wait for a later call.
  size_t count = objects_.size();
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyPending_ || !o->activeInHierarchy()) continue;
    for (size_t j = 0; j < o->components_.size(); ++j) {
      Component* c = o->components_[j].get();
      if (c->started_ || !c->awoken_ || !c->enabled_ || c->destroyPending_) continue;
      c->started_ = true;
      Guard("Start", *c, [c] { c->Start(); });
    }
  }
}

// Lists the positions of active objects that have at least one kind of step. It is rebuilt when
// the hierarchy, the object list or some object's components changed, each tracked by its own
// counter.
void Engine::RefreshActiveIndices() {
  if (activeIndicesGeneration_ == GameObject::hierarchyGeneration_ &&
      activeIndicesVersion_ == objectsVersion_ && activeIndicesComponents_ == componentsVersion_)
    return;
  activeIndices_.clear();
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject& o = *objects_[i];
    if (o.steps_ && o.activeInHierarchy()) activeIndices_.push_back(i);
  }
  activeIndicesGeneration_ = GameObject::hierarchyGeneration_;
  activeIndicesVersion_ = objectsVersion_;
  activeIndicesComponents_ = componentsVersion_;
}

// Calls one kind of step on started, enabled components; `bit` must be the flag that belongs to
// `step`, since it decides which objects and components are visited. Objects created during the
// pass wait for the next one.
void Engine::RunUpdates(void (Component::*step)(), uint8_t bit) {
  size_t count = objects_.size();
  RefreshActiveIndices();
  const uint64_t generation = GameObject::hierarchyGeneration_, version = objectsVersion_;
  size_t k = 0;
  for (size_t i = 0; i < count && i < objects_.size(); ++i) {
    // While nothing was activated, moved or added, jump to the next active object; after a
    // change in this pass every object is looked at again, as without the list.
    if (GameObject::hierarchyGeneration_ == generation && objectsVersion_ == version) {
      while (k < activeIndices_.size() && activeIndices_[k] < i) ++k;
      // With active positions 2, 5 and 9, i jumps from 0 to 2, from 3 to 5 and from 6 to 9, then
      // stops here.
      if (k == activeIndices_.size()) break;
      i = activeIndices_[k];
    }
    GameObject* o = objects_[i].get();
    // Checked even after a jump: a step earlier in the pass may have marked the object for
    // destruction, which leaves its position in the list.
    if (!(o->steps_ & bit) || o->destroyPending_ || !o->activeInHierarchy()) continue;
    for (size_t j = 0; j < o->components_.size(); ++j) {
      Component* c = o->components_[j].get();
      if (!(c->steps_ & bit) || !c->started_ || !c->enabled_ || c->destroyPending_) continue;
      Guard("step", *c, [c, step] { (c->*step)(); });
    }
  }
}

void Engine::DeliverMessages() {
  uint64_t now = time_.frameCount();
  std::vector<Posted> due;
  // Entries from this frame stay. One stamped with frame 10 goes out when the count reads 11 or
  // more, so a message that posts another cannot loop within a frame. The stable split keeps the
  // posting order.
  auto split = std::stable_partition(posted_.begin(), posted_.end(),
                                     [now](const Posted& p) { return p.frame >= now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(posted_.end()));
  posted_.erase(split, posted_.end());
  for (auto& p : due) {
    if (p.call) {
      p.call();
      continue;
    }
    // The name is looked up at delivery; if no active object has it by then, the message is
    // dropped.
    if (GameObject* o = Find(p.object)) o->SendMessage(p.method, std::move(p.arg));
  }
}

void Engine::Frame(float realSeconds) {
  // A negative time asks for the fixed frame time from the options; zero is passed on as it is.
  time_.Advance(realSeconds < 0 ? options_.fixedFrameTime : realSeconds);
  RunFrame();
}

void Engine::FrameAfterSleep(float realSeconds) {
  time_.Advance(realSeconds, kMaxSleepStep);
  RunFrame();
}

void Engine::RunFrame() {
  Engine* outer = g_current;
  g_current = this;

  events_.clear();
  if (inputSource_) inputSource_->Poll(events_);
  input_.BeginFrame(events_);
  RunHooks(FramePhase::Input);

  // Time builds up and is spent in fixed steps. With a step of 0.02, a frame of 0.05 runs two and
  // carries 0.01 over; a frame of 0.13 runs the limit of five, and the 0.03 left is dropped below.
  fixedAccumulator_ += time_.deltaTime();
  for (int steps = 0; fixedAccumulator_ >= time_.fixedDeltaTime() && steps < kMaxFixedStepsPerFrame;
       ++steps) {
    fixedAccumulator_ -= time_.fixedDeltaTime();
    RunUpdates(&Component::FixedUpdate, kFixedUpdateStep);
    RunHooks(FramePhase::FixedStep);
  }
  if (fixedAccumulator_ > time_.fixedDeltaTime()) fixedAccumulator_ = 0;  // dropped, not owed

  // Comes after the fixed steps, so a component started here gets its Update in this frame and its
  // first FixedUpdate in a later one.
  RunStarts();
  RunUpdates(&Component::Update, kUpdateStep);
  RunHooks(FramePhase::Update);
  tasks_.ResumeFrame();
  RunHooks(FramePhase::Tasks);
  RunHooks(FramePhase::Tweens);
  RunUpdates(&Component::LateUpdate, kLateUpdateStep);
  RunHooks(FramePhase::LateUpdate);
  DeliverMessages();
  RunHooks(FramePhase::Messages);
  tasks_.ResumeEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  // Destroys come before loads, so a new scene is built after this frame's doomed objects are
  // gone, and both come before rendering.
  ProcessDestroys();
  ProcessLoads();
  RunHooks(FramePhase::Destroy);
  RunHooks(FramePhase::Render);
  // Without an outer engine this one stays current, so code between frames can still use
  // Current().
  g_current = outer ? outer : this;
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void Engine::SetPreferencesFile(const std::filesystem::path& file) {
  preferences_ = Preferences(file);
}

// ---------------------------------------------------------------- messages

void Engine::PostMessage(std::string objectName, std::string method, MessageArg arg) {
  // The empty call at the end marks an entry to be delivered by name; Defer fills it instead. Both
  // share one queue and so keep their order.
  posted_.push_back(
      {time_.frameCount(), std::move(objectName), std::move(method), std::move(arg), nullptr});
}

void Engine::Defer(std::function<void()> call) {
  posted_.push_back({time_.frameCount(), {}, {}, {}, std::move(call)});
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadScene(const std::string& name, LoadMode mode) {
  if (!SceneRegistry::Find(name)) {
    Log::Error("scene '" + name + "' does not exist");
    return false;
  }
  pendingLoads_.push_back({name, mode, nullptr});
  return true;
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(const std::string& name, LoadMode mode) {
  auto op = std::make_shared<AsyncLoad>();
  op->name = name;
  if (!SceneRegistry::Find(name)) {
    Log::Error("scene '" + name + "' does not exist");
    // A failed load counts as done, so code waiting for isDone does not wait forever.
    op->failed = op->isDone = true;
    op->progress = 1;
    return op;
  }
  // Below the 0.5 that ProcessLoads tests, which marks the load as not yet having had its waiting
  // frame.
  op->progress = 0.1f;
  pendingLoads_.push_back({name, mode, op});
  return op;
}

// An asynchronous load goes from 0.1 to 0.9 in its first pass and is queued again, then built in
// the next frame's. A plain load queued after it is therefore built first.
void Engine::ProcessLoads() {
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& load : loads) {
    // An asynchronous load spends one frame "loading" before it is built.
    if (load.async && load.async->progress < 0.5f) {
      load.async->progress = 0.9f;
      pendingLoads_.push_back(load);
      continue;
    }
    LoadSceneNow(load.name, load.mode);
    if (load.async) {
      load.async->isDone = true;
      load.async->progress = 1;
    }
  }
}

// Builds the scene on the spot. Single first destroys the roots that are not kept; otherwise the
// new scene joins those already loaded.
bool Engine::LoadSceneNow(const std::string& name, LoadMode mode) {
  const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
  if (!builder) {
    Log::Error("scene '" + name + "' does not exist");
    return false;
  }
  Engine* outer = g_current;
  g_current = this;
  if (mode == LoadMode::Single) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_) {
      if (!o->transform().parent() && !o->keep_) roots.push_back(o.get());
    }
    // Handles, because the callbacks of one root may free another before its turn.
    std::vector<Handle<GameObject>> handles(roots.begin(), roots.end());
    for (auto& h : handles) {
      if (GameObject* o = h.Get()) DestroyNow(o);
    }
    loaded_.clear();
    time_.setTimeScale(1);
  }
  int id = nextScene_++;
  loaded_.push_back({id, name});
  if (mode == LoadMode::Single) activeScene_ = name;
  Log::Info("scene: " + name);
  // Objects created without a parent during the build take their scene from buildingScene_. The
  // old value is put back because a builder may itself load a scene.
  int outerBuilding = buildingScene_;
  buildingScene_ = id;
  (*builder)(*this);
  buildingScene_ = outerBuilding;
  // A copy, so hooks may add or remove hooks; one removed during this loop is still called.
  auto hooks = sceneHooks_;
  for (auto& [hid, hook] : hooks) hook(name);
  g_current = outer ? outer : this;
  return true;
}

// Takes the first loaded scene of that name, so one loaded twice needs two calls. Its roots are
// queued with Destroy and freed at the end of the frame.
bool Engine::UnloadScene(const std::string& name) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.second == name; });
  if (it == loaded_.end()) return false;
  int id = it->first;
  loaded_.erase(it);
  for (auto& o : objects_) {
    if (o->scene_ == id && !o->transform().parent()) Destroy(o.get());
  }
  return true;
}

std::vector<std::string> Engine::loadedScenes() const {
  std::vector<std::string> out;
  for (auto& [id, name] : loaded_) out.push_back(name);
  return out;
}

bool Engine::IsSceneLoaded(const std::string& name) const {
  return std::any_of(loaded_.begin(), loaded_.end(), [&](auto& p) { return p.second == name; });
}

Engine::HookId Engine::AddSceneLoadedHook(std::function<void(const std::string&)> hook) {
  HookId id = nextHook_++;
  sceneHooks_.push_back({id, std::move(hook)});
  return id;
}

void Engine::RemoveSceneLoadedHook(HookId id) {
  sceneHooks_.erase(std::remove_if(sceneHooks_.begin(), sceneHooks_.end(),
                                   [id](auto& p) { return p.first == id; }),
                    sceneHooks_.end());
}

// ---------------------------------------------------------------- application

void Engine::ForEachComponent(const std::function<void(Component&)>& f) {
  // Gathered as handles first, because `f` may create or destroy objects. Components on inactive
  // objects are included if they have woken.
  std::vector<Handle<Component>> all;
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      if (c->awoken_ && !c->destroyPending_) all.push_back(c.get());
    }
  }
  for (auto& h : all) {
    if (Component* c = h.Get()) f(*c);
  }
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  ForEachComponent([paused](Component& c) {
    Guard("OnApplicationPause", c, [&] { c.OnApplicationPause(paused); });
  });
}

// Keeps no state, unlike SetPaused, so each call reaches the components even when the focus did
// not change.
void Engine::SetFocused(bool focused) {
  ForEachComponent([focused](Component& c) {
    Guard("OnApplicationFocus", c, [&] { c.OnApplicationFocus(focused); });
  });
}

void Engine::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so a Quit from inside OnApplicationQuit returns at once. The frame
  // in progress runs on; RunFrames stops before the next.
  quitRequested_ = true;
  ForEachComponent(
      [](Component& c) { Guard("OnApplicationQuit", c, [&] { c.OnApplicationQuit(); }); });
}

}  // namespace engine
