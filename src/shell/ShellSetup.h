#pragma once
// The run-long objects of the shell, made by the boot scene: the app manager with its music and
// effect sources and its touch filter, the scene loader with its fade panel, and the wrappers of
// the phone's dialogs and device data. And the desktop plug-ins the shell talks to.
namespace engine {
class Engine;
}

namespace shell {

void CreateRunObjects(engine::Engine& engine);
// Dialogs drawn in the game window and the life notification.
void RegisterDesktopShellPlugins();

}  // namespace shell
