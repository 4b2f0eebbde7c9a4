/*
 * Drives the board logic from the engine's frame loop. Start builds the board from the setup and
 * the chosen items, then warms up the view. Each Update settles whether the board is paused, picks
 * one touch source, steps the logic, presents the events of that step and clears them. On the way
 * back, the logic's hooks reach the by-name call lists and the score functions through Hooks.
 */
#include "bubble/BubbleManager.h"

#include "engine/Engine.h"
#include "engine/ResetForTests.h"
#include "engine/ScreenToLocal.h"
#include "engine/TweenerReplay.h"
#include "engine/UIEventSystem.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"

using bubble::BoardTouch;
using engine::TouchPhase;
using engine::Vector2;

// Static, so a choice made before this object exists is still there when Start reads it.
std::array<bool, 4> BubbleManager::itemUseFlag{};
static engine::ResetForTests resetItemUseFlag([] { BubbleManager::itemUseFlag = {}; });

namespace {

// A receiver may change the list it was called from; the entries are sent as they stood.
void SendAll(const std::vector<CallMethod>& list) {
  // Iterating the original would leave a dangling iterator if a receiver added or removed entries.
  std::vector<CallMethod> copy = list;
  for (const CallMethod& c : copy) c.Send();
}

}  // namespace

// Adapts the logic's hook interface to the owner's public lists. The lists are read at each call,
// so entries added after construction are sent too.
class BubbleManager::Hooks : public bubble::BoardHooks {
 public:
  explicit Hooks(BubbleManager& owner) : owner_(owner) {}
  void InitTutorial() override { SendAll(owner_.initTutorialCallMethodList); }
  void ShootSuccess() override { SendAll(owner_.shootSuccessCallMethodList); }
  void CollectFinish() override { SendAll(owner_.collectFinishCallMethodList); }
  void DiamondEnd() override { SendAll(owner_.diamondEndCallMethodList); }
  // The functions take no arguments, so the value is stored first for them to read from
  // addScoreValue. The list is copied because a function may change it, and empty entries are
  // skipped.
  void Score(int value) override {
    owner_.addScoreValue = value;
    auto funcs = owner_.bubbleReleaseFuncs;
    for (auto& f : funcs) {
      if (f) f();
    }
  }

 private:
  BubbleManager& owner_;
};

// The logic gets its hooks and a wallet here, before Start can build a board with them.
BubbleManager::BubbleManager() : hooks_(std::make_unique<Hooks>(*this)) {
  logic.SetHooks(hooks_.get());
  logic.SetWallet(&ownWallet_);
}

// Defined here because the unique_ptr to Hooks needs the complete class to delete it.
BubbleManager::~BubbleManager() = default;

// Item numbers outside 0 to 3 are ignored.
void BubbleManager::SetItemUseFlag(int itemNo, bool useFlag) {
  if (itemNo >= 0 && itemNo < 4) itemUseFlag[itemNo] = useFlag;
}

// Null puts the board back on its own memory wallet.
void BubbleManager::SetWallet(bubble::BoardWallet* wallet) {
  logic.SetWallet(wallet ? wallet : &ownWallet_);
}

void BubbleManager::Start() {
  bubble::BoardSetup s = setup;
  // An item is in use if either the setup or the map's choice asks for it. The merge goes into a
  // copy, so the public setup keeps its own values.
  for (int i = 0; i < 4; ++i) s.itemUse[i] = s.itemUse[i] || itemUseFlag[i];
  // Cleared once taken, so the next board does not get the same items again.
  itemUseFlag.fill(false);
  // A view given through SetView before this point is kept. The default one takes its seed from
  // the setup's, so equal setups give it equal seeds.
  if (!view_) view_ = std::make_unique<bubble::BoardPresenter>(s.seed ^ 0x9e3779b97f4a7c15ull);
  logic.CreateBubbles(s);
  // Events raised while building are dropped, so the first Update presents only what its own step
  // produced.
  logic.events().clear();
  initPlayParticle();
}

void BubbleManager::initPlayParticle() {
  using bubble::EventType;
  namespace metrics = bubble::metrics;
  const engine::Vector2 away{-2000.0f, 0.0f};
  // Takes the colour from the real cell, so the warm-up uses kinds that this board holds.
  auto at = [&](EventType type, int x, int y) {
    const bubble::BoardCell& c = logic.cell(x, y);
    return bubble::BoardEvent{type, x, y, c.bubbleColor, false, away, false};
  };
  const int lastX = metrics::kColumns - 1, lastY = metrics::kRows - 1;
  bubble::BoardEvents warmUp{at(EventType::Particle, 0, 0), at(EventType::Particle, lastX, lastY),
                             at(EventType::Fall, lastX, lastY),
                             at(EventType::Pop, lastX - 1, lastY)};
  // Presented straight to the view with no time passing; the logic's own event list is not
  // touched.
  if (view_) view_->Present(logic, warmUp, 0.0f, engine().time().realtimeSinceStartup());
}

