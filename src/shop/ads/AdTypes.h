#pragma once
// The ad slot's vocabulary: ad types, the company lists whose order the table's weights follow,
// the screen rectangle of an icon or banner and the dialog a dialog slot shows.
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Zorvan::Android::Ad {

enum class AdType : int { Icon = 0, Banner = 1, Rectangle = 2, Interstitial = 3, Dialog = 4 };

// The companies in draw order per type: a draw of n picks the company at index n - 1.
enum class IconCompany : int { Nend = 0, Aster = 1, GameFeat = 2, DirectTap = 3 };
enum class BannerCompany : int { Mediation = 0, Nend = 1, InMobi = 2 };
enum class InterstitialCompany : int {
  AdMob = 0,
  GameFeat = 1,
  Nend = 2,
  Velmora = 3,
  AppliPromotion = 4,
  Mediation = 5,
  iMobile = 6,
  Zucks = 7,
  AdGeneration = 8
};
enum class DialogCompany : int { AdMob = 0, Nend = 1 };

enum class Company : int {
  None = 0,
  Mediation = 1,
  AdMob = 2,
  Nend = 3,
  Aster = 4,
  GameFeat = 5,
  DirectTap = 6,
  Velmora = 7,
  AppliPromotion = 8,
  InMobi = 9,
  iMobile = 10,
  Zucks = 11,
  AdGeneration = 12
};

// Screen pixels, origin at the top left.
struct Square {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct AdAlertDialog {
  struct Button {
    std::string text;
    engine::Handle<engine::GameObject> sceneNode;  // receives `method`(`value`) when pressed
    std::string method;
    std::string value;
  };
  static constexpr int kAlertIcon = 0x01080027;  // the platform's alert drawable
  int icon = kAlertIcon;
  std::string title;
  std::string message;
  std::optional<Button> positiveButton, neutralButton, negativeButton;
};

// The names the slot's log lines use.
const char* AdTypeName(AdType type);
const char* CompanyName(AdType type, int index);

}  // namespace Zorvan::Android::Ad
