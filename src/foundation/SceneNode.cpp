/*
 * Builds, copies and retires scene objects. A tree built from a template carries a TemplateSource
 * with its builder, and that decides how Clone works: it runs the builder again if there is one,
 * and otherwise copies the tree node by node. Delayed destruction runs from an Update hook that
 * removes itself.
 */
#include "foundation/SceneNode.h"

#include <memory>

#include "engine/Engine.h"
#include "foundation/ResourceFolder.h"
#include "foundation/TransformCustom.h"

namespace foundation {
namespace {

// Copies one node and then calls itself for each child, so parents exist before their children.
// Components that are not Clonable are left out of the copy.
engine::GameObject* CopyTree(engine::Engine& e, const engine::GameObject& source,
                             engine::Transform* parent) {
  // Snapshot first: the copy may be placed under the source itself.
  std::vector<engine::Transform*> children = source.transform().children();
  engine::GameObject* copy = e.CreateObject(source.name, parent);
  copy->layer = source.layer;
  copy->tag = source.tag;
  copy->transform().localPosition = source.transform().localPosition;
  copy->transform().localScale = source.transform().localScale;
  copy->transform().localEulerAngles = source.transform().localEulerAngles;
  if (!source.activeSelf()) copy->SetActive(false);
  for (auto& c : source.components()) {
    if (auto* clonable = dynamic_cast<const Clonable*>(c.get())) clonable->CloneInto(*copy);
  }
  for (engine::Transform* child : children) CopyTree(e, child->gameObject(), &copy->transform());
  return copy;
}

}  // namespace

engine::GameObject* SceneNodeHelpers::CreateFromResourceFolder(const std::string& path) {
  const ResourceFolder::Builder* builder = ResourceFolder::FindTemplate(path);
  if (!builder) {
    if (ResourceFolder::FindAsset(path)) {
      Debug::Log("指定されたTemplateはSceneNodeではありません。");
    } else {
      Debug::Log(std::string("Templateが存在しないか、Pathが間違っています。") +
                 "\nPath : " + path);
    }
    return nullptr;
  }
  // The builder is read again after it has run, so it must not clear the resource folder while
  // building.
  engine::Engine* e = engine::Engine::CurrentOrNull();
  engine::GameObject* root = e ? (*builder)(*e) : nullptr;
  if (!root) {
    Debug::Log("指定されたTemplateはSceneNodeではありません。");
    return nullptr;
  }
  // Clone looks for this mark to rebuild the tree instead of copying it.
  root->AddComponent<TemplateSource>(*builder);
  return root;
}

engine::GameObject* SceneNodeHelpers::Clone(engine::GameObject* sceneNode,
                                            engine::Transform* parent) {
  // A null transform becomes a null object, which means the source's own parent, not the scene
  // root.
  return Clone(sceneNode, parent ? &parent->gameObject() : nullptr);
}

engine::GameObject* SceneNodeHelpers::Clone(engine::GameObject* sceneNode,
                                            engine::GameObject* parent) {
  if (!sceneNode) return nullptr;
  engine::Engine& e = sceneNode->engine();
  engine::Transform* under = parent ? &parent->transform() : sceneNode->transform().parent();
  engine::GameObject* copy = nullptr;
  // An empty builder cannot be called, so such a tree is copied node by node.
  if (auto* source = sceneNode->GetComponent<TemplateSource>(); source && source->builder) {
    copy = source->builder(e);
    if (!copy) return nullptr;
    // The copy gets the mark too, so it can itself be cloned from the template. Layer, tag and
    // active state are not carried over here; they are whatever the builder sets.
    copy->AddComponent<TemplateSource>(source->builder);
    copy->transform().SetParent(under);
  } else {
    copy = CopyTree(e, *sceneNode, under);
  }
  copy->name = sceneNode->name;
  // Re-parenting keeps the world angles; scale and position then take the source's local values.
  engine::Vector3 world = Zorvan::TransformCustom::WorldEulerAngles(sceneNode->transform());
  // The parent's angles are taken off the source's world angles: a source at 90 on one axis, under
  // a parent at 30 on it, gives the copy a local 60.
  copy->transform().localEulerAngles =
      under ? world - Zorvan::TransformCustom::WorldEulerAngles(*under) : world;
  copy->transform().localScale = sceneNode->transform().localScale;
  copy->transform().localPosition = sceneNode->transform().localPosition;
  return copy;
}

// The object leaves the visible scene at once, even when its destruction comes later. Null is
// ignored.
void SceneNodeHelpers::SafeDestroy(engine::GameObject* sceneNode, float seconds) {
  if (!sceneNode) return;
  sceneNode->SetActive(false);
  sceneNode->name = Velmora::Basic::SceneNode::kDestroyedName;
  sceneNode->transform().SetParent(nullptr);
  // Set after detaching: with no parent, these local values are the world values too.
  sceneNode->transform().localScale = {0, 0, 0};
  sceneNode->transform().localPosition = {0, 0, 0};
  engine::Engine& e = sceneNode->engine();
  if (seconds <= 0) {
    e.Destroy(sceneNode);
    return;
  }
  // Called at time 10 with 2 seconds, the object goes in the first Update at time 12 or later.
  double due = e.time().time() + seconds;
  // The hook's id is known only after the hook is added, when the lambda has already captured its
  // values. Sharing the number lets the lambda read its own id later.
  auto id = std::make_shared<engine::Engine::HookId>(0);
  engine::Handle<engine::GameObject> target(sceneNode);
  *id = e.AddPhaseHook(engine::FramePhase::Update, [&e, target, due, id] {
    // The object may be destroyed by other code during the wait; the handle then turns empty and
    // only the hook is left to remove.
    if (!target) {
      e.RemovePhaseHook(*id);
    } else if (e.time().time() >= due) {
      e.Destroy(target.Get());
      e.RemovePhaseHook(*id);
    }
  });
}

}  // namespace foundation

namespace Zorvan {

// Leaves name, parent and active state as they are, unlike SafeDestroy; null is ignored.
void SceneNodeCustom::Destroy(engine::GameObject* sceneNode) {
  if (sceneNode) sceneNode->engine().Destroy(sceneNode);
}

}  // namespace Zorvan
