#pragma once
// An advert slot as the app manager reaches it: it loads an advert, shows the loaded one at a
// placement, or plays one (loads and shows). The shop's advert controller is the slot; the shell
// holds only the handle, which the shop fills at start-up.
#include <functional>

#include "shell/AndroidKeys.h"

namespace shell {

class AdSlot : public engine::Behaviour<AdSlot, Zorvan::Android::AndroidButton> {
 public:
  using Result = std::function<void(bool)>;
  virtual void Load() = 0;
  virtual void Show(Result result) = 0;
  virtual void Play(Result finally) = 0;
  virtual void SetPlacement(int placement) = 0;
};

}  // namespace shell
