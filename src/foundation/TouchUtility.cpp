/*
 * Filters button clicks through a counter, remembers that one happened, and forwards it as a scene
 * change or as messages. OnClick sets the flag that GetClick later reads and clears.
 */
#include "foundation/TouchUtility.h"

#include "engine/Log.h"
#include "foundation/FoundationNeeds.h"

void TouchUtility::Awake() {
  isClick = false;
  // A name set beforehand is kept; it labels the error message in OnClick.
  if (name.empty()) name = gameObject().name;
}

void TouchUtility::OnClick() {
  if (limit == 0) return;
  // Only positive limits count down: 2 accepts two clicks and then stays at 0, while -1 never
  // changes.
  if (limit > 0) --limit;
  isClick = true;
  if (scene != 0) {
    if (!FoundationNeeds::Get().changeScene(scene))
      engine::Log::Error("TouchUtility " + name + ": no scene switcher for scene " +
                         std::to_string(scene));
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

// Reading consumes the flag, so several clicks between two calls are reported as one.
bool TouchUtility::GetClick() {
  bool was = isClick;
  isClick = false;
  return was;
}

void TouchUtility::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &TouchUtility::OnClick);
}
