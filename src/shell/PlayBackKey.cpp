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
  // Over the result only what opened over it closes (a share sheet, a level-up notice): the
  // result holds the key from there on and leads on by its own buttons.
  if (BackKeyLayers::CloseTopmost()) return;
  if (resultShown) return;
  if (menuOpen)
    closeMenu();
  else
    openMenu();
}

}  // namespace shell
