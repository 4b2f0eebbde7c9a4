#include "shell/BackKeyLayers.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ResetForTests.h"
#include "shell/MessageWindow.h"

namespace shell {
namespace {

std::vector<BackKeyLayer>& Stack() {
  static std::vector<BackKeyLayer> stack;
  return stack;
}

const engine::ResetForTests kReset([] { Stack().clear(); });

bool Live(const BackKeyLayer& l) {
  return l.owner.Get() && l.isOpen && l.isOpen();
}

void DropClosed() {
  std::erase_if(Stack(), [](const BackKeyLayer& l) { return !Live(l); });
}

}  // namespace

void BackKeyLayers::Push(BackKeyLayer layer) {
  Remove(layer.owner.Get());
  Stack().push_back(std::move(layer));
}

void BackKeyLayers::PushPopup(MessageWindow* popup) {
  if (!popup) return;
  engine::Handle<MessageWindow> h(popup);
  Push({&popup->gameObject(), [h] { return h && h.Get()->openFlag(); },
        [h] {
          if (h) h.Get()->Close();
        }});
}

void BackKeyLayers::Remove(const engine::GameObject* owner) {
  std::erase_if(
      Stack(), [owner](const BackKeyLayer& l) { return !l.owner.Get() || l.owner.Get() == owner; });
}

bool BackKeyLayers::CloseTopmost() {
  DropClosed();
  if (Stack().empty()) return false;
  BackKeyLayer top = Stack().back();
  Stack().pop_back();
  if (top.close) top.close();
  return true;
}

bool BackKeyLayers::AnyOpen() {
  DropClosed();
  return !Stack().empty();
}

}  // namespace shell
