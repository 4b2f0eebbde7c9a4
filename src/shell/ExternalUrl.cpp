#include "shell/ExternalUrl.h"

#include <cstdlib>

#include "engine/ResetForTests.h"
#include "foundation/Debug.h"
#include "shell/DesktopNotificationPlugin.h"

namespace shell {
namespace {

void DesktopOpen(const std::string& url) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
  if (!DesktopNotificationPlugin::OnPath("xdg-open")) return;
  DesktopNotificationPlugin::SpawnAndWait({"xdg-open", url});
}

ExternalUrl::Opener& Current() {
  static ExternalUrl::Opener opener = DesktopOpen;
  return opener;
}
engine::ResetForTests resetOpener([] { Current() = DesktopOpen; });

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool ExternalUrl::IsWebAddress(const std::string& url) {
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return url.size() > 8;
}

bool ExternalUrl::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    if (!url.empty()) Debug::LogWarning("not a web address; nothing opened");
    return false;
  }
  Current()(url);
  return true;
}

void ExternalUrl::UseOpener(Opener opener) {
  Current() = opener ? std::move(opener) : Opener(DesktopOpen);
}

}  // namespace shell
