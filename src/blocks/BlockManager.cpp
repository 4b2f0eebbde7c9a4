/*
 * Runs the block board inside the engine's frame loop. The constructor gives the board its hooks
 * and wallet, FromStage builds the setup and Start creates the board from it. Each Update passes
 * in a pointer, steps the logic, refreshes the slow display and presents the step's events when a
 * drawing is due. During a step the board reports back through the hooks, which run call lists,
 * send messages or change the time scale. StepDueIn reads the same presentation timers that Update
 * keeps.
 */
#include "blocks/BlockManager.h"

#include <algorithm>

#include "blocks/BlockEffects.h"
#include "blocks/BlockStages.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "engine/Engine.h"
#include "engine/ScreenToLocal.h"
#include "engine/TweenerReplay.h"
#include "foundation/Debug.h"

namespace {

// Runs over a copy, because a called method may change the list and that would invalidate the
// loop's iterators.
void SendAll(const std::vector<CallMethod>& list) {
  std::vector<CallMethod> copy = list;
  for (const CallMethod& c : copy) c.Send();
}
void SendAll(const std::vector<CallMethod>& list, const std::string& text) {
  std::vector<CallMethod> copy = list;
  for (const CallMethod& c : copy) c.Send(text);
}

// Start items are paid from the player record; nothing is saved here.
class SaveDataWallet : public blocks::BlockWallet {
 public:
  void PayStartItem(int type) override {
    SaveData* s = SaveData::instance;
    if (!s) return;
    switch (type) {
      case blocks::Slow:
        --s->data.starBubblePoint;
        break;
      case blocks::SameColorRelease:
        --s->data.rainbowPoint;
        break;
      case blocks::Bomb:
        --s->data.reflectionPoint;
        break;
      case blocks::CrossRelease:
        --s->data.bombBubblePoint;
        break;
      default:
        break;
    }
    // Counts every call that finds a player record, even for a type that falls to the default case
    // and costs nothing.
    ++s->data.itemUseTotal;
  }
};

}  // namespace

class BlockManager::Hooks : public blocks::BlockHooks {
 public:
  explicit Hooks(BlockManager& owner) : owner_(owner) {}
  void SwapSuccess() override { SendAll(owner_.swapSuccessCallMethodList); }
  void JudgeTiming() override { SendAll(owner_.judgeTimingCallMethodList); }
  void ComboFinish() override { SendAll(owner_.comboFinishCallMethodList); }
  void RestTouchTimeBomb(const std::string& d) override {
    // The spent moves fly from the moves counter.
    blocks::TimeBombBlockEffect* fx = owner_.timeBombBlockEffect.Get();
    // The effect needs both handles to resolve; the call list below runs either way.
    if (engine::GameObject* counter = owner_.restTouch.Get(); fx && counter)
      fx->CreateRestTouch({}, counter->transform().position());
    SendAll(owner_.restTouchTimeBombCallMethodList, d);
  }
  void KindCall(const std::string& method, const std::string& param) override {
    owner_.gameObject().SendMessage(method, engine::MessageArg(param));
  }
  void TimeScale(float scale) override {
    owner_.engine().time().setTimeScale(scale);
    owner_.SlowStart();
  }
  void Stalemate(const std::string& text) override {
    if (owner_.openStalemateWindow)
      owner_.openStalemateWindow(text);
    else
      Debug::Log(text);
  }

 private:
  BlockManager& owner_;
};

BlockManager::BlockManager()
    : hooks_(std::make_unique<Hooks>(*this)), ownWallet_(std::make_unique<SaveDataWallet>()) {
  logic.SetHooks(hooks_.get());
  logic.SetWallet(ownWallet_.get());
}

// Defined here because the unique_ptr to Hooks needs the complete class, which the header only
// declares.
BlockManager::~BlockManager() = default;

// Null brings back the manager's own wallet. A wallet passed in stays owned by the caller and must
// live as long as the board uses it.
void BlockManager::SetWallet(blocks::BlockWallet* wallet) {
  logic.SetWallet(wallet ? wallet : ownWallet_.get());
}

