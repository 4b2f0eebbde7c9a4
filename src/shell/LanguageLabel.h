#pragma once
// A label that shows its Japanese or English text by the player's text (or button) language,
// the control that switches both languages at once, and the one way a language change reaches
// every built window: each component that shows words of its own binds "OnLanguageChanged".
#include <string>

#include "engine/UILabel.h"

namespace shell {

class LanguageLabel : public engine::Behaviour<LanguageLabel> {
 public:
  engine::Handle<engine::UILabel> label;
  std::string jp;
  std::string en;
  bool buttonLanguage = false;
  void Update() override { Refresh(); }
  double StepDueIn() const override { return kNever; }  // a language changes by input only
  void Refresh();
  static void BindMethods(engine::MethodTable& t) {
    t.Bind("OnLanguageChanged", &LanguageLabel::Refresh);
  }
};

// The method a component binds to redraw its words when the language changes.
inline constexpr const char* kLanguageChanged = "OnLanguageChanged";
// Calls kLanguageChanged on every component that binds it, on active and inactive objects
// alike, so a closed window is right when it opens and an open one is right at once.
void AnnounceLanguageChange(engine::Engine& engine);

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
