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
  bool toJapanese = !MainManager::GetLanguageIsJapanese(false);
  int value = toJapanese ? MainManager::languageJapanese : MainManager::languageEnglish;
  engine().preferences().SetInt(MainManager::settingLanguageKey, value);
  engine().preferences().SetInt(MainManager::settingButtonLanguageKey, value);
  MainManager* m = MainManager::instance();
  if (!m) return;
  for (bool buttons : {false, true}) {
    if (toJapanese) {
      m->AllSpriteTranslationJapanese(buttons);
    } else {
      m->AllSpriteTranslationEnglish(buttons);
    }
  }
}

}  // namespace shell
