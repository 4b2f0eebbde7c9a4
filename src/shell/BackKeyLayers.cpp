/*
 * Turns the shell's kinds of layer into entries of the engine's window stack, which holds the
 * state; nothing is kept here. The kinds differ in their callbacks: whether an entry counts as
 * open, as shown, or as going on by its own steps. Without a current engine the pushes do nothing
 * and the queries answer false.
 */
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

void BackKeyLayers::PushOwnSteps(engine::GameObject* owner,
                                 std::vector<engine::Handle<engine::GameObject>> parts) {
  engine::WindowStack* s = Stack();
  if (!s || !owner) return;
  engine::Handle<engine::GameObject> h(owner);
  // Captures handles, so a destroyed object simply counts as not shown, and its own copy of parts,
  // because the vector itself is moved into the entry below. A visible part keeps the entry shown
  // after the owner is hidden, while isOpen asks the owner alone.
  auto shown = [h, parts] {
    if (h && h->activeInHierarchy()) return true;
    for (const auto& p : parts)
      if (p && p->activeInHierarchy()) return true;
    return false;
  };
  s->Push({.owner = h,
           .parts = std::move(parts),
           .isOpen = [h] { return h && h->activeInHierarchy(); },
           .isShown = std::move(shown),
           .close = [] {},
           .modal = true,
           .ownSteps = [] { return true; }});
}

void BackKeyLayers::PushMessage(engine::GameObject* message, bool holdsTaps) {
  engine::WindowStack* s = Stack();
  if (!s || !message) return;
  engine::Handle<engine::GameObject> h(message);
  // isOpen stays false so the back key passes the message by; isShown still follows the object.
  s->Push({.owner = h,
           .isOpen = [] { return false; },
           .isShown = [h] { return h && h->activeInHierarchy(); },
           .modal = holdsTaps});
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
