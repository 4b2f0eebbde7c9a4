/*
 * Plain settings with one group per network, split by ad type. The plug-in objects read the values
 * they need at each load and join them into the extra text sent to the plug-in, where an unset
 * optional still leaves its separator.
 */
#pragma once
// The ad networks' ids that come with the scene (settings of the ad manager's object).
#include <optional>
#include <string>
#include <vector>

namespace Zorvan::Android::Ad {

struct AdInfomation {
  struct UnitId {
    std::string adUnitId;
  };
  struct NendSpot {
    // Follows the spot id in the extra text: id 7 with key "k" gives "7_k", without a key "7_".
    std::optional<std::string> apiKey;
    int spotID = 0;
  };
  struct Mediation {
    UnitId banner, interstitial;
  } mediation;
  struct AdMob {
    // The dialog load sends the number itself, MediumRectangle as "1", so these values must not be
    // renumbered.
    enum class Size {
      Banner = 0,
      MediumRectangle = 1,
      FullBanner = 2,
      Leaderboad = 3,
      SmartBanner = 4
    };
    UnitId interstitial;
    struct Dialog {
      std::string adUnitId;
      Size size = Size::MediumRectangle;
    } dialog;
  } adMob;
  struct Nend {
    NendSpot banner, interstitial, icon, dialog;
  } nend;
  struct Aster {
    struct {
      std::string mediaCode;
    } icon;
  } aster;
  struct GameFeat {
    std::vector<unsigned char> androidManifest;
    std::string siteId;
    struct {
      int span = 30;
    } icon;
  } gameFeat;
  struct DirectTap {
    struct {
      std::optional<std::string> appCode;
    } icon;
  } directTap;
  struct AppliPromotion {
    struct {
      std::optional<std::string> androidAppKey;
    } interstitial;
  } appliPromotion;
  struct InMobi {
    struct {
      std::optional<std::string> appId;
    } banner;
  } inMobi;
  struct Imobile {
    struct {
      std::optional<std::string> publisherID, mediaId, spotId;
    } interstitial;
  } imobile;
  struct Zucks {
    struct {
      std::optional<std::string> mediaId;
    } interstitial;
  } zucks;
};

}  // namespace Zorvan::Android::Ad
