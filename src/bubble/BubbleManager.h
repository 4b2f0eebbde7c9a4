#pragma once
// The board object of the scene "Stage": runs the board logic once per frame, turns the frame's
// first touch into an aim, runs the by-name hook lists and the score functions, and hands each
// step's events to the presentation.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "bubble/BoardLogic.h"
#include "bubble/BoardMetrics.h"
#include "bubble/BoardPresenter.h"
#include "bubble/BoardSetup.h"
#include "bubble/KeyboardAim.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "foundation/CallMethod.h"

class BubbleManager : public engine::Behaviour<BubbleManager> {
 public:
  BubbleManager();
  ~BubbleManager() override;

  void Start() override;
  void Update() override;
  // A shot, a release or a check under way, the keys aiming, or the board's pictures moving.
  double StepDueIn() const override;

  // The grid's columns and rows: the board's fixed size.
  static constexpr int bubbleTotalX = bubble::metrics::kColumns;
  static constexpr int bubbleTotalY = bubble::metrics::kRows;

  // Built once when the object starts; set the setup before that.
  bubble::BoardSetup setup;
  bubble::BoardLogic logic;
  std::vector<CallMethod> initTutorialCallMethodList, shootSuccessCallMethodList,
      collectFinishCallMethodList, diamondEndCallMethodList;
  std::vector<std::function<void()>> bubbleReleaseFuncs;
  int addScoreValue = 0;

  // Pre-stage items chosen on the map; consumed when a board is built.
  static std::array<bool, 4> itemUseFlag;
  static void SetItemUseFlag(int itemNo, bool useFlag);

  // The wallet the board spends from (a memory wallet until the player data is wired).
  void SetWallet(bubble::BoardWallet* wallet);
  void SetView(std::unique_ptr<bubble::BoardView> view) { view_ = std::move(view); }
  bubble::BoardView* view() const { return view_.get(); }

  // Input in board coordinates, for whoever turns touches into aims; a call replaces this
  // frame's touch from the engine's own input.
  void AimBegan(engine::Vector2 boardPos);
  void AimMoved(engine::Vector2 boardPos);
  void AimEnded(engine::Vector2 boardPos);
  void AimCancelled();
  // Screen pixels (origin bottom left) to board coordinates: through `camera` into the board
  // object's local space; without a camera, the centred 9:16 layout space.
  engine::Vector2 ScreenToBoard(engine::Vector2 screen) const;
  // The camera that shows the board (the scene's UI camera).
  engine::Handle<engine::Camera> camera;
  // The keyboard's aim, shot and swap (the desktop's stand-in for touches).
  bubble::KeyboardAim keyboard;

  // Plays one effect, one fall and one pop out of sight and without sound, so the first real
  // ones of the stage find everything they use ready; run once right after the board is built.
  void initPlayParticle();

  // By-name operations.
  void Init();
  void InitStop();
  void SwapNextBubble() { logic.SwapNextBubble(); }
  void SetStarBubble() { logic.SetStarBubble(); }
  void UnSetStarBubble() { logic.UnSetStarBubble(); }
  // Shows the five-moves-left banner and replays its scale and alpha animations; hides it.
  void SetBubble5Left();
  void FinishBubble5Left();
  bool bubble5Left = false;
  engine::Handle<engine::GameObject> Bubble5Left;  // the banner (scene)

  static void BindMethods(engine::MethodTable& t);

 private:
  class Hooks;
  std::unique_ptr<Hooks> hooks_;
  std::unique_ptr<bubble::BoardView> view_;
  // The app manager's server information dialog is up: the board and its bubbles wait.
  static bool InformationDialogShown();
  bool Paused() const;
  bubble::BoardTouch BoardOwnTouch();
  bubble::MemoryWallet ownWallet_;
  bool externalTouch_ = false;
  bool touchOwned_ = false;
};
