#pragma once
// Points the save model and the stage data at a test's own folder, the built master database and
// a fake server, so a test never touches the home folder or the network.
#include <filesystem>

#include "data/SaveData.h"
#include "data/StageDataExtra.h"

namespace testsupport {

inline void UseTestSaveData(const std::filesystem::path& dir, FormPoster* poster) {
  SaveData::UseDataDir(dir);
  SaveData::UseShippedMaster(std::filesystem::path(FIZZMELT_BUILD_ASSETS) / "master.db");
  SaveData::UsePoster(poster);
  StageDataExtra::SetResourceFolder(FIZZMELT_SOURCE_ASSETS);
}

}  // namespace testsupport
