/*
 * Works out where analytics and the promotion files live and hands the services their settings at
 * start-up. LocationsFor only computes; ConfigureServices applies its result and registers the
 * desktop plugins.
 */
#include "shop/services/ServiceSettings.h"

#include <memory>

#include "engine/Settings.h"
#include "foundation/ResourceFolder.h"
#include "shop/ads/AdTable.h"
#include "shop/ads/DesktopAdPlugins.h"
#include "shop/services/GoogleAnalytics.h"
#include "shop/services/InstallReferrer.h"
#include "shop/services/Promotion.h"
#include "shop/video/RewardedVideo.h"
#include "shopcore/Sharing.h"

namespace shop {

ServiceLocations LocationsFor(const engine::Settings& settings, const std::string& serverUrl) {
  ServiceLocations out;
  out.analytics = settings.Get("analytics_url");
  // A setting wins over the server's own route. With neither a setting nor a server the location
  // stays empty.
  if (out.analytics.empty() && !serverUrl.empty())
    out.analytics = serverUrl + "/Fizzmelt_2Web/rest/analytics";
  out.promotion = settings.Get("promotion_url");
  if (out.promotion.empty() && !serverUrl.empty()) out.promotion = serverUrl + "/promotion/";
  // RewardWindow::IconLocation joins base and path directly and relies on this slash. An empty
  // location stays empty, so it still reads as unset.
  if (!out.promotion.empty() && out.promotion.back() != '/') out.promotion += '/';
  return out;
}

void ConfigureServices(const engine::Settings& settings, const std::string& serverUrl) {
  ServiceLocations at = LocationsFor(settings, serverUrl);
  Zorvan::AdTableDefault::link = settings.Get("ad_link");
  RegisterDesktopAdPlugins();
  share::RegisterDesktopSharePlugin();
  RegisterDesktopRewardedVideoPlugin();
  RegisterDesktopReferrerPlugin(settings.GetInt("referrer_type", -1));
  auto analytics = std::make_shared<Zqv::GoogleAnalytics::GoogleAnalyticsManager>();
  analytics->_trackingId.android = settings.Get("analytics_tracking_id", "UA-00000000-1");
  analytics->collectLocation = at.analytics;
  // Registered only once its id and location are filled in, so whoever looks the asset up finds it
  // configured.
  foundation::ResourceFolder::RegisterAsset(analytics->name, analytics);
  Velmora::SceneScript::More::Promotion::SetBaseLocation(at.promotion);
  Velmora::SceneScript::More::Promotion::SetDefaultLink(settings.Get("site_url"));
  // Which sets the host holds, known before a title or a result asks.
  Velmora::SceneScript::More::Promotion::Probe();
}

}  // namespace shop
