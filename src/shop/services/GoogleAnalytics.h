#pragma once
// Analytics hits of the measurement protocol: each report is one GET of the collect location's
// "/collect" with a query made of a fixed part (built once per hit kind) and the hit's own
// values. Every value is form-encoded, and the client id is a random id made once per install,
// never the device id. The reply is never read; nothing is queued or sent again.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"
#include "foundation/ResourceFolder.h"

namespace Zqv::GoogleAnalytics {

// The component that hosts the hit tasks.
class GoogleAnalyticsThread : public engine::Behaviour<GoogleAnalyticsThread> {};

// The data asset "GoogleAnalyticsManager" of the resource folder: the tracking id and where the
// hits go (settings). Without the asset no hit is sent.
class GoogleAnalyticsManager : public foundation::Asset {
 public:
  static constexpr const char* kAssetName = "GoogleAnalyticsManager";
  static constexpr const char* kThreadName = "GoogleAnalyticsManagerThread";
  static constexpr const char* kClientIdKey = "Zqv.GoogleAnalytics.ClientIdKey";

  struct TrackingId {
    std::string android;
    std::string iOS;
  };
  TrackingId _trackingId;
  // The collect endpoint without "/collect" ("http://127.0.0.1:PORT/..."); empty sends nothing.
  std::string collectLocation;

  GoogleAnalyticsManager() : Asset(kAssetName) {}
  const std::string& GetTrackingId() const { return _trackingId.android; }

  static GoogleAnalyticsManager* Instance();
  static GoogleAnalyticsThread* SceneScript();
  static void LogScreen(const std::string& title);
  static void LogEvent(const std::string& eventName, const std::string& description);
  static void LogTransaction(const std::string& transactionId, const std::string& affiliation,
                             double revenue, double tax, double shipping,
                             const std::string& currency);
  static void Run(const std::string& url);
  // One hit's request, resumed once per frame on the host until it is done (its answer and its
  // errors are not read).
  static engine::Task Thread(std::string url);

  // The query of each hit kind (tests read them without sending).
  static std::string ScreenQuery(const std::string& title);
  static std::string EventQuery(const std::string& eventName, const std::string& description);
  static std::string TransactionQuery(const std::string& transactionId,
                                      const std::string& affiliation, double revenue, double tax,
                                      double shipping, const std::string& currency);
  // URL form encoding of UTF-8 text: letters, digits and "-_.*" stay, a space is "+", every
  // other byte "%XX".
  static std::string Escape(const std::string& text);
  // This install's client id, made on first use and kept in the preferences.
  static std::string ClientId();
  // Puts back the run's cached parts (tests).
  static void ResetRun();

  // The run's state: the loaded asset, the hit tasks' host, the one text builder of every hit
  // and the fixed part of each hit kind, built on its first hit.
  static inline std::shared_ptr<GoogleAnalyticsManager> _instance;
  static inline engine::Handle<GoogleAnalyticsThread> _sceneScript;
  static inline std::string _stringBuilder;
  static inline std::optional<std::string> _screenUrl, _eventUrl, _transactionUrl;
};

}  // namespace Zqv::GoogleAnalytics
