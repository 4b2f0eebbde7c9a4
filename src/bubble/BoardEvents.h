#pragma once
// What the logic tells its surroundings. Hooks are the moments the scene's by-name lists run;
// events are what the presentation draws (pops, falls, particles, the shooter's moves).
#include <vector>

#include "engine/Math.h"

namespace bubble {

class BoardHooks {
 public:
  virtual ~BoardHooks() = default;
  virtual void InitTutorial() {}
  virtual void ShootSuccess() {}
  virtual void CollectFinish() {}
  virtual void DiamondEnd() {}
  virtual void Score(int /*addScoreValue*/) {}
  // The star bubble was paid for: the stage clears its armed state.
  virtual void StarBubbleUsed() {}
};

enum class EventType {
  Pop,           // a cell's display copy pops
  Fall,          // a cell's display copy falls
  Particle,      // the change or pop effect at a cell
  StarParticle,  // the loaded bubble's effect
  Fired,         // launcher and stock animations
  Swapped,       // loaded and stock traded colours
  Supplemented,  // the buffer bubble slides in
  Reloaded,      // the shot settled and the loaded bubble is back
};

struct BoardEvent {
  EventType type;
  int x = -1, y = -1;
  int kind = 0;
  bool diamond = false;
  engine::Vector2 position;
  bool sound = true;  // a pop or fall plays its sounds
};

using BoardEvents = std::vector<BoardEvent>;

}  // namespace bubble
