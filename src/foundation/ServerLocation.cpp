#include "foundation/ServerLocation.h"

namespace {
std::string& Base() {
  static std::string base;
  return base;
}
}  // namespace

void ServerLocation::SetBaseUrl(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  Base() = std::move(url);
}

const std::string& ServerLocation::BaseUrl() {
  return Base();
}
