/*
 * Builds analytics queries and sends them as HTTP requests. A Log call stops early without the
 * manager asset; otherwise it joins a cached fixed part, the screen size and the hit's own values,
 * and Send puts the collect location in front. Run then starts Thread as a task on a host object
 * that survives scene loads. The caches are static, so a language change after the first hit of a
 * kind shows only after ResetRun.
 */
#include "shop/services/GoogleAnalytics.h"

#include <charconv>
#include <memory>

#include "engine/Engine.h"
#include "engine/Http.h"
#include "engine/ResetForTests.h"
#include "foundation/DesktopUserDataPlugin.h"
#include "foundation/UserData.h"
#include "foundation/Utility.h"

namespace Zqv::GoogleAnalytics {
namespace {

constexpr const char* kProductName = "fizzmelt";

engine::ResetForTests resetAnalytics([] { GoogleAnalyticsManager::ResetRun(); });

std::string Language() {
  return Utility::Japanese() ? "Japanese" : "English";
}

// An empty package name from the user data falls back to the desktop constant.
std::string AppId() {
  std::string id = Zorvan::Android::UserData::PackageName();
  return id.empty() ? foundation::DesktopUserDataPlugin::kPackageName : id;
}

std::string AppVersion() {
  std::string v = Zorvan::Android::UserData::VersionName();
  return v.empty() ? FIZZMELT_VERSION : v;
}

// Writes the shortest text that reads back as the same double, whatever the locale: 1.5 gives
// "1.5" and 100 gives "100". The buffer is ample for that form.
std::string Number(double value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

// "?v=1&ul=..." up to the hit type's own parts; `type` is "event" or "appview".
std::string Fixed(const std::string& type, bool transaction) {
  using M = GoogleAnalyticsManager;
  GoogleAnalyticsManager* m = M::Instance();
  // Without the asset the id stays empty; this can happen when a query is asked for directly,
  // since the Log calls stop before.
  std::string tid = m ? M::Escape(m->GetTrackingId()) : "";
  std::string s = "?v=1&ul=" + M::Escape(Language());
  // A transaction names its hit type at the end instead, so `type` is ignored for it.
  if (!transaction) s += "&t=" + type;
  s += "&an=" + M::Escape(kProductName) + "&a=448166238&tid=" + tid + "&aid=" + M::Escape(AppId()) +
       "&cid=" + M::Escape(M::ClientId());
  if (transaction) return s + "&av=" + M::Escape(AppVersion()) + "&t=transaction";
  return s + "&_u=.sB&av=" + M::Escape(AppVersion()) + "&_v=ma1b3&qt=2500&z=185";
}

// The type and flag matter only while the slot is empty, so a slot has to be used with the same
// kind every time. The reference is valid until the slot is reset.
const std::string& Cached(std::optional<std::string>& slot, const std::string& type,
                          bool transaction) {
  if (!slot) slot = Fixed(type, transaction);
  return *slot;
}

// The per-hit part after the fixed one, read out of the shared builder.
std::string Finish(const std::string& fixed, const std::string& own) {
  std::string& b = GoogleAnalyticsManager::_stringBuilder;
  b = fixed;
  // Read for each hit and kept out of the cached part, so a resized window shows in the next one,
  // for example "&sr=1280x720".
  if (engine::Engine* e = engine::Engine::CurrentOrNull())
    b += "&sr=" + std::to_string(e->screen().width) + "x" + std::to_string(e->screen().height);
  b += own;
  std::string out = std::move(b);
  // A moved-from string has no specified content, so it is emptied explicitly.
  b.clear();
  return out;
}

void Send(const std::string& query) {
  GoogleAnalyticsManager* m = GoogleAnalyticsManager::Instance();
  if (!m || m->collectLocation.empty()) return;
  GoogleAnalyticsManager::Run(m->collectLocation + "/collect" + query);
}

}  // namespace

// Drops the handle to the host without destroying its object, and leaves the client id in the
// preferences.
void GoogleAnalyticsManager::ResetRun() {
  _instance.reset();
  _sceneScript = {};
  _stringBuilder.clear();
  _screenUrl.reset();
  _eventUrl.reset();
  _transactionUrl.reset();
}

// A failed lookup is not remembered: the next call searches again. An asset of another type also
// gives null.
GoogleAnalyticsManager* GoogleAnalyticsManager::Instance() {
  if (!_instance)
    _instance = std::dynamic_pointer_cast<GoogleAnalyticsManager>(
        foundation::ResourceFolder::FindAsset(kAssetName));
  return _instance.get();
}

// The host is made on first need, and again if the old one has gone. Without an engine there is
// none, and Run drops the hit.
GoogleAnalyticsThread* GoogleAnalyticsManager::SceneScript() {
  if (GoogleAnalyticsThread* t = _sceneScript.Get()) return t;
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return nullptr;
  engine::GameObject* o = e->CreateObject(kThreadName);
  e->KeepAcrossLoads(o);
  _sceneScript = o->AddComponent<GoogleAnalyticsThread>();
  return _sceneScript.Get();
}

// Takes the address by value because the task goes on after the caller's string is gone.
engine::Task GoogleAnalyticsManager::Thread(std::string url) {
  engine::HttpRequest request;
  request.url = std::move(url);
  request.timeLimit = 30;
  auto transfer = engine::HttpClient::Shared().Start(std::move(request));
  while (!transfer->done()) co_await engine::NextFrame();
}

void GoogleAnalyticsManager::Run(const std::string& url) {
  if (GoogleAnalyticsThread* host = SceneScript()) host->StartTask(Thread(url));
}

std::string GoogleAnalyticsManager::Escape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes from 0x80 up give hex indexes between 0 and 15: the UTF-8 bytes of "é"
  // become "%C3%A9".
  for (unsigned char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '-' || c == '_' || c == '.' || c == '*';
    if (keep) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string GoogleAnalyticsManager::ClientId() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return {};
  engine::Preferences& prefs = e->preferences();
  std::string id = prefs.GetString(kClientIdKey, "");
  if (!id.empty()) return id;
  id = foundation::DesktopUserDataPlugin::NewUuid();
  prefs.SetString(kClientIdKey, id);
  // Saved at once, so the new id does not depend on a later save.
  prefs.Save();
  return id;
}

std::string GoogleAnalyticsManager::ScreenQuery(const std::string& title) {
  return Finish(Cached(_screenUrl, "appview", false), "&cd=" + Escape(title));
}

std::string GoogleAnalyticsManager::EventQuery(const std::string& eventName,
                                               const std::string& description) {
  // "Click" and "Shop top" give "&ec=Click&ea=Shop+top".
  return Finish(Cached(_eventUrl, "event", false),
                "&ec=" + Escape(eventName) + "&ea=" + Escape(description));
}

std::string GoogleAnalyticsManager::TransactionQuery(const std::string& transactionId,
                                                     const std::string& affiliation, double revenue,
                                                     double tax, double shipping,
                                                     const std::string& currency) {
  return Finish(Cached(_transactionUrl, "", true),
                "&ti=" + Escape(transactionId) + "&ta=" + Escape(affiliation) +
                    "&tr=" + Number(revenue) + "&tt=" + Number(tax) + "&ts=" + Number(shipping) +
                    "&cu=" + Escape(currency));
}

void GoogleAnalyticsManager::LogScreen(const std::string& title) {
  // Checked before the query is built: otherwise the fixed part would be cached with an empty
  // tracking id and reused once the asset is there.
  if (!Instance()) return;
  Send(ScreenQuery(title));
}

void GoogleAnalyticsManager::LogEvent(const std::string& eventName,
                                      const std::string& description) {
  if (!Instance()) return;
  Send(EventQuery(eventName, description));
}

void GoogleAnalyticsManager::LogTransaction(const std::string& transactionId,
                                            const std::string& affiliation, double revenue,
                                            double tax, double shipping,
                                            const std::string& currency) {
  if (!Instance()) return;
  Send(TransactionQuery(transactionId, affiliation, revenue, tax, shipping, currency));
}

}  // namespace Zqv::GoogleAnalytics
