#pragma once
// The launcher display's state: its turn with the aim, and its two short sprite animations, the
// launcher's when a shot is fired and the stock frame's when a shot is fired or the queue swaps.
// Each animation steps through its frame numbers once and rests on its first frame again; a new
// start begins it anew. The board's presentation drives it each frame; the pictures read it.
#include <string>
#include <vector>

namespace bubble {

class Archery {
 public:
  float animeTime = 0.035f;  // seconds per frame of the launcher animation
  float stockAnimeTime = 0.05f;
  std::vector<int> animeSpriteNoArray{1, 2, 3, 4, 5, 6, 3};
  std::vector<int> stockAnimeSpriteNoArray{1, 2, 3, 4, 2};

  bool animeFlag = false;
  float animeTimer = 0;
  int animeIndex = 0;
  bool stockAnimeFlag = false;
  float stockAnimeTimer = 0;
  int stockAnimeIndex = 0;

  void StartAnimation();
  void StartstockAnimation();
  // One frame: the turn follows the launcher angle (radians, pi/2 straight up), then both
  // animations advance.
  void Update(float angleArchery, float dt);
  void UpdateSprite(float dt);
  void UpdateStockSprite(float dt);

  // Launcher turn in degrees: 0 straight up, positive to the left.
  float degrees() const { return degrees_; }
  std::string spriteName() const;       // "archery" and the frame's number
  std::string stockSpriteName() const;  // "stock" and the frame's number

 private:
  float degrees_ = 0;
};

}  // namespace bubble
