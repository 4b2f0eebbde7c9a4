#include "engine/WindowStack.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

bool WindowStack::Live(const Window& w) {
  return w.owner.Get() && w.isOpen && w.isOpen();
}

bool WindowStack::ShownNow(const Window& w) {
  GameObject* o = w.owner.Get();
  if (!o || o->destroyPending() || !o->activeInHierarchy()) return false;
  if (w.isShown) return w.isShown();
  return w.isOpen && w.isOpen();
}

void WindowStack::Push(Window window) {
  std::erase_if(stack_, [&](const Window& w) {
    return !w.owner.Get() || w.owner.Get() == window.owner.Get();
  });
  stack_.push_back(std::move(window));
  Refresh();
}

void WindowStack::Remove(const GameObject* owner) {
  std::erase_if(stack_,
                [owner](const Window& w) { return !w.owner.Get() || w.owner.Get() == owner; });
  Refresh();
}

bool WindowStack::CloseTopmost() {
  for (size_t i = stack_.size(); i-- > 0;) {
    if (!Live(stack_[i])) continue;
    Window top = stack_[i];
    if (top.close) top.close();
    // A window that is still open after its close (it shut something inside it, or cannot
    // close) keeps its place; one that closed leaves once it is no longer shown.
    Refresh();
    return true;
  }
  Refresh();
  return false;
}

bool WindowStack::AnyOpen() {
  return std::any_of(stack_.begin(), stack_.end(), Live);
}

std::vector<GameObject*> WindowStack::Shown() {
  std::vector<GameObject*> out;
  for (const Window& w : stack_)
    if (ShownNow(w)) out.push_back(w.owner.Get());
  return out;
}

std::vector<GameObject*> WindowStack::Open() {
  std::vector<GameObject*> out;
  for (const Window& w : stack_)
    if (Live(w)) out.push_back(w.owner.Get());
  return out;
}

void WindowStack::Refresh() {
  std::erase_if(stack_, [](const Window& w) { return !Live(w) && !ShownNow(w); });
  ranks_.clear();
  topModal_ = 0;
  int rank = 0;
  const Window* top = nullptr;
  for (const Window& w : stack_) {
    if (!ShownNow(w)) continue;
    ++rank;
    ranks_.push_back({w.owner.Get(), rank});
    for (const auto& p : w.parts)
      if (p.Get() && p.Get() != w.owner.Get()) ranks_.push_back({p.Get(), rank});
    if (w.modal) {
      topModal_ = rank;
      top = &w;
    }
  }
  topModalDepth_ = 0;
  if (!top) return;
  bool any = false;
  // Asked every frame a modal window is open: the engine's remembered list, not a walk of every
  // object, with the active and enabled cameras the walk would find.
  for (Camera* c : engine_.AllComponentsOfType<Camera>()) {
    const GameObject& g = c->gameObject();
    if (g.destroyPending() || !g.activeInHierarchy() || !c->enabled()) continue;
    bool draws = c->SeesLayer(top->owner.Get()->layer);
    for (const auto& p : top->parts) draws = draws || (p.Get() && c->SeesLayer(p.Get()->layer));
    if (!draws) continue;
    topModalDepth_ = any ? std::max(topModalDepth_, c->depth) : c->depth;
    any = true;
  }
}

int WindowStack::RankOf(const GameObject& object) const {
  if (ranks_.empty()) return 0;
  int best = 0;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject* g = &t->gameObject();
    for (const Ranked& r : ranks_)
      if (r.root == g) best = std::max(best, r.rank);
  }
  return best;
}

bool WindowStack::Touchable(const GameObject& object, float cameraDepth) const {
  if (topModal_ == 0 || cameraDepth > topModalDepth_) return true;
  return RankOf(object) >= topModal_;
}

}  // namespace engine
