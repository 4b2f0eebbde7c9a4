#pragma once
// By-name callback records {target object, method name, text parameter}. Managers keep lists of
// them and fire them as messages; no receiver is ever required, and a target that has been
// destroyed reads as no target.
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

// The record of the boards and the stage play manager.
struct CallMethod {
  engine::Handle<engine::GameObject> target;
  std::string methodName;
  std::string stringParam;

  CallMethod() = default;
  CallMethod(engine::GameObject* target_, std::string methodName_, std::string stringParam_)
      : target(target_), methodName(std::move(methodName_)), stringParam(std::move(stringParam_)) {}

  void Send() const { Send(stringParam); }
  // Sends even an empty text; nothing without a target.
  void Send(const std::string& param) const;
};

namespace Zorvan {

// The older record of the popups, the UI button and the house: sends nothing without a name.
struct CallMethod {
  engine::Handle<engine::GameObject> target;
  std::string methodName;
  std::string stringParam;

  CallMethod() = default;
  CallMethod(engine::GameObject* target_, std::string methodName_, std::string stringParam_ = "")
      : target(target_), methodName(std::move(methodName_)), stringParam(std::move(stringParam_)) {}

  void Set(engine::GameObject* target_, std::string methodName_, std::string stringParam_);
  void Call() const { Call(engine::MessageArg(stringParam)); }
  void Call(const std::string& param) const { Call(engine::MessageArg(param)); }
  void Call(const char* param) const { Call(engine::MessageArg(std::string(param ? param : ""))); }
  void Call(const engine::MessageArg& value) const;
};

}  // namespace Zorvan
