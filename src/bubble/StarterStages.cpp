/*
 * Reads stage text into a flat list of lines and picks a stage's pair out of it. Unreadable data
 * is logged and reported as an empty list or false.
 */
#include "bubble/StarterStages.h"

#include <charconv>
#include <fstream>

#include "engine/AssetPaths.h"
#include "engine/Log.h"

namespace bubble {

std::vector<std::string> LoadStageData(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  if (!in) {
    engine::Log::Warning("stage data: cannot read " + file.string());
    return out;
  }
  std::string line;
  while (std::getline(in, line)) {
    // Files with Windows line ends leave a carriage return, which would break the number test and
    // hide blank lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    out.push_back(line);
  }
  return out;
}

bool StageEntry(const std::vector<std::string>& data, int stage, int& moves, std::string& layout) {
  // Stage 3 needs six entries and reads indexes 4 and 5.
  if (stage < 1 || static_cast<size_t>(2 * stage) > data.size()) return false;
  const std::string& m = data[2 * stage - 2];
  auto [ptr, ec] = std::from_chars(m.data(), m.data() + m.size(), moves);
  // The whole entry must be a number: "12a" fails, though moves has already become 12 by then.
  if (ec != std::errc() || ptr != m.data() + m.size()) {
    engine::Log::Warning("stage data: move count of stage " + std::to_string(stage) +
                         " is not a number");
    return false;
  }
  layout = data[2 * stage - 1];
  return true;
}

std::filesystem::path StarterStagesFile() {
  return engine::AssetFolder() / "stages" / "starter.txt";
}

}  // namespace bubble
