/*
 * Forwards a component's calls to the object that owns it and to the engine's task runner, where
 * the component itself stands for its own tasks. Apart from Methods, these calls need owner_ to be
 * set already.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}
Engine& Component::engine() const {
  return owner_->engine();
}

const MethodTable& Component::Methods() const {
  return MethodTable::For<Component>();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Moved on before the notice, so code that the notice runs already sees the new generation.
  ++liveGeneration_;
  owner_->engine().NotifyEnableState(*owner_);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy();
}

TaskRef Component::StartTask(Task task) {
  return engine().tasks().Start(*this, std::move(task));
}
void Component::StopTask(const TaskRef& ref) {
  engine().tasks().Stop(ref);
}
void Component::StopAllTasks() {
  engine().tasks().StopAll(*this);
}

SendResult Component::SendMessage(std::string_view method, MessageArg arg) const {
  return owner_->SendMessage(method, std::move(arg));
}

}  // namespace engine
