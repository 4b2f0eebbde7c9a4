#pragma once
// The icons of a map page in stage order.
#include <vector>

#include "engine/Component.h"

class StageIcon;

class StageIconManager : public engine::Behaviour<StageIconManager> {
 public:
  std::vector<engine::Handle<StageIcon>> stageIconList;
};
