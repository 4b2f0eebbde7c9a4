#pragma once
// What the player data needs of the app shell, built after it: the scene loader (with its
// fade) and the sound switches of the app manager. Alone, a scene loads at once through the
// engine and the sound switches do nothing.
#include <functional>
#include <string>

#include "engine/Needs.h"

struct DataNeeds : engine::Needs<DataNeeds> {
  static void LoadSceneAtOnce(const std::string& name);

  // SceneManager2::Load.
  std::function<void(const std::string&)> loadScene = LoadSceneAtOnce;
  // Stops the music, and every sound effect (MainManager::StopSoundAll).
  std::function<void()> stopMusic = [] {};
  std::function<void()> stopSoundAll = [] {};
};

// The scene shown now ("" without an engine).
std::string ActiveSceneName();
