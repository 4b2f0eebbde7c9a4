#include "shell/TouchMessage.h"

#include "engine/Engine.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"

void TouchMessage::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &TouchMessage::OnClick);
}

void TouchMessage::OnClick() {
  if (!onClickFlag) return;
  engine::Handle<TouchMessage> self(this);
  // A copy: a receiver may change this button's list.
  std::vector<SendObject> list = sendObjects;
  for (const SendObject& record : list) {
    engine::GameObject* target = record.sendObject.Get();
    if (!target) continue;
    if (sendObjectActivate && !target->activeSelf()) target->SetActive(true);
    // The engine guards each receiver: a failing one is logged and the next one is told.
    target->SendMessage(record.methodName, record.stringParam);
  }
  if (!self) return;
  if (SceneManager2* loader = SceneManager2::instance()) {
    if (nextSceneSame) {
      loader->Load(engine().activeSceneName());
    } else if (!nextSceneName.empty()) {
      loader->Load(nextSceneName);
    }
  }
  if (playSound) {
    if (MainManager* m = MainManager::instance()) m->PlaySound(MainManager::SoundType::TouchSound);
  }
}
