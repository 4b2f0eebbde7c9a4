#pragma once
// The board's sparkles and sounds. Particles are small sprites from a fixed pool, burst at a point
// in the colour of the bubble's picture; sounds go to the engine's audio. Its random stream is its
// own, so effects never move the game's draws.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/UISprite.h"

namespace bubble {

class BoardEffects : public engine::Behaviour<BoardEffects> {
 public:
  static constexpr int kPoolSize = 96;
  static constexpr int kBurst = 8;
  static constexpr float kLifetime = 0.45f;

  engine::Random random{1};
  // Whether the board is silent; by default the player's mute flags (music off silences the
  // board as well, effects off silences every effect).
  std::function<bool()> soundOff = PlayerMuted;
  static bool PlayerMuted();

  // Builds the pool under the effects object; call once after adding the component.
  void BuildPool(int depth);
  bool SoundOn() const { return !soundOff || !soundOff(); }
  void PlaySound(const std::string& name);
  // A burst at a board position in the colour of a sprite's stand-in picture.
  void PlayParticle(engine::Vector2 at, const std::string& spriteName);
  int liveParticles() const;

  void Update() override;
  double StepDueIn() const override;  // while a spark flies

 private:
  struct Spark {
    engine::Handle<engine::UISprite> sprite;
    engine::Vector2 position, velocity;
    float age = kLifetime;
  };
  std::vector<Spark> pool_;
  size_t next_ = 0;
};

}  // namespace bubble
