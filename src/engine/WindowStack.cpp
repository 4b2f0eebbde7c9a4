#include "engine/WindowStack.h"

#include <algorithm>
#include <limits>

#include "engine/Camera.h"
#include "engine/CameraStack.h"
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

bool WindowStack::OwnSteps(const Window& w) {
  return w.ownSteps && w.ownSteps();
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

int WindowStack::TopmostOpen() {
  Refresh();
  for (size_t i : order_)
    if (stack_[i].holdsOver && Live(stack_[i]) && OwnSteps(stack_[i])) return kHeld;
  for (size_t k = order_.size(); k-- > 0;) {
    const size_t i = order_[k];
    if (!Live(stack_[i])) continue;
    // The key is taken, and nothing under the window goes either.
    return OwnSteps(stack_[i]) ? kHeld : static_cast<int>(i);
  }
  return kNone;
}

bool WindowStack::HoldsBackKey() {
  return TopmostOpen() == kHeld;
}

bool WindowStack::CloseTopmost() {
  const int i = TopmostOpen();
  if (i == kNone) return false;
  if (i == kHeld) return true;
  Window top = stack_[static_cast<size_t>(i)];
  if (top.close) top.close();
  // A window that is still open after its close (it shut something inside it, or cannot
  // close) keeps its place; one that closed leaves once it is no longer shown.
  Refresh();
  return true;
}

bool WindowStack::AnyOpen() {
  return std::any_of(stack_.begin(), stack_.end(), Live);
}

std::vector<GameObject*> WindowStack::Shown() {
  Refresh();
  std::vector<GameObject*> out;
  for (size_t i : order_)
    if (ShownNow(stack_[i])) out.push_back(stack_[i].owner.Get());
  return out;
}

std::vector<GameObject*> WindowStack::Open() {
  Refresh();
  std::vector<GameObject*> out;
  for (size_t i : order_)
    if (Live(stack_[i])) out.push_back(stack_[i].owner.Get());
  return out;
}

void WindowStack::Refresh() {
  std::erase_if(stack_, [](const Window& w) { return !Live(w) && !ShownNow(w); });
  // The windows stand as they are drawn: by the depth of the camera that draws them, then in
  // the order they opened.
  CameraStack& cameras = engine_.Service<CameraStack>();
  cameras.Refresh();
  depths_.clear();
  for (const Window& w : stack_) {
    const Camera* c = w.owner.Get() ? cameras.TopCameraOf(*w.owner.Get()) : nullptr;
    depths_.push_back(c ? c->depth : -std::numeric_limits<float>::infinity());
  }
  order_.resize(stack_.size());
  for (size_t i = 0; i < order_.size(); ++i) order_[i] = i;
  // An insertion sort keeps the opening order among equals and, unlike std::stable_sort, takes
  // no scratch buffer: this runs every frame, over a few windows.
  for (size_t i = 1; i < order_.size(); ++i)
    for (size_t j = i; j > 0 && depths_[order_[j]] < depths_[order_[j - 1]]; --j)
      std::swap(order_[j], order_[j - 1]);
  ranks_.clear();
  topModal_ = 0;
  topModalDepth_ = 0;
  int rank = 0;
  for (size_t i : order_) {
    const Window& w = stack_[i];
    if (!ShownNow(w)) continue;
    ++rank;
    ranks_.push_back({w.owner.Get(), rank});
    for (const auto& p : w.parts)
      if (p.Get() && p.Get() != w.owner.Get()) ranks_.push_back({p.Get(), rank});
    if (w.modal) {
      topModal_ = rank;
      topModalDepth_ = depths_[i];
    }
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

std::vector<GameObject*> WindowStack::PartsOf(const GameObject& owner) const {
  std::vector<GameObject*> out;
  for (const Window& w : stack_)
    if (w.owner.Get() == &owner)
      for (const auto& p : w.parts)
        if (p.Get() && p.Get() != &owner && !p->transform().IsChildOf(&owner.transform()))
          out.push_back(p.Get());
  return out;
}

bool WindowStack::ModalShown(const GameObject& owner) const {
  for (const Window& w : stack_)
    if (w.owner.Get() == &owner) return w.modal && ShownNow(w);
  return false;
}

bool WindowStack::Touchable(const GameObject& object, float cameraDepth) const {
  if (topModal_ == 0 || cameraDepth > topModalDepth_) return true;
  return RankOf(object) >= topModal_;
}

}  // namespace engine
