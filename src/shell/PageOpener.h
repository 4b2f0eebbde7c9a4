#pragma once
// The desktop's page opener ("xdg-open" on the PATH), started without waiting: a browser that
// takes its time, or an opener that never returns, must not stop the game. Finished openers are
// reaped every frame. When no opener can be started, or it reports a failure, the player is told
// so in a message that carries the address, to open by hand.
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
  // The message, in the player's language, on the running engine's dialog layer.
  static void SayNotOpened(const std::string& url);
  static std::string NotOpenedTitle(bool japanese);
  static std::string NotOpenedText(const std::string& url, bool japanese);
  static constexpr size_t kAddressLineChars = 38;
  static constexpr int kAddressLines = 3;
};

}  // namespace shell