blocks::BlockSetup BlockManager::FromStage(int number, uint64_t seed) {
  blocks::BlockSetup s;
  if (!blocks::BlockStageSetup(number, seed, s)) {
    // The number itself is replaced, so the tutorial lookup below also reads stage 1.
    number = 1;
    blocks::BlockStageSetup(number, seed, s);
  }
  // Stages count from 1 and the table from 0: stage 7 reads entry 6.
  const blocks::BlockStage& stage = blocks::BlockStages()[static_cast<size_t>(number - 1)];
  if (stage.tutorialStage < 1) return s;
  // A play that stores nothing (an event's) has no tutorial.
  s.tutorialIndex = StageData::InitTutorialStageData(stage.tutorialStage);
  const auto& list = StageData::tutorialStageData();
  if (s.tutorialIndex < 0 || s.tutorialIndex >= static_cast<int>(list.size())) {
    // An index outside the table becomes -1, and the setup is returned without tutorial colours.
    s.tutorialIndex = -1;
    return s;
  }
  const auto& first = list[static_cast<size_t>(s.tutorialIndex)].FirstColor;
  s.tutorialFirstColor = std::vector<int>(first.begin(), first.end());
  s.tutorialNextColor = StageData::GetTutorialStageData(s.tutorialIndex);
  return s;
}

void BlockManager::Start() {
  // A view installed earlier through SetView is kept. The XOR gives the default view a seed that
  // differs from the board's yet repeats with it.
  if (!view_) view_ = std::make_unique<blocks::BlockPresenter>(setup.seed ^ 0x9e3779b97f4a7c15ull);
  std::string error;
  if (!logic.Create(setup, &error)) Debug::LogError("block board: " + error);
  // Events raised while the board was created are dropped, so the first Update presents only its
  // own step's.
  logic.events().clear();
  InitSlow();
}

void BlockManager::InitSlow() {
  if (engine::GameObject* ui = slowUI.Get()) ui->SetActive(false);
  // SlowStart restores this scale after UpdateSlow has shrunk the gauge, so it has to be read
  // before any slow mode runs.
  if (engine::GameObject* gauge = slowGauge.Get())
    defSlowGaugeScale = gauge->transform().localScale;
}

// Called as a slow mode starts (the timer is set) and as it ends (the timer is 0).
void BlockManager::SlowStart() {
  engine::ParticleEmitter* particle = slowParticle.Get();
  engine::GameObject* ui = slowUI.Get();
  if (logic.slowTimer <= 0) {
    if (engine::UISprite* logo = slowTimeLogo.Get()) logo->color = {1, 1, 1, 0};
    if (particle) particle->Stop();
    if (ui && ui->activeSelf()) ui->SetActive(false);
    return;
  }
  if (particle) particle->Play();
  // The particle plays for a slow mode without a gauge too; only the panel, logo and gauge are
  // skipped.
  if (!logic.showSlowGauge) return;
  if (ui && !ui->activeSelf()) ui->SetActive(true);
  // Over-bright at first, so the logo stays fully drawn a moment before it fades.
  if (engine::UISprite* logo = slowTimeLogo.Get()) logo->color = {1, 1, 1, 4};
  if (engine::GameObject* gauge = slowGauge.Get())
    gauge->transform().localScale = defSlowGaugeScale;
}

void BlockManager::UpdateSlow() {
  if (logic.slowTimer <= 0 || !logic.showSlowGauge) return;
  if (engine::UISprite* logo = slowTimeLogo.Get()) logo->color = {1, 1, 1, logic.slowLogoAlpha};
  if (engine::GameObject* gauge = slowGauge.Get())
    gauge->transform().localScale = {logic.slowGaugeScale, 1, 1};
}

void BlockManager::OnEnable() {
  // Without a running slow mode the engine's time scale is left alone, as something else may have
  // set it.
  if (logic.slowTimer > 0 && logic.timeScale != 1) engine().time().setTimeScale(logic.timeScale);
}

void BlockManager::OnDisable() {
  if (logic.slowTimer > 0 && logic.timeScale != 1) engine().time().setTimeScale(1);
}

