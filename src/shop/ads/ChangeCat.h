#pragma once
// The small animated cat a screen shows beside an advert placement: one of four cats, drawn at
// random, blinking between two frames every 0.75 s, shown only while the advert table enables
// its placement. A tap on it plays its slot.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UISprite.h"
#include "shop/ads/AdSetting.h"

namespace Zorvan::Android::Ad {
class AdController;
}

class ChangeCat : public engine::Behaviour<ChangeCat> {
 public:
  static constexpr float BlinkTime = 0.75f;

  int catnum = 1;
  float timer = 0;
  engine::Handle<engine::UISprite> cat;
  engine::Handle<Zorvan::Android::Ad::AdController> ad;

  void Awake() override;
  void Update() override;
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable&) {}
};

namespace shop {
// The cat of `setting` at `at` under `parent`, with its advert slot (an interstitial on tap).
ChangeCat* AddChangeCat(engine::Engine& e, engine::Transform* parent, Zorvan::AdSetting setting,
                        engine::Vector3 at);
}  // namespace shop
