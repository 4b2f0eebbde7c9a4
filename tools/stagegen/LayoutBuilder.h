#pragma once
// Lays a recipe out as a 165-character layout: the outline, the colour clumps, the targets and
// the gimmicks, every cell hanging from the roof.
#include <string>

#include "engine/Random.h"
#include "stagegen/StageRecipe.h"

namespace stagegen {

std::string BuildLayout(const Recipe& recipe, engine::Random& random);

}  // namespace stagegen
