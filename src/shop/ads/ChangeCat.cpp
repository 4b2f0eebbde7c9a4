/*
 * Shows a blinking cat while its placement is enabled. AddChangeCat puts the slot and the
 * ChangeCat on one node and the picture on a child; Update then switches the child and picks its
 * frame.
 */
#include "shop/ads/ChangeCat.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/UIButton.h"
#include "shell/UiBuilder.h"
#include "shop/ads/AdController.h"
#include "shop/ads/AdManager.h"

using Zorvan::Android::Ad::AdController;
using Zorvan::Android::Ad::AdManager;

void ChangeCat::Awake() {
  // The upper bound is exclusive, giving 1 to 4.
  catnum = engine().random().Range(1, 5);
}

void ChangeCat::Update() {
  AdController* slot = ad.Get();
  engine::UISprite* s = cat.Get();
  if (!s) return;
  // The table may arrive after the screen: the cat follows it.
  const bool enabled = slot && AdManager::AdEnabled(slot->adSetting);
  // Hides the picture's object, not this component's own, so Update can show it again later.
  s->gameObject().SetActive(enabled);
  if (!enabled) return;
  timer += engine().time().deltaTime();
  if (timer > 2 * BlinkTime) timer = 0;
  s->spriteName = "cat" + std::to_string(catnum) + (timer > BlinkTime ? "_5" : "_4");
}

double ChangeCat::StepDueIn() const {
  engine::UISprite* s = cat.Get();
  if (!s || !s->gameObject().activeSelf()) return kNever;
  // At 0.5 s the next change is 0.25 s away; at 1.0 s it is 0.5 s.
  return std::max(0.0f, (timer > BlinkTime ? 2 * BlinkTime : BlinkTime) - timer);  // next blink
}

namespace shop {

ChangeCat* AddChangeCat(engine::Engine& e, engine::Transform* parent, Zorvan::AdSetting setting,
                        engine::Vector3 at) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = "Change Cat", .pos = at});
  auto* slot = node->AddComponent<AdController>();
  slot->adSetting = setting;
  slot->adType = Zorvan::Android::Ad::AdType::Interstitial;
  auto* c = node->AddComponent<ChangeCat>();
  c->ad = slot;
  // The tap goes to the node, where the slot sits, not to the picture.
  engine::GameObject* picture = ui.Button(&node->transform(), {.name = "Change Cat Picture",
                                                               .sprite = "cat1_4",
                                                               .size = {110, 110},
                                                               .depth = 6,
                                                               .target = node,
                                                               .method = "OnClick"});
  c->cat = picture->GetComponent<engine::UISprite>();
  // Hidden until Update finds the placement enabled.
  picture->SetActive(false);
  return c;
}

}  // namespace shop
