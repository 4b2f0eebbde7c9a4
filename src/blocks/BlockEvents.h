#pragma once
// What the block board tells its surroundings. Hooks are the moments the scene's by-name lists
// run and the services the board asks of the stage; events are what the presentation plays
// (effects from the pools, bursts), collected per step.
#include <string>
#include <vector>

namespace blocks {

class BlockHooks {
 public:
  virtual ~BlockHooks() = default;
  virtual void SwapSuccess() {}
  virtual void JudgeTiming() {}
  virtual void ComboFinish() {}
  // A count-down block reached zero: the stage takes the text as move damage.
  virtual void RestTouchTimeBomb(const std::string& /*damage*/) {}
  // A kind's release call by name on the board's own object ("AddTimeBlockBonus").
  virtual void KindCall(const std::string& /*methodName*/, const std::string& /*param*/) {}
  // The global time scale the slow mode asks for (1 when it ends).
  virtual void TimeScale(float /*scale*/) {}
  // No move can be made: the popup opens with this text.
  virtual void Stalemate(const std::string& /*text*/) {}
};

enum class EffectType {
  Release,         // a release burst from a piece
  TypeChange,      // the type-change flash
  Damage,          // a side hit or a hit that leaves life
  LineX,           // the row release
  LineY,           // the column release
  Nine,            // the 3x3 release
  Rainbow,         // the same-colour sparkle
  TimeBomb,        // the flying time-bomb mark (random release)
  EnemyExplosion,  // an enemy leaves the board
  PlateBreak,      // a plate breaks
  Explosion,       // the kind's explosion particle
  BigParticle,     // the kind's large release particle
  Particle,        // the piece's own burst (end of a reset, a colour changer's new colour)
};

struct BlockEvent {
  EffectType type;
  int x = -1, y = -1;
  int kind = 0;  // the piece's kind (for a type change: the kind it becomes)
  int color = 0;
  // The material a piece's own burst plays in: the piece's at the moment, or a long swapper's.
  std::string material;
};

using BlockEvents = std::vector<BlockEvent>;

}  // namespace blocks