Vector2 BubbleManager::ScreenToBoard(Vector2 screen) const {
  return engine::ScreenToLocal(camera.Get(), transform(), engine().screen(), screen);
}

// The four Aim calls set the touch at once and raise externalTouch_, which keeps the next Update
// from overwriting it with the engine's or the keys' touch.
void BubbleManager::AimBegan(Vector2 p) {
  logic.SetTouch({true, TouchPhase::Began, p});
  externalTouch_ = true;
}
void BubbleManager::AimMoved(Vector2 p) {
  logic.SetTouch({true, TouchPhase::Moved, p});
  externalTouch_ = true;
}
void BubbleManager::AimEnded(Vector2 p) {
  logic.SetTouch({true, TouchPhase::Ended, p});
  externalTouch_ = true;
}
void BubbleManager::AimCancelled() {
  logic.SetTouch({true, TouchPhase::Canceled, {}});
  externalTouch_ = true;
}

void BubbleManager::Init() {
  logic.stopFlag = logic.stopGearFlag = false;
}
void BubbleManager::InitStop() {
  Init();
}

void BubbleManager::SetBubble5Left() {
  bubble5Left = true;
  if (engine::GameObject* banner = Bubble5Left.Get()) engine::ReplayTweeners(*banner);
}

void BubbleManager::FinishBubble5Left() {
  bubble5Left = false;
  if (engine::GameObject* banner = Bubble5Left.Get()) banner->SetActive(false);
}

// A missing manager or dialog counts as not shown.
bool BubbleManager::InformationDialogShown() {
  MainManager* m = MainManager::instance();
  MessageWindow* dialog = m ? m->informationDialog.Get() : nullptr;
  return dialog && dialog->GetWindowActiveInHierarchy();
}

bool BubbleManager::Paused() const {
  return logic.stopFlag || logic.stopGearFlag || logic.informationDialog;
}

// A touch belongs to what it went down on: one that began on a button, a window or its filter,
// or while the board was paused, never aims nor fires, and a pause that comes while the finger
// is down takes the rest of that touch away from the board.
BoardTouch BubbleManager::BoardOwnTouch() {
  const auto& input = engine().input();
  if (input.touchCount() == 0) {
    touchOwned_ = false;
    return {};
  }
  const auto& touch = input.GetTouch(0);
  if (touch.phase == TouchPhase::Began) {
    // Ownership is decided only in the Began phase; later phases can lose it but not gain it.
    touchOwned_ = !Paused() && !engine::UIEventSystem::Raycast(engine(), touch.position).collider;
  } else if (Paused()) {
    touchOwned_ = false;
  }
  if (!touchOwned_) return {};
  // The ending touch is still passed on below, since the logic needs it to finish the aim; only
  // the ownership is dropped.
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) touchOwned_ = false;
  return {true, touch.phase, ScreenToBoard(touch.position)};
}

// Zero asks for a step at once. Any one of the three conditions is enough, and a board without a
// view counts as not moving.
double BubbleManager::StepDueIn() const {
  return !logic.Idle() || keyboard.aiming() || (view_ && view_->Moving()) ? 0 : kNever;
}

void BubbleManager::Update() {
  const auto& input = engine().input();
  // Must come before BoardOwnTouch and the key step, because both depend on Paused, which reads
  // this flag.
  logic.informationDialog = InformationDialogShown();
  float dt = engine().time().smoothDeltaTime();
  BoardTouch own = BoardOwnTouch();
  // The keys wait while a finger or the mouse holds the board, and while it is paused.
  bubble::KeyboardAim::Frame keys =
      keyboard.Step(input, dt, externalTouch_ || input.touchCount() > 0 || Paused());
  if (keys.swap && !Paused()) SwapNextBubble();
  // Key touches come first, but an outside touch cannot be lost to them: externalTouch_ was passed
  // to the key step as a held pointer, which makes it return no touch.
  if (keys.touch) {
    logic.SetTouch(keys.t);
  } else if (!externalTouch_) {
    logic.SetTouch(own);
  }
  // An outside touch counts for one frame only; its caller has to send again for the next.
  externalTouch_ = false;
  logic.Step(dt);
  if (view_) view_->Present(logic, logic.events(), dt, engine().time().realtimeSinceStartup());
  // Cleared after presenting, or the same events would be played again next frame.
  logic.events().clear();
}

void BubbleManager::BindMethods(engine::MethodTable& t) {
  t.Bind("Init", &BubbleManager::Init);
  t.Bind("InitStop", &BubbleManager::InitStop);
  t.Bind("SwapNextBubble", &BubbleManager::SwapNextBubble);
  t.Bind("SetStarBubble", &BubbleManager::SetStarBubble);
  t.Bind("UnSetStarBubble", &BubbleManager::UnSetStarBubble);
  t.Bind("SetBubble5Left", &BubbleManager::SetBubble5Left);
  t.Bind("FinishBubble5Left", &BubbleManager::FinishBubble5Left);
}
