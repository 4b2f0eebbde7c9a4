/*
 * Gives the map one way to handle its popups: each function that takes a window uses the object's
 * MessageWindow if it has one and otherwise works on the object itself. A null window is ignored
 * or answers false. The header functions look up the scene's Header on each call and keep the
 * reserved diamonds there.
 */
#include "stage/MapWindow.h"

#include "engine/Engine.h"
#include "engine/UILabel.h"
#include "shell/Header.h"
#include "shell/MessageWindow.h"

namespace mapwindow {

void Open(engine::GameObject* window) {
  if (!window) return;
  if (auto* m = window->GetComponent<MessageWindow>())
    m->Open();
  else
    window->SetActive(true);
}

void Close(engine::GameObject* window) {
  if (!window) return;
  if (auto* m = window->GetComponent<MessageWindow>())
    m->Close();
  else
    window->SetActive(false);
}

bool IsOpen(engine::GameObject* window) {
  if (!window) return false;
  if (auto* m = window->GetComponent<MessageWindow>()) return m->openFlag();
  return window->activeSelf();
}

// This can differ from IsOpen: a plain panel that is active under an inactive parent is open but
// not shown.
bool IsShown(engine::GameObject* window) {
  if (!window) return false;
  if (auto* m = window->GetComponent<MessageWindow>()) return m->GetWindowActiveInHierarchy();
  return window->activeInHierarchy();
}

void SetText(engine::GameObject* window, const char* text) {
  if (!window) return;
  // A popup component without a textMesh falls through to a label found below the object.
  if (auto* m = window->GetComponent<MessageWindow>(); m && m->textMesh) {
    m->setText(text);
    return;
  }
  if (auto* l = window->GetComponentInChildren<engine::UILabel>(true)) l->setText(text);
}

void SetLabel(engine::UILabel* label, const std::string& text) {
  if (label) label->setText(text);
}

std::vector<engine::GameObject*> AllPopups(engine::Engine& e) {
  std::vector<engine::GameObject*> out;
  for (MessageWindow* m : e.FindObjectsOfType<MessageWindow>(true)) out.push_back(&m->gameObject());
  return out;
}

}  // namespace mapwindow

namespace mapheader {

int Reserved(engine::Engine& e, int local) {
  if (Header* h = e.FindObjectOfType<Header>(true)) return h->diamondDummy;
  return local;
}

// With 30 diamonds and 12 reserved the label reads 18. Without a header nothing is stored, so the
// caller has to keep its own count, the one Reserved gives back as `local`.
void ShowReserved(engine::Engine& e, int reserved, int diamonds) {
  Header* h = e.FindObjectOfType<Header>(true);
  if (!h) return;
  h->diamondDummy = reserved;
  if (engine::UILabel* l = h->diamondNumDummy.Get()) {
    l->setText(std::to_string(diamonds - reserved));
    l->gameObject().SetActive(reserved > 0);
  }
}

}  // namespace mapheader
