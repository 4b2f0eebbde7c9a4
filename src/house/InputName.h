#pragma once
// Shows the text of one label on another, every frame: a name that follows its source (the
// kitten's name under it as it walks away, as the profile shows it).
#include "engine/Component.h"
#include "engine/UILabel.h"

class InputName : public engine::Behaviour<InputName> {
 public:
  engine::Handle<engine::UILabel> textMesh;
  engine::Handle<engine::UILabel> uiLabel;

  void Update() override;
};
