#pragma once
// What the player data needs of the app shell, built after it: the scene loader (with its
// fade) and the sound switches of the app manager. Alone, a scene loads at once through the
// engine and the sound switches do nothing.
#include <functional>
#include <string>
#include <vector>

#include "data/DatabaseRecords.h"
#include "engine/Needs.h"

struct DataNeeds : engine::Needs<DataNeeds> {
  static void LoadSceneAtOnce(const std::string& name);

  // SceneManager2::Load.
  std::function<void(const std::string&)> loadScene = LoadSceneAtOnce;
  // Stops the music, and every sound effect (MainManager::StopSoundAll).
  std::function<void()> stopMusic = [] {};
  std::function<void()> stopSoundAll = [] {};
  // Tells the player, once, that progress cannot be saved now (a folder that may only be read, a
  // full disk); the text is given in both languages.
  std::function<void(const std::string& japanese, const std::string& english)> sayNotSaved =
      [](const std::string&, const std::string&) {};
  // The owned cat rows, each time they are loaded (the house works out its totals from them).
  std::function<void(const std::vector<Tbl_User_Item>&)> catRowsLoaded =
      [](const std::vector<Tbl_User_Item>&) {};
};

// The scene shown now ("" without an engine).
std::string ActiveSceneName();
