/*
 * Builds the map's two left-side buttons and the reward window that one of them opens.
 */
#include "scenes/MapRewardButtons.h"

#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "shop/services/RewardWindow.h"
#include "shop/video/VideoAdButton.h"

namespace scenes {

RewardWindow* AddMapRewardButtons(engine::Engine& e, engine::UIRoot& root) {
  shop::AddVideoLifeButton(e, root, {-215, 160, 0});
  // Built before its button, which takes the window as an argument.
  RewardWindow* window = shop::AddRewardWindow(e, &root.transform(), 700);
  shop::AddRewardWindowButton(e, &root.transform(), window, {-205, 55, 0});
  return window;
}

}  // namespace scenes
