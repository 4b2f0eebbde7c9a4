#pragma once
// Where the game's files are. An installed game keeps them in <prefix>/share/fizzmelt/assets,
// found from where the running program is (<prefix>/bin/fizzmelt), so a copy moved to another
// prefix still finds its own; a game run from its build tree uses the source folder and the
// build's generated files. FIZZMELT_ASSETS names another folder holding both.
#include <filesystem>

namespace engine {

// The shipped data: art rules, stage files, the master data's SQL.
const std::filesystem::path& AssetFolder();
// The files made by the build (the master database); the same folder once installed.
const std::filesystem::path& BuiltAssetFolder();

// The installed folder for a program at `exe`, when it is there.
std::filesystem::path InstalledAssetFolder(const std::filesystem::path& exe);

}  // namespace engine
