/*
 * Passes an address through the checks and then to a single replaceable opener, kept in one slot
 * that the open calls read and the two setters write. Callers learn at once whether the address
 * was accepted, while the page's own outcome comes through the optional callback. A refused
 * address does not reach the opener; it is logged unless empty, and one refused for its length is
 * also reported through `PageOpener`.
 */
#include "shell/ExternalUrl.h"

#include "engine/ResetForTests.h"
#include "foundation/Debug.h"
#include "shell/PageOpener.h"

namespace shell {
namespace {

using AsyncOpener = std::function<void(const std::string&, ExternalUrl::Done)>;

void DesktopOpen(const std::string& url, ExternalUrl::Done done) {
  PageOpener::Open(url, std::move(done));
}

// A static inside the function is built on first use, so it is ready even if another file's static
// initialiser asks for it.
AsyncOpener& Current() {
  static AsyncOpener opener = DesktopOpen;
  return opener;
}
engine::ResetForTests resetOpener([] { Current() = DesktopOpen; });

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool ExternalUrl::IsWebAddress(const std::string& url) {
  if (url.size() > kMaxAddressBytes) return false;
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
  // Read as unsigned, so bytes from 0x80 up (UTF-8 text) pass; as signed chars they would be
  // negative and fail the 0x20 test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return url.size() > 8;
}

namespace {

// A page button whose address is past the limit acts all the same: the player hears that the
// page could not be opened, with the start of the address.
bool RefusedForLength(const std::string& url) {
  if (url.size() <= ExternalUrl::kMaxAddressBytes) return false;
  if (!StartsWith(url, "https://") && !StartsWith(url, "http://")) return false;
  Debug::LogWarning("an address of " + std::to_string(url.size()) + " bytes is longer than " +
                    std::to_string(ExternalUrl::kMaxAddressBytes) + "; nothing opened");
  PageOpener::SayNotOpened(url);
  return true;
}

}  // namespace

bool ExternalUrl::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    // `RefusedForLength` gives its own warning when it answers true, so the general one is
    // skipped.
    if (!RefusedForLength(url) && !url.empty())
      Debug::LogWarning("not a web address; nothing opened");
    return false;
  }
  Current()(url, nullptr);
  return true;
}

bool ExternalUrl::OpenSecure(const std::string& url, Done done) {
  if (!StartsWith(url, "https://") || !IsWebAddress(url)) {
    if (!RefusedForLength(url) && !url.empty())
      Debug::LogWarning("not an https address; nothing opened");
    if (done) done(false);
    return false;
  }
  Current()(url, std::move(done));
  return true;
}

void ExternalUrl::UseOpener(Opener opener) {
  if (!opener) {
    Current() = DesktopOpen;
    return;
  }
  Current() = [opener = std::move(opener)](const std::string& url, Done done) {
    opener(url);
    // `Open` hands over an empty callback, hence the test before the call.
    if (done) done(true);
  };
}

void ExternalUrl::UseReportingOpener(ReportingOpener opener) {
  if (!opener) {
    Current() = DesktopOpen;
    return;
  }
  Current() = [opener = std::move(opener)](const std::string& url, Done done) {
    bool opened = opener(url);
    if (done) done(opened);
  };
}

}  // namespace shell
