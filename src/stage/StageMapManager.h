#pragma once
// The manager of one map page scene ("StageMap" + number, or the old event map "StageMapOld"):
// when the page starts it lays out the background tiles, numbers the stage icons and sets their
// states, puts the map camera on the target stage, places the player's cat beside it and, after
// a first clear, plays the unlocking of the newly reached stage.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ParticleEmitter.h"
#include "engine/ResetForTests.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"

class BackgroundLoader;
class StageIcon;
class StageIconManager;
class StageSelectManager;
class TouchMove;

class StageMapManager : public engine::Behaviour<StageMapManager> {
 public:
  enum class Mode { Normal = 0, Difficult = 1 };

  struct StageMap {
    Mode mode = Mode::Normal;
    std::string bgName;
    int mapMax = 1;
    int frameMax = 4;
    int stageMax = 200;
    int imageMax = 200;
  };

  static constexpr float CopyOffsetY = 560;
  static constexpr float UpperOffsetY = 200;

  static std::vector<StageMap>& StageMapList();
  static inline Mode CurrentMode = Mode::Normal;
  // None when the list is missing, empty or shorter than the current mode.
  static const StageMap* CurrentStageMap();
  // The stages on one page of a world's map: the one home of the page size.
  static int StagesPerPage(Mode mode);
  static inline engine::Handle<StageSelectManager> stageSelectManager;
  static inline bool autoNextStageOpen = false;
  static void SetNextStageMotion() { autoNextStageOpen = true; }

  engine::Handle<TouchMove> touchMove;
  engine::Handle<engine::GameObject> oldDraggablePanel;
  engine::Handle<engine::GameObject> oldDragUpper;
  std::vector<engine::Handle<BackgroundLoader>> backgroundLoaderList;
  float sizeExtra = 0;
  engine::Handle<engine::GameObject> backgroundScale;
  engine::Handle<StageIconManager> stageIconManager;
  engine::Handle<engine::ParticleEmitter> stageParticle;
  // The cat walking on the map: a cat of the house (its CatManager is on this object).
  engine::Handle<engine::GameObject> catIcon;
  engine::Handle<engine::UISprite> finger;
  int mapNo = 1;
  std::vector<engine::Handle<StageIcon>> oldStageIconList;
  float catScale = 0;
  // Builds a copy of a template icon under the same parent (the old event map's blocks).
  std::function<StageIcon*(StageIcon& templateIcon)> copyIcon;

  void Start() override;
  static void BindMethods(engine::MethodTable& t);

  void InitBackground();
  void InitStageIcon();
  void OldInitStageIcon();
  void InitTouchMovePos();
  void InitNextStageMotion();
  void InitCatIcon();
  void MoveCatIconPoint(float x, float y, float z);
  void PlayStageParticle();

  // The icon of the unlocking animation (stage number − 1 within the page).
  StageIcon* NextStageIcon() const;
  float IconScale() const;

  // Back to the values at program start (tests).
  static void ResetState();

 private:
  std::vector<StageIcon*> Icons() const;
  engine::Vector3 spriteScale_;
};

inline engine::ResetForTests resetStageMapManager{StageMapManager::ResetState};
