#pragma once
// Two marker components: only one object at a time may carry UniqueScenenode, and
// DontDestroySceneNode keeps its object through scene loads.
#include "foundation/Singleton.h"

namespace Zorvan {

class UniqueScenenode : public engine::Behaviour<UniqueScenenode, Singleton<UniqueScenenode>> {
 public:
  void Awake() override;
};

class DontDestroySceneNode : public engine::Behaviour<DontDestroySceneNode> {
 public:
  void Awake() override;
};

}  // namespace Zorvan
