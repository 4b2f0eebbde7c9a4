/*
 * Decides once per run which folders the game reads from. A shared folder, from the environment or
 * an install, serves both kinds of files; without one, each accessor falls back to its own
 * compiled-in path.
 */
#include "engine/AssetPaths.h"

#include <cstdlib>
#include <system_error>

#ifndef FIZZMELT_SOURCE_ASSETS
#define FIZZMELT_SOURCE_ASSETS "assets"
#endif
#ifndef FIZZMELT_BUILD_ASSETS
// A build that names no generated folder looks for those files among the source assets.
#define FIZZMELT_BUILD_ASSETS FIZZMELT_SOURCE_ASSETS
#endif

namespace engine {
namespace {

// The folder that holds both kinds of files, when the game runs from an install or an override.
const std::filesystem::path& SharedFolder() {
  // The environment setting wins and is not checked for existence; an empty one is ignored. An
  // empty result means there is no shared folder.
  static const std::filesystem::path folder = [] {
    if (const char* set = std::getenv("FIZZMELT_ASSETS"); set && *set)
      return std::filesystem::path(set);
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : InstalledAssetFolder(exe);
  }();
  return folder;
}

}  // namespace

std::filesystem::path InstalledAssetFolder(const std::filesystem::path& exe) {
  // Drops the file name and its folder: /usr/bin/fizzmelt leads to /usr/share/fizzmelt/assets.
  auto folder = exe.parent_path().parent_path() / "share" / "fizzmelt" / "assets";
  std::error_code ec;
  return std::filesystem::exists(folder / "art" / "rules.json", ec) ? folder
                                                                    : std::filesystem::path();
}

const std::filesystem::path& AssetFolder() {
  static const std::filesystem::path folder =
      SharedFolder().empty() ? std::filesystem::path(FIZZMELT_SOURCE_ASSETS) : SharedFolder();
  return folder;
}

const std::filesystem::path& BuiltAssetFolder() {
  static const std::filesystem::path folder =
      SharedFolder().empty() ? std::filesystem::path(FIZZMELT_BUILD_ASSETS) : SharedFolder();
  return folder;
}

}  // namespace engine
