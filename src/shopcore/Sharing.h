#pragma once
// Sharing a text to Twitter or as a LINE message. The game hands the text to the plug-in class
// "com.velmora.utility.UrlScheme" as an app link; the plug-in answers by a by-name message with
// the result text ("-1" shared, "0" not). On the desktop the plug-in opens the service's web
// share page for the same text in the browser and answers "-1" only when the opener did not
// fail (`shell::PageOpener`).
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace Zorvan::Android {

class UrlScheme {
 public:
  static constexpr const char* ClassName = "com.velmora.utility.UrlScheme";
  // The link: `url` followed by `add` escaped (every character outside the URI character set
  // percent-encoded as UTF-8, reserved characters kept, then every "#" as "%23").
  static std::string Message(const std::string& url, const std::string& add);
  // Nothing when `url` is empty; failures are swallowed. False when nothing was handed over.
  static bool Open(const std::string& url, const std::string& add, engine::GameObject* target,
                   const std::string& method);
};

struct TwitterManager {
  static constexpr const char* TweetUrl = "twitter://post?message=";
  struct TweetResult {
    static constexpr const char* Success = "-1";
    static constexpr const char* Failure = "0";
  };
  static bool Tweet(const std::string& text, engine::GameObject* target, const std::string& method);
  // The device's id, or its network address when the device gives no id.
  static std::string DeviceId();
  // On the desktop the web share page stands in for the app, so it is always there.
  static bool IsExistApplication() { return true; }
};

struct LineManager {
  static constexpr const char* SendMessageUrl = "line://msg/text/";
  static bool SendMessage(const std::string& text, engine::GameObject* target,
                          const std::string& method);
  static std::string DeviceId() { return TwitterManager::DeviceId(); }
  static bool IsExistApplication() { return true; }
};

}  // namespace Zorvan::Android

namespace share {

// The https share page of the service for an app link of the plug-in; empty for a link of no
// known service.
std::string WebSharePage(const std::string& appLink);
// The desktop plug-in of the class above.
void RegisterDesktopSharePlugin();
// Whether a share can be handed over at all (a share plug-in is there).
bool CanShare();
// Tweets `text` and tells `done` once whether the plug-in reported the share as done (never
// when the scene goes before the answer). The answer comes to a relay object of its own.
void ShareText(const std::string& text, std::function<void(bool shared)> done);

}  // namespace share
