/*
 * Puts a DiamondShop component on the window and hands it the existing rows, a new reward row and
 * an empty offer slot. Both additions start inactive and share the first row's height, and their
 * final place is left to the component.
 */
#include "shop/DiamondShopWindow.h"

#include "engine/Engine.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"
#include "shop/services/RewardWindow.h"
#include "shopcore/DiamondShop.h"

namespace shop {

DiamondShop* AddDiamondShopRows(engine::Engine& e, engine::GameObject* window,
                                std::vector<engine::GameObject*> rows, RewardWindow* rewards,
                                int depth) {
  const shell::UiBuilder ui{e};
  const bool jp = MainManager::GetLanguageIsJapanese(true);
  engine::Transform* t = &window->transform();
  // With no rows the height falls back to zero; otherwise the first row must not be null.
  const engine::Vector3 first =
      rows.empty() ? engine::Vector3{} : rows[0]->transform().localPosition;
  auto* shop = window->AddComponent<DiamondShop>();
  for (engine::GameObject* row : rows) shop->rows.emplace_back(row);
  // A null `rewards` gives a button with no click bound. The caption is picked once, by the button
  // language at build time.
  engine::GameObject* reward =
      ui.Button(t, {.name = "Reward Row",
                    .sprite = "button_ok",
                    .pos = {0, first.y, 0},
                    .size = {240, 56},
                    .depth = depth,
                    .target = rewards ? &rewards->gameObject() : nullptr,
                    .method = "InitReward",
                    .caption = jp ? "無料でダイヤをゲット" : "Free diamonds"});
  reward->SetActive(false);
  shop->rewardObject = reward;
  // The offer wall has no network on the desktop: an empty slot that its switch shows or hides.
  engine::GameObject* offer = ui.Node(t, {.name = "TapJoy Offer", .pos = {150, first.y, 0}});
  offer->SetActive(false);
  shop->tapJoyObject = offer;
  return shop;
}

}  // namespace shop
