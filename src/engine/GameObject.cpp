#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() {
  // Components go first, while the object they point to still exists.
  components_.clear();
}

// The frame walks every object several times; the answer is kept until the hierarchy moves.
bool GameObject::WorkOutActive() const {
  const Transform* parent = transform_.parent();
  bool on = active_ && (!parent || parent->gameObject().activeInHierarchy());
  activeStamp_ = hierarchyGeneration_;
  activeCached_ = on;
  return on;
}

void GameObject::SetActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  HierarchyChanged();
  ActivationChanged();
}

void GameObject::ActivationChanged() {
  engine_.Awaken(*this);
  engine_.NotifyEnableState(*this);
  for (Transform* child : transform_.children()) child->gameObject().ActivationChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  steps_ |= c->steps_;
  components_.push_back(std::move(component));
  engine_.MarkStartsPending();
  engine_.ComponentsChanged();
  if (activeInHierarchy()) {
    c->awoken_ = true;
    Guard("Awake", *c, [c] { c->Awake(); });
    // Awake may have destroyed or disabled it.
    if (c->enabled_ && !c->destroyPending_ && !c->enableNotified_ && activeInHierarchy()) {
      c->enableNotified_ = true;
      Guard("OnEnable", *c, [c] { c->OnEnable(); });
    }
  }
}

SendResult GameObject::SendMessage(std::string_view method, MessageArg arg) {
  if (method.empty() || !activeInHierarchy()) return SendResult::NoReceiver;
  SendResult result = SendResult::NoReceiver;
  Handle<GameObject> self(this);
  // Index loop: a receiver may add components; the handle catches a receiver that frees us.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const BoundMethod* m = c->Methods().Find(method);
    if (!m) continue;
    result = SendResult::Sent;
    Guard("message", *c, [&] { m->invoke(*c, arg); });
    if (!self) break;
  }
  return result;
}

SendResult GameObject::BroadcastMessage(std::string_view method, MessageArg arg) {
  SendResult result = SendMessage(method, arg);
  auto children = transform_.children();
  for (Transform* child : children) {
    if (child->gameObject().BroadcastMessage(method, arg) == SendResult::Sent)
      result = SendResult::Sent;
  }
  return result;
}

}  // namespace engine
