#pragma once
// The stage data asset "StageDataExtra": the Normal and Difficult stage arrays and the five
// built-in Event1 sets. It is a text file in the resource folder:
//   [stage] / [difficultStage] / [event0] .. [event4]   start a section
//   MOVES LAYOUT                                         one stage per line
//   # ...                                                a comment
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ResourceFolder.h"

// A scene or test may register its own asset under the name in the resource folder; otherwise
// the text file is read.
class StageDataExtra : public foundation::Asset {
 public:
  static constexpr const char* kAssetName = "StageDataExtra";

  int stageCount = 0;
  std::vector<std::string> stage;
  int difficultStageCount = 0;
  std::vector<std::string> difficultStage;
  std::array<std::vector<std::string>, 5> eventSets;

  // The loaded asset, loaded on first use; null while it cannot be loaded.
  static StageDataExtra* Instance();
  static const std::vector<std::string>& Stage();
  static const std::vector<std::string>& DifficultStage();

  // Where the asset is looked for: <folder>/stage/StageDataExtra.txt.
  static void SetResourceFolder(const std::filesystem::path& folder);
  static std::filesystem::path AssetPath();
  // Forgets the loaded asset (a test or a new resource folder).
  static void Unload();

  // Reads the text form; a malformed line is reported in *error and the parse fails.
  static bool Parse(const std::string& text, StageDataExtra& out, std::string* error);
};
