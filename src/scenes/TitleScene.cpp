#include "scenes/TitleScene.h"

#include "engine/Engine.h"

namespace scenes {

// Until the shell's title screen exists this is an empty stage with one named object.
void BuildTitle(engine::Engine& engine) { engine.CreateObject("Title"); }

}  // namespace scenes
