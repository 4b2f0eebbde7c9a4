#include "shell/PlayBackKey.h"

#include "engine/Engine.h"
#include "shell/BackKeyLayers.h"
#include "shell/NativeDialogs.h"

namespace shell {

void PlayBackKey(engine::Engine& engine, bool resultShown, bool menuOpen,
                 const std::function<void()>& openMenu, const std::function<void()>& closeMenu) {
  if (!engine.input().GetKeyDown(engine::Key::Escape)) return;
  // A dialog over the stage takes the key first.
  if (NativeDialogs::HoldsKeys(engine)) return;
  if (resultShown) return;
  if (BackKeyLayers::CloseTopmost()) return;
  if (menuOpen)
    closeMenu();
  else
    openMenu();
}

}  // namespace shell
