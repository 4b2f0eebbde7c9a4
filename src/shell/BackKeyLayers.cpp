#include "shell/BackKeyLayers.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/WindowStack.h"
#include "shell/MessageWindow.h"

namespace shell {
namespace {

engine::WindowStack* Stack() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &e->Service<engine::WindowStack>() : nullptr;
}

}  // namespace

void BackKeyLayers::Push(BackKeyLayer layer) {
  if (engine::WindowStack* s = Stack())
    s->Push({.owner = layer.owner,
             .parts = std::move(layer.parts),
             .isOpen = std::move(layer.isOpen),
             .close = std::move(layer.close),
             .modal = layer.modal,
             .ownSteps = std::move(layer.ownSteps)});
}

void BackKeyLayers::PushPopup(MessageWindow* popup) {
  if (popup) popup->OfferToWindowStack();
}

void BackKeyLayers::PushOwnSteps(engine::GameObject* owner) {
  engine::WindowStack* s = Stack();
  if (!s || !owner) return;
  engine::Handle<engine::GameObject> h(owner);
  s->Push({.owner = h,
           .isOpen = [h] { return h && h->activeInHierarchy(); },
           .isShown = [] { return false; },
           .close = [] {},
           .modal = false,
           .ownSteps = [] { return true; }});
}

void BackKeyLayers::Remove(const engine::GameObject* owner) {
  if (engine::WindowStack* s = Stack()) s->Remove(owner);
}

bool BackKeyLayers::CloseTopmost() {
  engine::WindowStack* s = Stack();
  return s && s->CloseTopmost();
}

bool BackKeyLayers::AnyOpen() {
  engine::WindowStack* s = Stack();
  return s && s->AnyOpen();
}

}  // namespace shell
