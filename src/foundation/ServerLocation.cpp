/*
 * Keeps one base address for the whole program, empty until set. All closing slashes are cut, so
 * "host//" is stored as "host" and a path can start with its own slash.
 */
#include "foundation/ServerLocation.h"

#include "engine/ResetForTests.h"

namespace {
std::string& Base() {
  static std::string base;
  return base;
}
engine::ResetForTests resetBase([] { Base().clear(); });
}  // namespace

void ServerLocation::SetBaseUrl(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  Base() = std::move(url);
}

const std::string& ServerLocation::BaseUrl() {
  return Base();
}
