#pragma once
// The back key over a play in progress, shared by the bubble stage and the block stage: the
// topmost window over the screen closes first; with none open the play's menu opens (the play
// stops under it) or, when it is already open, closes. So the key never leaves a play without
// asking. While the result shows, the key closes what opened over it; the result's own buttons
// lead on, and the key does nothing more.
#include <functional>

namespace engine {
class Engine;
}

namespace shell {

// Once per frame from the play's own update.
void PlayBackKey(engine::Engine& engine, bool resultShown, bool menuOpen,
                 const std::function<void()>& openMenu, const std::function<void()>& closeMenu);

}  // namespace shell
