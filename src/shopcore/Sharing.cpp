/*
 * Hands a text to a share plug-in as an app link and brings the result back to a callback.
 * ShareText makes a relay object; Tweet and Open then pass the escaped link, the relay's name and
 * a method name to the plug-in, which answers by a message to that name. On the desktop,
 * DesktopUrlScheme is that plug-in: it turns the link into a web share page through WebSharePage
 * and opens it. It has to be registered before the first share, or Open finds no plug-in and
 * ShareText reports false.
 */
#include "shopcore/Sharing.h"

#include <memory>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PluginBridge.h"
#include "foundation/Debug.h"
#include "foundation/UserData.h"
#include "shell/ExternalUrl.h"

namespace Zorvan::Android {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool Reserved(unsigned char c) {
  static const std::string kReserved = ":/?#[]@!$&'()*+,;=";
  return kReserved.find(static_cast<char>(c)) != std::string::npos;
}

// Takes one byte, so a character of several UTF-8 bytes becomes several escapes: "あ" (E3 81 82)
// gives %E3%81%82. The byte must be unsigned, as a negative one would make c >> 4 a negative
// index.
void Percent(std::string& out, unsigned char c) {
  static const char* kHex = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 15];
}

}  // namespace

std::string UrlScheme::Message(const std::string& url, const std::string& add) {
  std::string escaped;
  for (unsigned char c : add) {
    // Tested before Reserved, which also holds '#' and would let it through bare. '%' is in
    // neither set, so "50% #1" becomes "50%25%20%231" and Decode can restore it.
    if (c == '#')
      escaped += "%23";
    else if (Unreserved(c) || Reserved(c))
      escaped += static_cast<char>(c);
    else
      Percent(escaped, c);
  }
  return url + escaped;
}

bool UrlScheme::Open(const std::string& url, const std::string& add, engine::GameObject* target,
                     const std::string& method) {
  if (url.empty()) return false;
  auto plugin = engine::PluginBridge::GetClass(ClassName);
  if (!plugin) {
    Debug::LogWarning("no share plug-in; nothing shared");
    return false;
  }
  // The plug-in gets only the object's name, so the target has to be found by it when the answer
  // comes. A null target leaves the name empty, and the desktop plug-in then answers nobody.
  std::string name = target ? target->name : std::string();
  // True means that the plug-in took the call, not that anything was shared; that result comes by
  // message.
  return engine::PluginBridge::CallStatic(plugin.get(), "open", {Message(url, add), name, method})
      .has_value();
}

bool TwitterManager::Tweet(const std::string& text, engine::GameObject* target,
                           const std::string& method) {
  return UrlScheme::Open(TweetUrl, text, target, method);
}

std::string TwitterManager::DeviceId() {
  std::string id = UserData::DeviceId();
  return id.empty() ? UserData::MacAddress() : id;
}

bool LineManager::SendMessage(const std::string& text, engine::GameObject* target,
                              const std::string& method) {
  return UrlScheme::Open(SendMessageUrl, text, target, method);
}

}  // namespace Zorvan::Android

namespace share {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An escape needs two hex digits after the '%'; otherwise the '%' stays as text. "%41" gives 4
    // * 16 + 1 = 65, "A", while "5%4" is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A query value: everything but the unreserved characters encoded, so "&" or "#" in the text
// stay text.
std::string EncodeComponent(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

class DesktopUrlScheme : public engine::PluginClass {
 public:
  engine::PluginResult CallStatic(const std::string& method,
                                  const engine::PluginArgs& args) override {
    if (method != "open" || args.size() != 3) return std::nullopt;
    const auto* link = std::get_if<std::string>(&args[0]);
    const auto* object = std::get_if<std::string>(&args[1]);
    const auto* answer = std::get_if<std::string>(&args[2]);
    if (!link || !object || !answer) return std::nullopt;
    // The browser answers later; the game goes on meanwhile.
    auto tell = [object = *object, answer = *answer](bool opened) {
      // Both names are copies, since the answer may come after args is gone.
      if (object.empty() || answer.empty()) return;
      engine::PluginBridge::Answer(object, answer,
                                   opened ? Zorvan::Android::TwitterManager::TweetResult::Success
                                          : Zorvan::Android::TwitterManager::TweetResult::Failure);
    };
    std::string page = WebSharePage(*link);
    if (page.empty())
      tell(false);
    else
      shell::ExternalUrl::OpenSecure(page, tell);
    // A value even for an unknown link: its failure already went out as a message, and nullopt
    // would make Open return false and ShareText report it a second time.
    return engine::PluginValue{};
  }
  std::shared_ptr<engine::PluginObject> New(const engine::PluginArgs&) override { return nullptr; }
};

// Receives one plug-in answer for one share, passes it on once and goes.
class ShareRelay : public engine::Behaviour<ShareRelay> {
 public:
  std::function<void(bool)> done;
  static void BindMethods(engine::MethodTable& t) {
    // Must match the method name that ShareText gives to Tweet.
    t.Bind("TweetResult", &ShareRelay::TweetResult);
  }
  void TweetResult(const std::string& result) {
    // Taken out before Destroy and the call, so a second answer finds done empty and calls
    // nothing.
    auto d = std::move(done);
    done = nullptr;
    engine().Destroy(&gameObject());
    if (d) d(result == Zorvan::Android::TwitterManager::TweetResult::Success);
  }
};

}  // namespace

bool CanShare() {
  return engine::PluginBridge::IsRegistered(Zorvan::Android::UrlScheme::ClassName);
}

void ShareText(const std::string& text, std::function<void(bool shared)> done) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) {
    if (done) done(false);
    return;
  }
  // The number keeps relay names apart when several shares wait at once, as answers are addressed
  // by name.
  static int next = 0;
  engine::GameObject* relay = e->CreateObject("Share Relay " + std::to_string(++next));
  auto* r = relay->AddComponent<ShareRelay>();
  r->done = std::move(done);
  if (!Zorvan::Android::TwitterManager::Tweet(text, relay, "TweetResult")) r->TweetResult("0");
}

// Undoes the escaping of Message and encodes again for a query value: "a&b" stays raw in the app
// link but becomes "a%26b" in the page address.
std::string WebSharePage(const std::string& appLink) {
  using Zorvan::Android::LineManager;
  using Zorvan::Android::TwitterManager;
  if (StartsWith(appLink, TwitterManager::TweetUrl))
    return "https://twitter.com/intent/tweet?text=" +
           EncodeComponent(Decode(appLink.substr(std::string(TwitterManager::TweetUrl).size())));
  if (StartsWith(appLink, LineManager::SendMessageUrl))
    return "https://social-plugins.line.me/lineit/share?text=" +
           EncodeComponent(Decode(appLink.substr(std::string(LineManager::SendMessageUrl).size())));
  return "";
}

void RegisterDesktopSharePlugin() {
  engine::PluginBridge::Register(Zorvan::Android::UrlScheme::ClassName,
                                 std::make_shared<DesktopUrlScheme>());
}

}  // namespace share
