/*
 * Turns the launcher with the aim and plays two one-shot frame animations, both stepped by one
 * shared helper.
 */
#include "bubble/Archery.h"

namespace bubble {

namespace {

// The timer restarts from zero and drops any excess, so one call moves at most one frame however
// long dt is. Passing the last frame returns to index 0 and clears the flag.
void Advance(bool& flag, float& timer, int& index, float frameTime, size_t frames, float dt) {
  if (!flag || timer >= frameTime) return;
  timer += dt;
  if (timer < frameTime) return;
  timer = 0;
  if (++index >= static_cast<int>(frames)) {
    index = 0;
    flag = false;
  }
}

}  // namespace

void Archery::StartAnimation() {
  animeFlag = true;
  animeIndex = 0;
  animeTimer = 0;
}

void Archery::StartstockAnimation() {
  stockAnimeFlag = true;
  stockAnimeIndex = 0;
  stockAnimeTimer = 0;
}

void Archery::Update(float angleArchery, float dt) {
  // Radians to degrees, less a quarter turn: pi gives 180 - 90 = 90.
  degrees_ = angleArchery * 57.29578f - 90.0f;
  UpdateSprite(dt);
  UpdateStockSprite(dt);
}

void Archery::UpdateSprite(float dt) {
  Advance(animeFlag, animeTimer, animeIndex, animeTime, animeSpriteNoArray.size(), dt);
}

void Archery::UpdateStockSprite(float dt) {
  Advance(stockAnimeFlag, stockAnimeTimer, stockAnimeIndex, stockAnimeTime,
          stockAnimeSpriteNoArray.size(), dt);
}

std::string Archery::spriteName() const {
  return "archery" + std::to_string(animeSpriteNoArray[animeIndex]);
}

std::string Archery::stockSpriteName() const {
  return "stock" + std::to_string(stockAnimeSpriteNoArray[stockAnimeIndex]);
}

}  // namespace bubble
