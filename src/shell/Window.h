#pragma once
// A small popup that unfolds vertically and tells a list of objects by message when it has
// opened or closed (the stage's result window).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

struct WindowSendSceneNode {
  engine::Handle<engine::GameObject> sceneNode;
  std::string openCompleteSendMethod;
  std::string closeCompleteSendMethod;
};

class Window : public engine::Behaviour<Window> {
 public:
  using SendSceneNode = WindowSendSceneNode;

  float openCloseTime = 0.3f;
  std::vector<engine::Handle<engine::GameObject>> tweenInvisibleObjects;
  std::vector<SendSceneNode> sendSceneNodes;
  std::function<void()> openFinish;
  bool openFlag = false;
  bool tweenFinish = true;

  void Awake() override { Init(); }
  void Init();
  void Open();
  void Close();
  void OpenTweenFinish();
  void CloseTweenFinish();
  static void BindMethods(engine::MethodTable& table);

 private:
  void SetInvisible(bool shown);
  void StartTween(float y, const char* complete);
};