void BlockManager::SetPointer(const blocks::BlockPointer& p) {
  logic.SetPointer(p);
  // Holds for one Update, which clears it again, so an outside driver must set the pointer before
  // each frame.
  externalPointer_ = true;
}

engine::Vector2 BlockManager::ScreenToBoard(engine::Vector2 screen) const {
  return engine::ScreenToLocal(eyeCamera.Get(), transform(), engine().screen(), screen);
}

bool BlockManager::CheckFree() const {
  return logic.PiecesAtRest() && !blocks::TypeChangeEffect::CheckActive();
}

void BlockManager::AddTimeBlockBonus() {
  if (TimeGauge* gauge = timeGauge.Get()) gauge->AddTime(logic.addTimeBlockBonus, false);
}

void BlockManager::SetMoves5Left() {
  // Repeated calls do not restart the notice until FinishMoves5Left clears the flag.
  if (moves5LeftFlag) return;
  moves5LeftFlag = true;
  if (engine::GameObject* notice = Moves5Left.Get()) engine::ReplayTweeners(*notice);
}

void BlockManager::FinishMoves5Left() {
  moves5LeftFlag = false;
  if (engine::GameObject* notice = Moves5Left.Get()) notice->SetActive(false);
}

void BlockManager::Update() {
  if (!externalPointer_) {
    const auto& input = engine().input();
    blocks::BlockPointer p;
    if (input.touchCount() > 0) {
      const auto& touch = input.GetTouch(0);
      p.down = touch.phase == engine::TouchPhase::Began;
      p.held =
          touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
      p.position = ScreenToBoard(touch.position);
    }
    // With no touch the default pointer is still passed on, so the board does not keep the last
    // touch.
    logic.SetPointer(p);
  }
  externalPointer_ = false;
  engine::GameObject* mission = missionWindowWindow.Get();
  // Set before Step so that the window's state counts in this same frame.
  logic.missionWindowShown = mission && mission->activeInHierarchy();
  float dt = engine().time().deltaTime();
  logic.Step(dt);
  UpdateSlow();
  sincePresent_ += dt;
  const double board = logic.SecondsUntilDue();
  // Draws while the board moves, when events wait, or when the due time is reached. The small
  // tolerance absorbs rounding in the summed frame times: with 0.5 due, 0.49995 already draws.
  if (view_ && (board <= 0 || !logic.events().empty() || sincePresent_ >= presentDue_ - 1e-4)) {
    // The view receives all the time since its last drawing, so skipped frames are made up in one
    // step.
    view_->Present(logic, logic.events(), sincePresent_);
    sincePresent_ = 0;
    // Counted from this drawing: a board due in 2 seconds and a view change in 0.5 give 0.5, while
    // a moving board gives 0, which draws on the next frame.
    presentDue_ = board <= 0 ? 0 : std::min(board, view_->SecondsUntilChange(logic));
  }
  // Cleared even without a view, or the events would pile up.
  logic.events().clear();
}

double BlockManager::StepDueIn() const {
  if (!view_) return 0;
  const double board = logic.SecondsUntilDue();
  if (board <= 0) return 0;
  // The time already waited is taken off: 0.5 due with 0.2 passed leaves 0.3, unless the board is
  // due sooner. An overdue drawing gives 0, not a negative wait.
  return std::min(board, std::max(0.0, presentDue_ - sincePresent_));
}

// Callers find these methods by the strings, so a renamed method must keep its string or the
// callers must change too.
void BlockManager::BindMethods(engine::MethodTable& t) {
  t.Bind("InitStop", &BlockManager::InitStop);
  t.Bind("SetChangeFlagTrue", &BlockManager::SetChangeFlagTrue);
  t.Bind("AddTimeBlockBonus", &BlockManager::AddTimeBlockBonus);
  t.Bind("ResultAction", &BlockManager::ResultAction);
  t.Bind("SetMoves5Left", &BlockManager::SetMoves5Left);
  t.Bind("FinishMoves5Left", &BlockManager::FinishMoves5Left);
  t.Bind("CheckEatBlockBreakFlag", &BlockManager::CheckEatBlockBreakFlag);
  t.Bind("SetSpecialBlock", &BlockManager::SetSpecialBlock);
}
