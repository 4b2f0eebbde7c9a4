#pragma once
// The click relay on a UI button: each accepted click either asks the scene switcher for a scene
// change or sends named messages to a list of objects. `limit` counts the clicks still accepted
// (negative: any number, 0: none).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class TouchUtility : public engine::Behaviour<TouchUtility> {
 public:
  struct SendSceneNode {
    engine::Handle<engine::GameObject> sceneNode;
    std::string methodName = "OnClick";
    SendSceneNode() = default;
    SendSceneNode(engine::GameObject* node, std::string method)
        : sceneNode(node), methodName(std::move(method)) {}
  };

  int index = 0;
  std::string name;
  int limit = -1;
  std::vector<SendSceneNode> sendSceneNode{SendSceneNode{}};
  int scene = 0;  // the scene switcher's scene number; 0 (None) sends the messages instead
  bool isClick = false;

  // A click with a scene set goes to the older scene switcher (FoundationNeeds::changeScene).
  void Awake() override;
  void OnClick();
  bool GetClick();
  static void BindMethods(engine::MethodTable& t);
};

// Kept for the scenes that carry it; it does nothing.
class LongTap : public engine::Behaviour<LongTap> {};
