// The house's side of the cat windows: opening the selection and a profile, and the notice
// window's variants for a kind for sale and a full set of kitten places.
#include "engine/GameObject.h"
#include "house/CageManager.h"
#include "house/CatIcon.h"
#include "house/CatSelectWindow.h"
#include "house/CatStatusWindow.h"
#include "shell/MainManager.h"

void CageManager::OpenCatSelectWindow() {
  if (CatSelectWindow* w = catSelectWindow.Get()) w->Open();
}

void CageManager::OpenCatStatusWindow(int catNo, int identityNo, float scale) {
  CatSelectWindow* select = catSelectWindow.Get();
  CatStatusWindow* status = catStatusWindow.Get();
  if (!select || !status || status->IsOpen()) return;
  CatIcon* icon = select->GetCatIcon(catNo, identityNo);
  if (!icon || icon->locked()) return;
  select->SetDesLabel();
  status->Open(catNo, identityNo, scale, icon);
}

void CageManager::DispCatOpenDescription(const std::string& openDescription,
                                         bool catBuyButtonActive) {
  OpenCatOverWindow(openDescription);
  if (!catBuyButtonActive) return;
  SetCatOverWindow(true);
  CatSelectWindow* select = catSelectWindow.Get();
  if (engine::GameObject* buy = select ? select->catBuyButtonObject.Get() : nullptr)
    buy->SetActive(true);
}

void CageManager::BabyCatMaxOpenDescription(const std::string& openDescription) {
  OpenCatOverWindow(openDescription);
  // The good-bye way out is offered only outside the selection, where its button acts.
  CatSelectWindow* select = catSelectWindow.Get();
  engine::GameObject* other = select ? select->selectButtonObject.Get() : nullptr;
  if (!other || select->IsOpen()) return;
  SetCatOverWindow(true);
  other->SetActive(true);
  if (engine::UILabel* label = select->selectButtonLabel.Get())
    label->setText(MainManager::GetLanguageIsJapanese(true) ? "お別れする" : "Good bye");
}
