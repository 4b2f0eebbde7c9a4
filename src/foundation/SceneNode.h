#pragma once
// Scene-object helpers of both library generations: make an object from a template of the
// resource folder, copy an object in place, take an object apart safely before destroying it,
// and collect the components of one kind from a set of objects.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "foundation/Debug.h"

namespace foundation {

class SceneNodeHelpers {
 public:
  // None (logged) when the path names nothing or names something that is not a template.
  static engine::GameObject* CreateFromResourceFolder(const std::string& path);
  // A copy with the source's name, local scale and local position, under `parent` or, when none
  // is given, under the source's parent. A tree made from a template is built again from it;
  // otherwise the tree is copied with the components that can copy themselves (Clonable).
  static engine::GameObject* Clone(engine::GameObject* sceneNode,
                                   engine::GameObject* parent = nullptr);
  static engine::GameObject* Clone(engine::GameObject* sceneNode, engine::Transform* parent);

 protected:
  // Deactivated, renamed, detached and shrunk at once, destroyed after `seconds` of game time.
  static void SafeDestroy(engine::GameObject* sceneNode, float seconds);
};

}  // namespace foundation

namespace Zorvan {

class SceneNodeCustom : public foundation::SceneNodeHelpers {
 public:
  // The plain destroy at the end of the frame.
  static void Destroy(engine::GameObject* sceneNode);
  static void Destroy(engine::GameObject* sceneNode, float time) { SafeDestroy(sceneNode, time); }
};

}  // namespace Zorvan

namespace Velmora::Basic {

class SceneNode : public foundation::SceneNodeHelpers {
 public:
  static constexpr const char* kDestroyedName = "__DestroySceneNode";
  static void Destroy(engine::GameObject* sceneNode) { SafeDestroy(sceneNode, 0); }
  static void Destroy(engine::GameObject* sceneNode, float time) { SafeDestroy(sceneNode, time); }

  // Replaces each entry of the caller's list by its clone under `parent` and answers their Base
  // components.
  template <class Base>
  static std::optional<std::vector<Base*>> GetCloneBaseList(
      std::vector<engine::GameObject*>& sceneNodeList, engine::GameObject* parent);
};

class Cast {
 public:
  // Every Base component of the objects, in order; none when there is none.
  template <class Base>
  static std::optional<std::vector<Base*>> GetUpCastList(
      const std::vector<engine::GameObject*>& sceneNodes) {
    if (sceneNodes.empty()) {
      Debug::Log("SceneNodeが設定されていません。");
      return std::nullopt;
    }
    std::optional<std::vector<Base*>> out;
    for (engine::GameObject* o : sceneNodes) {
      if (!o) continue;
      auto found = o->GetComponents<Base>();
      if (found.empty()) continue;
      if (!out) out.emplace();
      out->insert(out->end(), found.begin(), found.end());
    }
    return out;
  }
};

template <class Base>
std::optional<std::vector<Base*>> SceneNode::GetCloneBaseList(
    std::vector<engine::GameObject*>& sceneNodeList, engine::GameObject* parent) {
  if (sceneNodeList.empty()) {
    Debug::Log("sceneNodeListが未設定です。");
    return std::nullopt;
  }
  for (auto& entry : sceneNodeList) {
    if (entry) entry = Clone(entry, parent);
  }
  return Cast::GetUpCastList<Base>(sceneNodeList);
}

}  // namespace Velmora::Basic
