#pragma once
// The desktop's page opener ("xdg-open" on the PATH), started without waiting: a browser that
// takes its time, or an opener that never returns, must not stop the game. Finished openers are
// reaped every frame. When no opener can be started, or it reports a failure, the player is told
// so in a notice that carries the address, readable and on the clipboard, to open by hand.
#include <cstddef>
#include <functional>
#include <string>

namespace shell {

class PageOpener {
 public:
  // Hears once whether the page opened: the opener finished well, or is still running after
  // kGraceSeconds (a browser started in the foreground holds its opener until it closes).
  using Done = std::function<void(bool opened)>;
  static constexpr double kGraceSeconds = 3;
  static constexpr const char* kProgram = "xdg-open";

  // The address goes to the opener as one argument of its own, never through a shell.
  static void Open(const std::string& url, Done done = {});
  // Reaps the openers that have finished and tells their callers.
  static void Poll();
  // Openers started and not yet reaped.
  static size_t Running();
  // The message, in the player's language, in a notice over the window that asked; the address
  // is put on the clipboard, to paste into a browser.
  static void SayNotOpened(const std::string& url);
  // The same notice for a page that has nothing to open.
  static void SayNoLink();
  static std::string NotOpenedTitle(bool japanese);
  // The address as a player reads it: percent escapes decoded (where they make text), broken
  // into lines, at most kShownAddressLines of them (a longer one ends in "…"); then whether it
  // was copied. An address past ExternalUrl::kMaxAddressBytes is said to be too long to open.
  static std::string NotOpenedText(const std::string& url, bool japanese, bool copied);
  static std::string NoLinkText(bool japanese);
  static std::string Readable(const std::string& url);
  static constexpr size_t kAddressLineColumns = 38;
  static constexpr size_t kShownAddressLines = 8;
};

}  // namespace shell
