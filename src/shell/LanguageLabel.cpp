/*
 * Keeps labels in the player's language and passes a language change on to every component that
 * binds the change method. FollowLanguage sets a label up, LanguageLabel redraws it, and
 * AnnounceLanguageChange finds the receivers by their method tables.
 */
#include "shell/LanguageLabel.h"

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "shell/MainManager.h"

namespace shell {

void LanguageLabel::Refresh() {
  engine::UILabel* l = label.Get();
  if (!l) return;
  const std::string& wanted = MainManager::GetLanguageIsJapanese(buttonLanguage) ? jp : en;
  // Refresh also runs from Update, so an unchanged text is not set again.
  if (l->text() != wanted) l->setText(wanted);
}

void FollowLanguage(engine::UILabel* label, std::string jp, std::string en, bool button) {
  if (!label) return;
  // Has to come before the moves below, which empty both strings.
  label->setText(MainManager::GetLanguageIsJapanese(button) ? jp : en);
  auto* lang = label->gameObject().AddComponent<LanguageLabel>();
  lang->label = label;
  lang->jp = std::move(jp);
  lang->en = std::move(en);
  lang->buttonLanguage = button;
}

void AnnounceLanguageChange(engine::Engine& engine) {
  // Handles first: a receiver may build or destroy objects.
  std::vector<engine::Handle<engine::Component>> receivers;
  for (engine::Component* c : engine.FindObjectsOfType<engine::Component>(true))
    if (c->Methods().Find(kLanguageChanged)) receivers.emplace_back(c);
  for (auto& h : receivers) {
    engine::Component* c = h.Get();
    // An earlier receiver may have destroyed this one.
    if (!c) continue;
    if (const engine::BoundMethod* m = c->Methods().Find(kLanguageChanged))
      engine::Guard(kLanguageChanged, *c, [&] { m->invoke(*c, {}); });
  }
}

void LanguageToggle::Toggle() {
  MainManager::InitPreferences();
  // The text language alone decides the new value, even if the button language differed.
  MainManager::SetLanguageEverywhere(engine(), !MainManager::GetLanguageIsJapanese(false));
}

}  // namespace shell
