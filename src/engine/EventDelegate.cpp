#include "engine/EventDelegate.h"

namespace engine {

void EventDelegate::Execute() const {
  if (GameObject* o = target.Get(); o && !method.empty()) o->SendMessage(method, arg);
}

void EventDelegate::Execute(const std::vector<EventDelegate>& list) {
  // A receiver may change the list (rebind the button); walk a copy.
  auto copy = list;
  for (auto& d : copy) d.Execute();
}

}  // namespace engine
