#pragma once
// The game's generic click button: a click tells a list of objects by method name and may then
// load a scene through the scene loader.
#include <string>
#include <vector>

#include "engine/Component.h"

struct TouchMessageSendObject {
  engine::Handle<engine::GameObject> sendObject;
  std::string methodName;
  std::string stringParam;
  TouchMessageSendObject() = default;
  TouchMessageSendObject(engine::GameObject* o, std::string method, std::string param = "")
      : sendObject(o), methodName(std::move(method)), stringParam(std::move(param)) {}
};

class TouchMessage : public engine::Behaviour<TouchMessage> {
 public:
  using SendObject = TouchMessageSendObject;
  std::vector<SendObject> sendObjects;
  std::string nextSceneName;
  bool nextSceneSame = false;
  bool sendObjectActivate = true;
  bool playSound = true;
  bool onClickFlag = true;

  void OnClick();
  static void BindMethods(engine::MethodTable& table);
};
