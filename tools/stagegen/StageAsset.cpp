/*
 * Merges freshly generated worlds into the stage data text and writes the result back. The old
 * text is split into named sections, the given worlds' sections are swapped in or appended, and
 * everything is joined under a fresh header.
 */
#include "stagegen/StageAsset.h"

#include <map>
#include <sstream>

#include "engine/AtomicFile.h"

namespace stagegen {

namespace {

constexpr const char* kHeader =
    "# Stage data: one stage per line, MOVES LAYOUT (165 cells, 11 x 15, top row first).\n"
    "# Made by fizzmelt-stagegen (tools/stagegen): every stage is cleared by the simulated "
    "player\n# within its moves; regenerate rather than edit.\n";

// The world pointer must be set. Stage numbers appear only in the notes; a stage's place is its
// order in the section.
std::string SectionText(const GeneratedWorld& w) {
  std::string out = "[" + w.world->section + "]\n";
  for (size_t i = 0; i < w.stages.size(); ++i) {
    const auto& s = w.stages[i];
    out += "# " + std::to_string(i + 1) + ": " + s.note + "\n";
    out += std::to_string(s.moves) + " " + s.layout + "\n";
  }
  return out;
}

}  // namespace

std::filesystem::path StageAssetFile(const std::filesystem::path& assets) {
  return assets / "stage" / "StageDataExtra.txt";
}

std::string ReplaceSections(const std::string& existing,
                            const std::vector<GeneratedWorld>& worlds) {
  // The existing sections by name, in file order; lines before the first one are the header.
  std::vector<std::string> order;
  std::map<std::string, std::string> text;
  std::istringstream in(existing);
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '[' && line.find(']') != std::string::npos) {
      current = line.substr(1, line.find(']') - 1);
      if (!text.count(current)) order.push_back(current);
      // A repeated section name starts over, so the last copy wins but keeps the first one's
      // position.
      text[current].clear();
    }
    // Keeps the bracket line too, and drops whatever precedes the first section, since kHeader
    // replaces it.
    if (!current.empty()) text[current] += line + "\n";
  }
  for (const auto& w : worlds) {
    if (!text.count(w.world->section)) order.push_back(w.world->section);
    text[w.world->section] = SectionText(w);
  }
  std::string out = kHeader;
  for (const auto& name : order) out += text[name];
  return out;
}

bool WriteStageAsset(const std::filesystem::path& file, const std::vector<GeneratedWorld>& worlds) {
  std::string existing;
  // A missing file counts as empty, but an unreadable one stops here, before the write could lose
  // its other sections.
  if (std::filesystem::exists(file) && !engine::ReadWholeFile(file, existing)) return false;
  std::filesystem::create_directories(file.parent_path());
  return engine::WriteFileAtomically(file, ReplaceSections(existing, worlds));
}

}  // namespace stagegen
