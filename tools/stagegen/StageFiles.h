#pragma once
// Reading and writing the generated stages: one text file per world in the two-lines-per-stage
// form (the move count, then the layout; '#' starts a note).
#include <filesystem>
#include <string>
#include <vector>

#include "stagegen/StageGenerator.h"

namespace stagegen {

struct StoredStage {
  int moves = 0;
  std::string layout;
};

std::filesystem::path WorldFile(const std::filesystem::path& assets, const std::string& world);

bool WriteWorldFile(const std::filesystem::path& file, const WorldSpec& world,
                    const std::vector<GeneratedStage>& stages);

// Empty when the file is missing; a broken move count ends the list at that stage.
std::vector<StoredStage> ReadWorldFile(const std::filesystem::path& file);

}  // namespace stagegen
