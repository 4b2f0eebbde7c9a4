/*
 * Holds both path tables in one static object made at first use, so registrations from other
 * static initialisers find it ready. Registering a path again replaces its entry.
 */
#include "foundation/ResourceFolder.h"

#include "engine/ResetForTests.h"

namespace foundation {

ResourceFolder::Entries& ResourceFolder::Get() {
  static Entries entries;
  return entries;
}

void ResourceFolder::RegisterTemplate(const std::string& path, Builder builder) {
  Get().templates[path] = std::move(builder);
}

void ResourceFolder::RegisterAsset(const std::string& path, std::shared_ptr<Asset> asset) {
  Get().assets[path] = std::move(asset);
}

void ResourceFolder::Clear() {
  Get().templates.clear();
  Get().assets.clear();
}
static engine::ResetForTests resetResourceFolder(ResourceFolder::Clear);

// The pointer leads into the map: it stays valid while other paths are added, but not after Clear.
const ResourceFolder::Builder* ResourceFolder::FindTemplate(const std::string& path) {
  auto it = Get().templates.find(path);
  return it == Get().templates.end() ? nullptr : &it->second;
}

std::shared_ptr<Asset> ResourceFolder::FindAsset(const std::string& path) {
  auto it = Get().assets.find(path);
  return it == Get().assets.end() ? nullptr : it->second;
}

}  // namespace foundation
