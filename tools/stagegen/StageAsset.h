#pragma once
// The stage data asset: one text file holding every world's stages in sections ("[stage]",
// "[difficultStage]", "[event0]" .. "[event4]"), one stage per line as "MOVES LAYOUT", notes
// on '#' lines. Writing a set of worlds replaces their sections and keeps the others as they are.
#include <filesystem>
#include <string>
#include <vector>

#include "stagegen/StageGenerator.h"

namespace stagegen {

struct GeneratedWorld {
  const WorldSpec* world = nullptr;
  std::vector<GeneratedStage> stages;
};

std::filesystem::path StageAssetFile(const std::filesystem::path& assets);

// The asset's text with the given worlds' sections replaced (or added), in the worlds' order.
std::string ReplaceSections(const std::string& existing, const std::vector<GeneratedWorld>& worlds);

bool WriteStageAsset(const std::filesystem::path& file, const std::vector<GeneratedWorld>& worlds);

}  // namespace stagegen
