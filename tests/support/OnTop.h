#pragma once
// What the player sees and touches over a window: the renderer's own record of which object's
// pixels it laid last at a point, and the hit test a tap there goes through.
#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Engine;
class GameObject;
class SceneRenderer;
}  // namespace engine

namespace testsupport {

// The screen point (bottom-left pixels, as a touch gives it) at the centre of what `object`
// shows: its largest visible widget that does not cover the whole screen (a window's frame, not
// its dimmer), through the camera that draws it; none when it shows nothing.
std::optional<engine::Vector2> CentreOf(engine::Engine& engine, const engine::GameObject& object);

// Empty when `object` is on top at its centre: the last frame drew its pixels (or those of
// something inside it) last there, and, when it `takesTaps`, a tap there reaches it or nothing.
// Otherwise what the player sees or taps there instead.
// `with`: what is drawn over it as part of it (its sparks).
std::string NotOnTop(engine::Engine& engine, const engine::SceneRenderer& scene,
                     const engine::GameObject& object, bool takesTaps = true,
                     const engine::GameObject* with = nullptr);

// What is drawn over the dim of a shown window (its picture that covers the screen) though it is
// not part of the window: one line each; empty when the window has no dim.
std::string OverTheDimOf(engine::Engine& engine, const engine::SceneRenderer& scene,
                         const engine::GameObject& window);

// The same for the topmost shown window of the window stack (the taps only when it is modal),
// with what it shows outside its own object, and nothing else over its dim; a line naming each
// fault, or "no window is shown".
std::string TopWindowNotOnTop(engine::Engine& engine, const engine::SceneRenderer& scene);

// The object's path from the top of its hierarchy, for messages.
std::string PathOf(const engine::GameObject& object);

}  // namespace testsupport
