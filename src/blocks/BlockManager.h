#pragma once
// The scene object that owns the block board: runs the board logic once per frame, turns the
// primary pointer into board coordinates, runs the by-name lists the scene fills, applies the
// slow mode to the engine's time scale and hands each step's events to the presentation.
// The scene "BlockStage" holds one; tests also build a bare one with BlockTestScene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blocks/BlockBoard.h"
#include "blocks/BlockEffects.h"
#include "blocks/BlockPresenter.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/ParticleEmitter.h"
#include "engine/UISprite.h"
#include "foundation/BreathMoveColor.h"
#include "foundation/CallMethod.h"
#include "stage/HudWidgets.h"

class BlockManager : public engine::Behaviour<BlockManager> {
 public:
  BlockManager();
  ~BlockManager() override;

  void Start() override;
  void Update() override;
  // Every frame while anything moves on the board; at rest the hint's, the periodic judge's or
  // the view's next change, so a board whose only motion is a small pulse is drawn at its rate.
  double StepDueIn() const override;
  // The slow mode's time scale lasts only while the board is on: off or destroyed gives the
  // engine its normal speed back (a scene load does that too), on again resumes it.
  void OnEnable() override;
  void OnDisable() override;

  // Set before the object starts; FromStage fills it.
  blocks::BlockSetup setup;
  blocks::BlockBoard logic;
  std::vector<CallMethod> swapSuccessCallMethodList, judgeTimingCallMethodList,
      comboFinishCallMethodList, restTouchTimeBombCallMethodList;

  // Block stage `number` (from 1; stage 1 for an unknown one): its layout and release length
  // from the block stages, its tutorial colour tables from the world model's stage data.
  static blocks::BlockSetup FromStage(int number, uint64_t seed);

  // The stage's time bar; the AddTime bonus goes there.
  engine::Handle<TimeGauge> timeGauge;
  // The slow mode's display: the panel holding the gauge, whose x scale shows the time left,
  // and the logo that fades out as a shown slow mode starts; the particle plays while it runs.
  engine::Handle<engine::GameObject> slowUI, slowGauge;
  engine::Handle<engine::UISprite> slowTimeLogo;
  engine::Handle<engine::ParticleEmitter> slowParticle;
  engine::Vector3 defSlowGaugeScale{1, 1, 1};
  // The colour pulse every mover arrow takes its phase from: the first arrow shown.
  engine::Handle<BreathMoveColor> lineMoveColor;
  // The stalemate popup: shown with its text.
  std::function<void(const std::string&)> openStalemateWindow;
  // The camera that shows the board (screen to board coordinates); none: the 9:16 layout space.
  engine::Handle<engine::Camera> eyeCamera;
  // The stage's mission window; no swap is taken while it is shown.
  engine::Handle<engine::GameObject> missionWindowWindow;
  // The five-moves-left notice.
  engine::Handle<engine::GameObject> Moves5Left;
  // The effect templates whose pools the effect manager fills, and the moves counter the
  // count-downs' effect flies from.
  engine::Handle<blocks::LineReleaseEffect> lineXReleaseEffect, lineYReleaseEffect;
  engine::Handle<blocks::NineReleaseEffect> nineReleaseEffect;
  engine::Handle<blocks::RainbowBlockEffect> rainbowBlockEffect;
  engine::Handle<blocks::DamageEffect> damageEffect;
  engine::Handle<blocks::TimeBombBlockEffect> timeBombBlockEffect;
  engine::Handle<engine::GameObject> restTouch;
  bool moves5LeftFlag = false;

  void SetWallet(blocks::BlockWallet* wallet);
  void SetView(std::unique_ptr<blocks::BlockView> view) { view_ = std::move(view); }
  blocks::BlockView* view() const { return view_.get(); }
  // Pointer in board coordinates for this frame, replacing the engine's own input.
  void SetPointer(const blocks::BlockPointer& p);
  engine::Vector2 ScreenToBoard(engine::Vector2 screen) const;

  // Hides the slow panel and remembers the gauge's full scale.
  void InitSlow();
  // The slow display follows the board's slow mode: shown, the logo fading and the gauge
  // shrinking while it runs; hidden again when it ends.
  void UpdateSlow();

  // At rest: no piece is released, falling or swapping and no type-change burst still plays.
  bool CheckFree() const;

  // By-name operations.
  void InitStop() { logic.InitStop(); }
  void SetChangeFlagTrue() { logic.SetChangeFlagTrue(); }
  void AddTimeBlockBonus();
  void ResultAction(bool resultFlag) { logic.ResultAction(resultFlag); }
  void SetMoves5Left();
  void FinishMoves5Left();
  void CheckEatBlockBreakFlag() { logic.CheckEatBlockBreakFlag(); }
  void SetSpecialBlock() { logic.SetSpecialBlock(); }

  static void BindMethods(engine::MethodTable& t);

 private:
  class Hooks;
  void SlowStart();
  std::unique_ptr<Hooks> hooks_;
  std::unique_ptr<blocks::BlockView> view_;
  std::unique_ptr<blocks::BlockWallet> ownWallet_;
  bool externalPointer_ = false;
  // At rest the view is drawn only when its next change is due: the window's renderer asks for
  // a frame after every drawn one, and that frame must draw nothing for the window to sleep.
  float sincePresent_ = 0;
  double presentDue_ = 0;
};
