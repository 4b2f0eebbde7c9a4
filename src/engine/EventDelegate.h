#pragma once
// A click or submit binding: a target object and the name of a method on it. Firing a list sends
// each entry by name in list order; a destroyed target or an empty name is skipped, and no
// receiver is required.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MethodTable.h"

namespace engine {

struct EventDelegate {
  Handle<GameObject> target;
  std::string method;
  MessageArg arg;

  EventDelegate() = default;
  EventDelegate(GameObject* t, std::string m, MessageArg a = {})
      : target(t), method(std::move(m)), arg(std::move(a)) {}

  bool isValid() const { return target && !method.empty(); }
  void Execute() const;
  static void Execute(const std::vector<EventDelegate>& list);
};

}  // namespace engine
