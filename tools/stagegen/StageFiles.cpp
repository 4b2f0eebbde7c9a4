#include "stagegen/StageFiles.h"

#include <fstream>

#include "bubble/StarterStages.h"

namespace stagegen {

std::filesystem::path WorldFile(const std::filesystem::path& assets, const std::string& world) {
  return assets / "stages" / (world + ".txt");
}

bool WriteWorldFile(const std::filesystem::path& file, const WorldSpec& world,
                    const std::vector<GeneratedStage>& stages) {
  std::filesystem::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << "# " << world.name << ": " << stages.size()
        << " stages made by fizzmelt-stagegen (tools/stagegen); regenerate rather than edit.\n"
        << "# Two lines per stage: the move count, then the 165-character layout (11 x 15, top "
           "row first).\n";
    for (size_t i = 0; i < stages.size(); ++i) {
      out << "# " << (i + 1) << ": " << stages[i].note << "\n"
          << stages[i].moves << "\n"
          << stages[i].layout << "\n";
    }
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

std::vector<StoredStage> ReadWorldFile(const std::filesystem::path& file) {
  std::vector<StoredStage> out;
  if (!std::filesystem::exists(file)) return out;
  auto data = bubble::LoadStageData(file);
  StoredStage s;
  for (int n = 1; bubble::StageEntry(data, n, s.moves, s.layout); ++n) out.push_back(s);
  return out;
}

}  // namespace stagegen
