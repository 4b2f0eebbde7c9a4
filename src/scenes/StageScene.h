#pragma once
// The scene "Stage": the UI root and camera, the board with its walls, roof, launcher and guide
// dots and its display, the stock bubble's tap, and the stage play (StagePlayBuilder).
#include "bubble/BoardSetup.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class BubbleManager;

namespace scenes {

// The board of the next "Stage" loads, given by the caller (tests, benchmarks, the simulation);
// without one the chosen stage of the current world (WorldManager) is played.
void SetStageBoardSetup(const bubble::BoardSetup& setup);
void ClearStageBoardSetup();
bubble::BoardSetup StageBoardSetup();
// Whether the next "Stage" load draws the board (on by default); tests compare runs without it.
void SetStageDisplay(bool on);

void BuildStage(engine::Engine& engine);

}  // namespace scenes
