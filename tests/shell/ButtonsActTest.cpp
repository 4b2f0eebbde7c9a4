// Every button a screen shows does something: each of its bindings names a method that a
// component of its target answers, or the button's own object answers the click itself. The
// buttons of windows not open yet are held to their bindings too, and so are the calls a popup
// makes when it has opened or closed.
#include <gtest/gtest.h>

#include <set>

#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "scenes/SceneList.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/ShellFixture.h"
#include "shell/ShellSetup.h"
#include "shell/TouchMessage.h"

using namespace shelltest;

namespace {

bool Answers(engine::GameObject& o, const std::string& method) {
  for (engine::Component* c : o.GetComponents<engine::Component>())
    if (c->Methods().Has(method)) return true;
  return false;
}

std::string Path(engine::GameObject& o) {
  std::string path = o.name;
  for (engine::Transform* p = o.transform().parent(); p; p = p->parent())
    path = p->gameObject().name + "/" + path;
  return path;
}

class ButtonsActTest : public ShellTest {
 protected:
  ButtonsActTest() {
    scenes::RegisterAll();
    shell::RegisterDesktopShellPlugins();
    store.record.logoutTime = engine::Clock::NowTicks();
  }
  // The shown buttons whose click reaches nobody, one a line.
  std::set<std::string> Dead(const std::string& scene) {
    std::set<std::string> out;
    for (engine::UIButton* b : engine().FindObjectsOfType<engine::UIButton>(true)) {
      engine::GameObject& o = b->gameObject();
      auto* box = o.GetComponent<engine::UIBoxCollider>();
      bool shown = o.activeInHierarchy() && (!box || box->enabled());
      bool acts = false;
      for (engine::Component* c : o.GetComponents<engine::Component>())
        if (c != b && c->Methods().Has("OnClick")) acts = true;
      for (const engine::EventDelegate& d : b->onClick) {
        if (!d.isValid()) continue;
        if (Answers(*d.target.Get(), d.method)) {
          acts = true;
        } else {
          out.insert(scene + ": " + Path(o) + " -> " + d.target->name + "." + d.method);
        }
      }
      if (shown && !acts && b->onClick.empty())
        out.insert(scene + ": " + Path(o) + " has no binding");
    }
    // The game's own click messages: every receiver answers, every scene exists.
    for (TouchMessage* m : engine().FindObjectsOfType<TouchMessage>(true)) {
      std::string at = scene + ": " + Path(m->gameObject());
      for (const TouchMessage::SendObject& s : m->sendObjects)
        if (s.sendObject && !s.methodName.empty() && !Answers(*s.sendObject.Get(), s.methodName))
          out.insert(at + " -> " + s.sendObject->name + "." + s.methodName);
      if (!m->nextSceneName.empty() && !engine::SceneRegistry::Find(m->nextSceneName))
        out.insert(at + " -> no scene " + m->nextSceneName);
    }
    // What a popup calls when it has opened or closed.
    for (MessageWindow* w : engine().FindObjectsOfType<MessageWindow>(true)) {
      for (auto* list : {&w->openFinishMethodList, &w->closeFinishMethodList})
        for (const Zorvan::CallMethod& c : *list)
          if (c.target && !c.methodName.empty() && !Answers(*c.target.Get(), c.methodName))
            out.insert(scene + ": " + Path(w->gameObject()) + " then " + c.target->name + "." +
                       c.methodName);
    }
    return out;
  }
};

TEST_F(ButtonsActTest, EveryShownButtonOfEveryScreenReachesAReceiver) {
  std::set<std::string> dead;
  engine().LoadSceneNow("Start");
  Frames(3);
  for (auto& scene : engine::SceneRegistry::Names()) {
    if (scene == "Start") continue;
    engine().LoadSceneNow(scene);
    Frames(20);
    dead.merge(Dead(scene));
  }
  std::string list;
  for (auto& d : dead) list += d + "\n";
  EXPECT_EQ(list, "");
}

}  // namespace
