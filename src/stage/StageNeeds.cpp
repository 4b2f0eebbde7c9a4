/*
 * Passes the stage's default requests on to the app manager or to the shell's needs. The three app
 * manager calls quietly do nothing while there is no instance, so a stage without the app around
 * it still runs.
 */
#include "stage/StageNeeds.h"

#include "shell/ShellNeeds.h"

void StageNeeds::PlaySoundOnAppManager(SoundType sound) {
  if (MainManager* m = MainManager::instance()) m->PlaySound(sound);
}

void StageNeeds::SetBgmOnAppManager(int bgm) {
  if (MainManager* m = MainManager::instance()) m->SetBGM(static_cast<MainManager::BgmType>(bgm));
}

void StageNeeds::AllSpriteTranslationInitOnAppManager() {
  if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
}

void StageNeeds::OpenInformationDialogOfShell(int dispType) {
  shell::ShellNeeds::Get().openInformationDialog(dispType);
}

void StageNeeds::SendEventToShell(const std::string& category, const std::string& action,
                                  const std::string& label) {
  shell::ShellNeeds::Get().sendEvent(category, action, label);
}
