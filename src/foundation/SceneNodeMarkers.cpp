/*
 * On waking, one marker gives up its whole object if the registered instance sits on another
 * object, and the other marker has its object kept across scene loads.
 */
#include "foundation/SceneNodeMarkers.h"

#include "foundation/SceneNode.h"

namespace Zorvan {

void UniqueScenenode::Awake() {
  if (!RegisterInstance()) return;
  UniqueScenenode* registered = Instance();
  if (registered && &registered->gameObject() != &gameObject()) {
    engine().Destroy(this);
    SceneNodeCustom::Destroy(&gameObject());
  }
}

void DontDestroySceneNode::Awake() {
  engine().KeepAcrossLoads(&gameObject());
}

}  // namespace Zorvan
