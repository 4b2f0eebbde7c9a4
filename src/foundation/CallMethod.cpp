/*
 * Delivers callback records as messages by method name, resolving the target handle anew at each
 * send.
 */
#include "foundation/CallMethod.h"

void CallMethod::Send(const std::string& param) const {
  if (engine::GameObject* o = target.Get()) o->SendMessage(methodName, param);
}

namespace Zorvan {

void CallMethod::Set(engine::GameObject* target_, std::string methodName_,
                     std::string stringParam_) {
  target = target_;
  methodName = std::move(methodName_);
  stringParam = std::move(stringParam_);
}

void CallMethod::Call(const engine::MessageArg& value) const {
  // A nameless record stays silent here, whereas the global Send passes an empty name on.
  if (methodName.empty()) return;
  if (engine::GameObject* o = target.Get()) o->SendMessage(methodName, value);
}

}  // namespace Zorvan
