/*
 * Starts or shortens the tweens, texts and particle effects of a scene sub-tree. The OnActive
 * methods are bound by name so that messages can call them; some act on this object's own
 * components, others walk the descendants through ForDescendants. OnActiveTweenAll reaches the
 * managers below and has each run its own OnActiveAll, while the skip functions are handed a node
 * and touch only tween durations.
 */
#include "foundation/TweenManager.h"

#include <vector>

#include "engine/Colorable.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Tweener.h"

using namespace engine;

namespace {
// Every descendant, each child's own sub-tree before the child itself; the node is not included.
template <class F>
void ForDescendants(Transform* node, F&& act) {
  if (!node) return;
  // A copy of the list, so a callback that adds or removes children does not disturb the loop. For
  // a node holding A with children B and C, the order is B, C, A.
  std::vector<Transform*> children = node->children();
  for (Transform* child : children) {
    ForDescendants(child, act);
    act(*child);
  }
}
}  // namespace

void TweenManager::BindMethods(MethodTable& t) {
  t.Bind("OnActiveAll", &TweenManager::OnActiveAll);
  t.Bind("OnActivePosition", &TweenManager::OnActivePosition);
  t.Bind("OnActiveScale", &TweenManager::OnActiveScale);
  t.Bind("OnActiveLabel", &TweenManager::OnActiveLabel);
  t.Bind("OnActiveParticleAllPlay", &TweenManager::OnActiveParticleAllPlay);
  t.Bind("OnActiveTweenAll", &TweenManager::OnActiveTweenAll);
}

// Position, scale and text are enabled on this object alone; the particle step covers its
// descendants instead.
void TweenManager::OnActiveAll() {
  OnActivePosition();
  OnActiveScale();
  OnActiveLabel();
  OnActiveParticleAllPlay();
}

void TweenManager::OnActivePosition() {
  for (auto* t : gameObject().GetComponents<TweenPosition>()) t->setEnabled(true);
}

void TweenManager::OnActiveScale() {
  for (auto* t : gameObject().GetComponents<TweenScale>()) t->setEnabled(true);
}

void TweenManager::OnActiveLabel() {
  for (auto& c : gameObject().components()) {
    // The cast goes from the component to the Colorable interface and gives null for components
    // that lack it; the component itself is then enabled.
    auto* colorable = dynamic_cast<Colorable*>(c.get());
    if (colorable && colorable->IsText()) c->setEnabled(true);
  }
}

void TweenManager::OnActiveParticleAllPlay() {
  OnActiveParticleAllPlayRoop(&transform());
}

// An emitter on the start node itself is not played, since the walk leaves that node out.
void TweenManager::OnActiveParticleAllPlayRoop(Transform* sceneNode) {
  ForDescendants(sceneNode, [](Transform& t) {
    if (auto* p = t.gameObject().GetComponent<ParticleEmitter>()) p->Play();
  });
}

void TweenManager::OnActiveTweenAll() {
  OnActiveTweenAllRoop(&transform());
}

// This manager's own OnActiveAll is not run, only those of managers further down, the deepest of
// each branch first.
void TweenManager::OnActiveTweenAllRoop(Transform* sceneNode) {
  ForDescendants(sceneNode, [](Transform& t) {
    if (auto* m = t.gameObject().GetComponent<TweenManager>()) m->OnActiveAll();
  });
}

void TweenManager::TweenSkipAll(Transform* sceneNode) {
  TweenSkipAllRoop(sceneNode);
}

// Tweens on the start node keep their duration; only those below it are changed.
void TweenManager::TweenSkipAllRoop(Transform* sceneNode) {
  ForDescendants(sceneNode, [](Transform& t) {
    PositionSkip(&t);
    ScaleSkip(&t);
  });
}

void TweenManager::PositionSkip(Transform* transform) {
  if (!transform) return;
  // Sets the length to zero without enabling the tween, so a disabled one still has to be switched
  // on, as OnActivePosition does.
  if (auto* t = transform->gameObject().GetComponent<TweenPosition>()) t->duration = 0;
}

void TweenManager::ScaleSkip(Transform* transform) {
  if (!transform) return;
  if (auto* t = transform->gameObject().GetComponent<TweenScale>()) t->duration = 0;
}
