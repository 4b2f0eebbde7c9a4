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

void LanguageToggle::Toggle() {
  MainManager::InitPreferences();
  MainManager::SetLanguageEverywhere(engine(), !MainManager::GetLanguageIsJapanese(false));
}

}  // namespace shell
