#include "shell/LanguageLabel.h"

#include "engine/Engine.h"
#include "shell/MainManager.h"

namespace shell {

void LanguageLabel::Update() {
  engine::UILabel* l = label.Get();
  if (!l) return;
  const std::string& wanted = MainManager::GetLanguageIsJapanese(buttonLanguage) ? jp : en;
  if (l->text() != wanted) l->setText(wanted);
}

void FollowLanguage(engine::UILabel* label, std::string jp, std::string en, bool button) {
  if (!label) return;
  label->setText(MainManager::GetLanguageIsJapanese(button) ? jp : en);
  auto* lang = label->gameObject().AddComponent<LanguageLabel>();
  lang->label = label;
  lang->jp = std::move(jp);
  lang->en = std::move(en);
  lang->buttonLanguage = button;
}

void LanguageToggle::Toggle() {
  MainManager::InitPreferences();
  MainManager::SetLanguageEverywhere(engine(), !MainManager::GetLanguageIsJapanese(false));
}

}  // namespace shell
