/*
 * Stores each world's stages in a text file of its own and reads them back through the bubble
 * library's stage loader.
 */
#include "stagegen/StageFiles.h"

#include "bubble/StarterStages.h"
#include "engine/AtomicFile.h"

namespace stagegen {

std::filesystem::path WorldFile(const std::filesystem::path& assets, const std::string& world) {
  return assets / "stages" / (world + ".txt");
}

bool WriteWorldFile(const std::filesystem::path& file, const WorldSpec& world,
                    const std::vector<GeneratedStage>& stages) {
  // The notes carry the stage number and how it was verified; ReadWorldFile returns only moves and
  // layouts.
  std::string out = "# " + world.name + ": " + std::to_string(stages.size()) +
                    " stages made by fizzmelt-stagegen (tools/stagegen); regenerate rather than "
                    "edit.\n# Two lines per stage: the move count, then the 165-character layout "
                    "(11 x 15, top row first).\n";
  for (size_t i = 0; i < stages.size(); ++i) {
    out += "# " + std::to_string(i + 1) + ": " + stages[i].note + "\n" +
           std::to_string(stages[i].moves) + "\n" + stages[i].layout + "\n";
  }
  return engine::WriteFileAtomically(file, out);
}

std::vector<StoredStage> ReadWorldFile(const std::filesystem::path& file) {
  std::vector<StoredStage> out;
  if (!std::filesystem::exists(file)) return out;
  auto data = bubble::LoadStageData(file);
  StoredStage s;
  // Entries are numbered from 1, and the first one StageEntry refuses ends the list. The same s is
  // refilled each time, and push_back stores a copy.
  for (int n = 1; bubble::StageEntry(data, n, s.moves, s.layout); ++n) out.push_back(s);
  return out;
}

}  // namespace stagegen
