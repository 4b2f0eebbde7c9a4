#pragma once
// The settings of the adverts, the referrer, analytics and the promotion, put in place once at
// start-up: the in-house adverts' link ("ad_link"), the referrer type the desktop receiver
// knows ("referrer_type", none by default), the analytics tracking id and collect location
// ("analytics_tracking_id", "analytics_url"; by default the game server's collect route) and
// the promotion files' base location ("promotion_url"; by default the game server's folder).
#include <string>

namespace engine {
class Settings;
}

namespace shop {

struct ServiceLocations {
  std::string analytics;  // without "/collect"
  std::string promotion;  // ends with "/"
};

// The locations for a game server at `serverUrl` unless the settings name others.
ServiceLocations LocationsFor(const engine::Settings& settings, const std::string& serverUrl);
void ConfigureServices(const engine::Settings& settings, const std::string& serverUrl);

}  // namespace shop
