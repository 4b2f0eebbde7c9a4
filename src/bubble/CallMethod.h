#pragma once
// A by-name call record: the board's hook lists are lists of these, sent entry by entry.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

struct CallMethod {
  engine::Handle<engine::GameObject> target;
  std::string methodName;
  std::string stringParam;

  // No target, or no receiver on it: nothing happens.
  void Send() const {
    engine::GameObject* t = target.Get();
    if (!t || methodName.empty()) return;
    t->SendMessage(methodName, stringParam);
  }
};

inline void SendAll(const std::vector<CallMethod>& list) {
  // A receiver may change the list it was called from; send the entries as they stood.
  std::vector<CallMethod> copy = list;
  for (const CallMethod& c : copy) c.Send();
}
