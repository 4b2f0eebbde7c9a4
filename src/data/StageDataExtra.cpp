/*
 * Loads the stage asset on first use and keeps it in one shared slot. Instance looks for a
 * registered asset first and otherwise parses the text file under the current folder; Stage and
 * DifficultStage read through it. Changing the folder empties the slot, so the next access loads
 * again. Pointers and references handed out belong to the loaded asset and should not be kept
 * across an unload.
 */
#include "data/StageDataExtra.h"

#include <memory>
#include <sstream>

#include "engine/AssetPaths.h"
#include "engine/AtomicFile.h"
#include "engine/ResetForTests.h"
#include "foundation/Debug.h"

namespace {
// Returned by reference so that Instance can fill the slot and Unload can empty it.
std::shared_ptr<StageDataExtra>& Loaded() {
  static std::shared_ptr<StageDataExtra> instance;
  return instance;
}
std::filesystem::path& Folder() {
  static std::filesystem::path folder = engine::AssetFolder();
  return folder;
}
// The parsed asset stays loaded between tests unless a test pointed at another folder.
engine::ResetForTests resetFolder([] {
  if (Folder() == FIZZMELT_SOURCE_ASSETS) return;
  Folder() = FIZZMELT_SOURCE_ASSETS;
  Loaded().reset();
});
const std::vector<std::string>& Empty() {
  static const std::vector<std::string> empty;
  return empty;
}
}  // namespace

void StageDataExtra::SetResourceFolder(const std::filesystem::path& folder) {
  Folder() = folder;
  // Without this Instance would keep returning the asset of the previous folder.
  Unload();
}

std::filesystem::path StageDataExtra::AssetPath() {
  return Folder() / "stage" / (std::string(kAssetName) + ".txt");
}

void StageDataExtra::Unload() {
  Loaded().reset();
}

// On failure out keeps the lines read so far and its counts are not updated, so the caller should
// discard it. error may be null.
bool StageDataExtra::Parse(const std::string& text, StageDataExtra& out, std::string* error) {
  std::istringstream in(text);
  std::string line;
  // Stays set until the next header; a repeated header appends to the same array.
  std::vector<std::string>* section = nullptr;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Lets files with CRLF line ends parse like those with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // For "[stage]" the bracket is at 6, so 5 characters are taken from position 1. Without a
      // closing bracket the name is empty and is refused as unknown.
      std::string name =
          line.substr(1, line.find(']') == std::string::npos ? 0 : line.find(']') - 1);
      if (name == "stage") {
        section = &out.stage;
      } else if (name == "difficultStage") {
        section = &out.difficultStage;
      } else if (name.size() == 6 && name.rfind("event", 0) == 0 && name[5] >= '0' &&
                 name[5] <= '4') {
        section = &out.eventSets[static_cast<size_t>(name[5] - '0')];
      } else {
        return fail("unknown section \"" + name + "\"");
      }
      continue;
    }
    if (!section) return fail("stage line before any section");
    // Splits at the first space: "20 abc" gives "20" and "abc", and further spaces stay in the
    // layout. A leading space is refused.
    auto space = line.find(' ');
    if (space == std::string::npos || space == 0) return fail("expected MOVES LAYOUT");
    std::string moves = line.substr(0, space);
    std::string layout = line.substr(space + 1);
    if (moves.find_first_not_of("0123456789") != std::string::npos)
      return fail("move count is not a number");
    // Always pushed as a pair, which keeps the even and odd positions that StageArray::Entry
    // relies on.
    section->push_back(moves);
    section->push_back(layout);
  }
  out.stageCount = static_cast<int>(out.stage.size() / 2);
  out.difficultStageCount = static_cast<int>(out.difficultStage.size() / 2);
  return true;
}

StageDataExtra* StageDataExtra::Instance() {
  auto& instance = Loaded();
  if (instance) return instance.get();
  std::string text;
  // A registered asset of another type casts to null and the file is tried instead.
  if (auto registered = std::dynamic_pointer_cast<StageDataExtra>(
          foundation::ResourceFolder::FindAsset(kAssetName))) {
    instance = registered;
  } else if (engine::ReadWholeFile(AssetPath(), text)) {
    auto asset = std::make_shared<StageDataExtra>();
    std::string error;
    // The slot is filled only after a full parse, so a half-read asset is never served.
    if (Parse(text, *asset, &error)) {
      instance = std::move(asset);
    } else {
      Debug::LogError(AssetPath().string() + ": " + error);
    }
  }
  // An asset with either main array empty is reported but still returned. A failed load is not
  // remembered, so the next call tries again.
  if (!instance || instance->stage.empty() || instance->difficultStage.empty()) {
    Debug::LogError("ステージデータがありません！");
  }
  return instance.get();
}

const std::vector<std::string>& StageDataExtra::Stage() {
  auto* asset = Instance();
  return asset ? asset->stage : Empty();
}

const std::vector<std::string>& StageDataExtra::DifficultStage() {
  auto* asset = Instance();
  return asset ? asset->difficultStage : Empty();
}
