#pragma once
// What every screen of the shell shares: the UI root with a background, the header bar of the
// map and the house, and the back key. Scenes built elsewhere add the header and the back key
// through these too.
#include <string>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class UIRoot;
}  // namespace engine

class Header;
class AndroidBackButtonCustom;

namespace shell {

// The UI root of a screen with a full-screen background sprite and the sprite translation of
// the loaded sprites on its first frame.
engine::UIRoot* AddScreen(engine::Engine& engine, engine::Color background);
// The header bar at the top of the screen.
Header* AddHeader(engine::Engine& engine, engine::UIRoot& root);
// The way from the event world back to the normal map: `map` answers "SetNormalMap".
engine::GameObject* AddEventMapBackButton(engine::Engine& engine, Header& header,
                                          engine::GameObject* map);
// The back key of the current scene.
AndroidBackButtonCustom* AddBackKey(engine::Engine& engine);
// A caption in both languages.
engine::GameObject* AddCaption(engine::Engine& engine, engine::UIRoot& root, const std::string& jp,
                               const std::string& en, float y, int fontSize);

}  // namespace shell
