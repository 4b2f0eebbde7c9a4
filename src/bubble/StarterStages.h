#pragma once
// Stage data in the world model's shape (two entries per stage: the move count, then the
// layout), read from a text file until the stage data asset arrives. Lines starting with '#'
// and blank lines are skipped.
#include <filesystem>
#include <string>
#include <vector>

namespace bubble {

std::vector<std::string> LoadStageData(const std::filesystem::path& file);
// Stage n counted from 1; false when the data has no such stage or its move count is broken.
bool StageEntry(const std::vector<std::string>& data, int stage, int& moves, std::string& layout);
std::filesystem::path StarterStagesFile();

}  // namespace bubble
