#include "shell/PlayBackKey.h"

#include "engine/Engine.h"
#include "shell/BackKeyLayers.h"

namespace shell {

void PlayBackKey(engine::Engine& engine, bool resultShown, bool menuOpen,
                 const std::function<void()>& openMenu, const std::function<void()>& closeMenu) {
  if (!engine.input().GetKeyDown(engine::Key::Escape)) return;
  if (resultShown) return;
  if (BackKeyLayers::CloseTopmost()) return;
  if (menuOpen)
    closeMenu();
  else
    openMenu();
}

}  // namespace shell
