#pragma once
// A plain heads-up line for the scene "Stage" (moves left, score, targets left, the result) until
// the stage play work builds the real heads-up widgets. Everything it shows it reads from the
// stage play stand-in and the board; nothing reads it back, so replacing it touches nothing else:
// remove BuildStageHudStandIn from BuildStage and this file.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UILabel.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace scenes {

class StagePlaySeam;

class StageHudStandIn : public engine::Behaviour<StageHudStandIn> {
 public:
  engine::Handle<StagePlaySeam> seam;
  engine::Handle<engine::UILabel> label;
  void LateUpdate() override;
};

// Builds the line under the UI root, above the roof.
StageHudStandIn* BuildStageHudStandIn(engine::Engine& engine, engine::Transform* uiRoot,
                                      StagePlaySeam* seam);

}  // namespace scenes
