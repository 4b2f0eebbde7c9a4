#pragma once
// A label that shows its Japanese or English text by the player's text (or button) language,
// and the control that switches both languages at once.
#include <string>

#include "engine/UILabel.h"

namespace shell {

class LanguageLabel : public engine::Behaviour<LanguageLabel> {
 public:
  engine::Handle<engine::UILabel> label;
  std::string jp;
  std::string en;
  bool buttonLanguage = false;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
};

// Shows `jp` or `en` on `label` now and whenever the language changes (the button language
// when `button`, else the text language).
void FollowLanguage(engine::UILabel* label, std::string jp, std::string en, bool button = false);

class LanguageToggle : public engine::Behaviour<LanguageToggle> {
 public:
  // Stores the other language for texts and buttons and swaps every loaded sprite.
  void Toggle();
  static void BindMethods(engine::MethodTable& t) { t.Bind("Toggle", &LanguageToggle::Toggle); }
};

}  // namespace shell
