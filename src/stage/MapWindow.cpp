#include "stage/MapWindow.h"

#include "engine/Engine.h"
#include "engine/UILabel.h"

namespace mapwindow {

void Open(engine::GameObject* window) {
  if (window) window->SetActive(true);
}

void Close(engine::GameObject* window) {
  if (window) window->SetActive(false);
}

bool IsOpen(engine::GameObject* window) {
  return window && window->activeSelf();
}

bool IsShown(engine::GameObject* window) {
  return window && window->activeInHierarchy();
}

void SetText(engine::GameObject* window, const char* text) {
  if (!window) return;
  if (auto* l = window->GetComponentInChildren<engine::UILabel>(true)) l->setText(text);
}

std::vector<engine::GameObject*> AllPopups(engine::Engine&) {
  return {};
}

}  // namespace mapwindow

namespace mapheader {

int Reserved(engine::Engine&, int local) {
  return local;
}

void ShowReserved(engine::Engine&, int, int) {}

}  // namespace mapheader
