#include "shell/ExternalUrl.h"

#include <cstdlib>

#include "engine/ResetForTests.h"
#include "foundation/Debug.h"
#include "shell/DesktopNotificationPlugin.h"

namespace shell {
namespace {

// The address goes to the opener as one argument of its own, never through a shell.
bool DesktopOpen(const std::string& url) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (!DesktopNotificationPlugin::OnPath("xdg-open")) return false;
  return DesktopNotificationPlugin::SpawnAndWait({"xdg-open", url}) == 0;
}

ExternalUrl::ReportingOpener& Current() {
  static ExternalUrl::ReportingOpener opener = DesktopOpen;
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

bool ExternalUrl::OpenSecure(const std::string& url) {
  if (!StartsWith(url, "https://") || !IsWebAddress(url)) {
    if (!url.empty()) Debug::LogWarning("not an https address; nothing opened");
    return false;
  }
  return Current()(url);
}

void ExternalUrl::UseOpener(Opener opener) {
  if (!opener) {
    Current() = DesktopOpen;
    return;
  }
  Current() = [opener = std::move(opener)](const std::string& url) {
    opener(url);
    return true;
  };
}

void ExternalUrl::UseReportingOpener(ReportingOpener opener) {
  Current() = opener ? std::move(opener) : ReportingOpener(DesktopOpen);
}

}  // namespace shell
