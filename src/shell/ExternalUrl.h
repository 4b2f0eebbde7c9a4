#pragma once
// Opens a web page in the player's browser, without waiting for it (`PageOpener`). Only http and
// https addresses without spaces or control characters, and no longer than kMaxAddressBytes, are
// opened, so a text from the server can never become a file, a command or an option of the
// opener, nor take the game's memory or the opener's argument room. Tests replace the opener.
#include <cstddef>
#include <functional>
#include <string>

namespace shell {

class ExternalUrl {
 public:
  using Opener = std::function<void(const std::string&)>;
  // An opener that says whether the page was opened.
  using ReportingOpener = std::function<bool(const std::string&)>;
  // Whether the page opened, told once, later.
  using Done = std::function<void(bool opened)>;
  // Longer than any page the game links to (a share's whole text included), far below what a
  // browser or the opener's command line takes.
  static constexpr size_t kMaxAddressBytes = 8 * 1024;
  // False (and nothing opened) for an address that is not a plain web address; true when it
  // went to the opener. A web address past the limit is told to the player as not opened.
  static bool Open(const std::string& url);
  static bool IsWebAddress(const std::string& url);
  // An https address only; `done` hears whether the opener opened it (a share that is rewarded
  // must know the page really opened), and hears false at once for any other address.
  static bool OpenSecure(const std::string& url, Done done = {});
  // nullptr restores the desktop's opener (`PageOpener`). A plain opener is taken to succeed.
  static void UseOpener(Opener opener);
  static void UseReportingOpener(ReportingOpener opener);
};

}  // namespace shell
