#include "foundation/TouchUtility.h"

#include "engine/Log.h"

std::function<void(int)>& TouchUtility::SceneChange() {
  static std::function<void(int)> change;
  return change;
}

void TouchUtility::Awake() {
  isClick = false;
  if (name.empty()) name = gameObject().name;
}

void TouchUtility::OnClick() {
  if (limit == 0) return;
  if (limit > 0) --limit;
  isClick = true;
  if (scene != 0) {
    auto& change = SceneChange();
    if (!change) {
      engine::Log::Error("TouchUtility " + name + ": no scene switcher for scene " +
                         std::to_string(scene));
      return;
    }
    change(scene);
    return;
  }
  // Receivers get the relay's object (and find the relay on it); a copy, since they may edit the
  // list.
  auto list = sendSceneNode;
  for (auto& entry : list) {
    engine::GameObject* target = entry.sceneNode.Get();
    if (!target || entry.methodName.empty()) continue;
    target->SendMessage(entry.methodName, engine::Handle<engine::GameObject>(&gameObject()));
  }
}

bool TouchUtility::GetClick() {
  bool was = isClick;
  isClick = false;
  return was;
}

void TouchUtility::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &TouchUtility::OnClick);
}
