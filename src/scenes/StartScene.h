#pragma once
#include "engine/Component.h"

namespace engine {
class Engine;
}

namespace scenes {

// The boot scene's only object: on its second frame it asks for the title.
class Starter : public engine::Behaviour<Starter> {
 public:
  void Update() override;

 private:
  int frames_ = 0;
  bool requested_ = false;
};

void BuildStart(engine::Engine& engine);

}  // namespace scenes
