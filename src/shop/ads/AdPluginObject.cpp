/*
 * Turns a slot's load, show and close into plug-in calls with flat argument lists. The factory
 * picks the company's class, whose overrides gather the network's ids and hand them to the shared
 * load helpers; these put the manager's name and the object's id in front, so that the answer can
 * find its way back. All calls end in Call, which makes the plug-in instance when first needed and
 * reports a failed call through Finally. A successful call says only that the plug-in was reached;
 * the ad's outcome comes later through the ad manager.
 */
#include "shop/ads/AdPluginObject.h"

#include "foundation/Debug.h"
#include "foundation/DesktopUserDataPlugin.h"
#include "shop/ads/AdManager.h"

namespace Zorvan::Android::Ad {
namespace {

using engine::PluginArgs;

std::string Number(int n) {
  return std::to_string(n);
}

}  // namespace

const char* AdTypeName(AdType type) {
  switch (type) {
    case AdType::Icon:
      return "Icon";
    case AdType::Banner:
      return "Banner";
    case AdType::Rectangle:
      return "Rectangle";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::Dialog:
      return "Dialog";
  }
  return "";
}

// The same index means another company for each ad type: 0 is Nend for icons, Mediation for
// banners and AdMob for interstitials and dialogs. Rectangles have no names, so they give null, as
// does an index out of range.
const char* CompanyName(AdType type, int index) {
  static const char* icon[] = {"Nend", "Aster", "GameFeat", "DirectTap"};
  static const char* banner[] = {"Mediation", "Nend", "InMobi"};
  static const char* interstitial[] = {"AdMob",   "GameFeat",       "Nend",
                                       "Velmora", "AppliPromotion", "Mediation",
                                       "iMobile", "Zucks",          "AdGeneration"};
  static const char* dialog[] = {"AdMob", "Nend"};
  auto pick = [index](const char* const* names, int count) -> const char* {
    return index >= 0 && index < count ? names[index] : nullptr;
  };
  switch (type) {
    case AdType::Icon:
      // The counts here are written by hand and must match the arrays: too small hides the last
      // names, too large reads past the end.
      return pick(icon, 4);
    case AdType::Banner:
      return pick(banner, 3);
    case AdType::Interstitial:
      return pick(interstitial, 9);
    case AdType::Dialog:
      return pick(dialog, 2);
    case AdType::Rectangle:
      break;
  }
  return nullptr;
}

AdPluginObject::AdPluginObject(AdType type, Failure finally) {
  Initialize(type, std::move(finally));
}

void AdPluginObject::Initialize(AdType type, Failure finally) {
  type_ = type;
  Finally = std::move(finally);
  // A new id for each object keeps an answer meant for a replaced object from matching its
  // successor.
  id_ = foundation::DesktopUserDataPlugin::NewUuid();
}

// Whether a separator is needed is judged by the text so far. {"7", absent} gives "7_", {absent,
// "k"} gives "__k" and {"a", "b"} gives "a_b", so the order of the values is part of what the
// plug-in receives.
std::string AdPluginObject::Extras(const std::vector<Extra>& values) {
  std::string out;
  for (const Extra& v : values) {
    if (!v) {
      out += Split;
    } else if (out.empty()) {
      out += *v;
    } else {
      out += Split + *v;
    }
  }
  return out;
}

// A company without a plug-in of this type leaves just the package and the dot: a DirectTap banner
// gives "com.velmora.ad.".
std::string AdPluginObject::ClassName() const {
  std::optional<std::string> name;
  switch (type_) {
    case AdType::Icon:
      name = Icon();
      break;
    case AdType::Banner:
      name = Banner();
      break;
    case AdType::Rectangle:
      name = Rectangle();
      break;
    case AdType::Interstitial:
      name = Interstitial();
      break;
    case AdType::Dialog:
      name = Dialog();
      break;
  }
  return std::string(PackageName) + "." + name.value_or("");
}

// A failed creation is not remembered, so each later call tries again and logs again.
engine::PluginObject* AdPluginObject::AJO() {
  if (ajo_) return ajo_.get();
  std::string name = ClassName();
  ajo_ = engine::PluginBridge::NewObject(name);
  if (!ajo_)
    Debug::Log("Zorvan.Android.Ad.AdController.AdPluginObject.AJO : \"" + name + "\" not exist.");
  return ajo_.get();
}

// Both failures, no plug-in instance and no such method, log a line and meet at Finally(false), so
// the slot hears of either one once per call.
bool AdPluginObject::Call(const std::string& method, const PluginArgs& args) {
  if (engine::PluginObject* ajo = AJO()) {
    if (engine::PluginBridge::Call(ajo, method, args)) return true;
    Debug::Log("Zorvan.Android.Ad.AdController.AdPluginObject.Call : \"" +
               std::string(PackageName) + "." + method + "\" not exist.");
  }
  if (Finally) Finally(false);
  return false;
}

bool AdPluginObject::HasManager() {
  return AdManager::AdInfomationData() != nullptr;
}

// The order of the arguments is the agreement with the plug-in: manager, id, the two flags, the
// two times, then all extras as one text.
void AdPluginObject::SendInterstitialLoad(const std::string& manager, bool show, bool progress,
                                          float limit, float timeOut,
                                          const std::vector<Extra>& extras) {
  Call("load", {manager, id_, show, progress, limit, timeOut, Extras(extras)});
}

void AdPluginObject::LoadInterstitial(const std::string& manager, bool show, bool progress,
                                      float limit, float timeOut,
                                      const std::vector<Extra>& extras) {
  // Without a manager this returns before Call, so Finally is not told either; the two loads below
  // do the same.
  if (!HasManager()) return;
  SendInterstitialLoad(manager, show, progress, limit, timeOut, extras);
}

void AdPluginObject::LoadSquare(const std::string& manager, Square s,
                                const std::vector<Extra>& extras) {
  if (!HasManager()) return;
  Call("load", {manager, id_, s.left, s.top, s.right, s.bottom, Extras(extras)});
}

void AdPluginObject::LoadDialog(const std::string& manager, const std::vector<Extra>& extras) {
  if (!HasManager()) return;
  Call("load", {manager, id_, Extras(extras)});
}

void AdPluginObject::ShowInterstitial() {
  Call("show", {});
}
// Uses the same method name as the form above; only the argument list, three values or none, tells
// them apart.
void AdPluginObject::ShowInterstitial(bool progress, float limit, float timeOut) {
  Call("show", {progress, limit, timeOut});
}
void AdPluginObject::ShowBanner() {
  Call("show", {});
}
void AdPluginObject::ShowIcon() {
  Call("show", {});
}
void AdPluginObject::ShowRectangle() {
  Call("show", {});
}
// Goes through AJO like the others, so closing an object that was never used first makes its
// plug-in instance.
void AdPluginObject::Close() {
  Call("close", {});
}

// Sends 15 arguments whatever buttons are set: three for the dialog and four for each of three
// buttons. The plug-in can then tell a button by its position.
void AdPluginObject::ShowDialog(const AdAlertDialog& d) {
  PluginArgs args{d.icon, d.title, d.message};
  for (const auto* b : {&d.positiveButton, &d.neutralButton, &d.negativeButton}) {
    if (!*b) {
      // Four empty texts hold the place of a missing button. Without a neutral button, the
      // negative one still starts at the twelfth argument.
      args.insert(args.end(), {std::string(), std::string(), std::string(), std::string()});
      continue;
    }
    // The target may be gone by now; the button is then sent with an empty node name and keeps its
    // text, method and value.
    engine::GameObject* node = (*b)->sceneNode.Get();
    args.insert(args.end(),
                {(*b)->text, node ? node->name : std::string(), (*b)->method, (*b)->value});
  }
  Call("show", args);
}

// Goes straight to the sending step, past the manager check. Url is read here, so it must be set
// before the load.
void VelmoraAdObject::LoadInterstitial(const std::string& manager, bool show, bool progress,
                                       float limit, float timeOut) {
  SendInterstitialLoad(manager, show, progress, limit, timeOut, {Url});
}

// ---------------------------------------------------------------- the networks

namespace {

// The loads build their extras before the helper checks for a manager, so this must give a usable
// reference even without one. The values of the empty stand-by are then never sent.
AdInfomation& Info() {
  static AdInfomation none;
  AdInfomation* info = AdManager::AdInfomationData();
  return info ? *info : none;
}

class NendAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  std::optional<std::string> Icon() const override { return "NendIcon"; }
  std::optional<std::string> Banner() const override { return "NendBanner"; }
  std::optional<std::string> Interstitial() const override { return "NendInterstitial"; }
  std::optional<std::string> Dialog() const override { return "NendDialog"; }
  Company company() const override { return Company::Nend; }
  // Shared by all four ad types, so they send the same layout: spot id first, then the key or a
  // bare separator.
  static std::vector<Extra> Spot(const AdInfomation::NendSpot& s) {
    return {Number(s.spotID), s.apiKey};
  }
  void LoadIcon(const std::string& m, Square s) override {
    LoadSquare(m, s, Spot(Info().nend.icon));
  }
  void LoadBanner(const std::string& m, Square s) override {
    LoadSquare(m, s, Spot(Info().nend.banner));
  }
  void LoadInterstitial(const std::string& m, bool show, bool progress, float limit,
                        float timeOut) override {
    // The qualified name is needed: the override in this class hides the base's longer overload,
    // and an unqualified call would not find it.
    AdPluginObject::LoadInterstitial(m, show, progress, limit, timeOut,
                                     Spot(Info().nend.interstitial));
  }
  void LoadDialog(const std::string& m) override {
    AdPluginObject::LoadDialog(m, Spot(Info().nend.dialog));
  }
};

class AsterAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  std::optional<std::string> Icon() const override { return "AsterIcon"; }
  Company company() const override { return Company::Aster; }
  void LoadIcon(const std::string& m, Square s) override {
    LoadSquare(m, s, {Info().aster.icon.mediaCode});
  }
};

class GameFeatAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  std::optional<std::string> Icon() const override { return "GameFeatIcon"; }
  std::optional<std::string> Interstitial() const override { return "GameFeatInterstitial"; }
  Company company() const override { return Company::GameFeat; }
  void LoadIcon(const std::string& m, Square s) override {
    // The span is sent as decimal text, "30" by default. The interstitial below sends no extra
    // values, and neither load uses the site id.
    LoadSquare(m, s, {Number(Info().gameFeat.icon.span)});
  }
  void LoadInterstitial(const std::string& m, bool show, bool progress, float limit,
                        float timeOut) override {
    AdPluginObject::LoadInterstitial(m, show, progress, limit, timeOut, {});
  }
};

class DirectTapAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  std::optional<std::string> Icon() const override { return "DirectTapIcon"; }
  Company company() const override { return Company::DirectTap; }
  void LoadIcon(const std::string& m, Square s) override {
    // An absent code is sent as "_", since Extras adds a separator for a missing value even when
    // it stands alone.
    LoadSquare(m, s, {Info().directTap.icon.appCode});
  }
};

class MediationAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  // The bridge looks the class up by this text, so the spelling has to agree with the plug-in's,
  // not with the dictionary.
  std::optional<std::string> Banner() const override { return "MediationBunnerManager"; }
  Company company() const override { return Company::Mediation; }
  void LoadBanner(const std::string& m, Square s) override {
    LoadSquare(m, s, {Info().mediation.banner.adUnitId});
  }
};

class InMobiAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  std::optional<std::string> Banner() const override { return "InMobiBanner"; }
  Company company() const override { return Company::InMobi; }
  void LoadBanner(const std::string& m, Square s) override {
    LoadSquare(m, s, {Info().inMobi.banner.appId});
  }
};

class AdMobAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  std::optional<std::string> Interstitial() const override { return "AdMobInterstitial"; }
  std::optional<std::string> Dialog() const override { return "AdMobDialog"; }
  Company company() const override { return Company::AdMob; }
  void LoadInterstitial(const std::string& m, bool show, bool progress, float limit,
                        float timeOut) override {
    AdPluginObject::LoadInterstitial(m, show, progress, limit, timeOut,
                                     {Info().adMob.interstitial.adUnitId});
  }
  void LoadDialog(const std::string& m) override {
    const auto& d = Info().adMob.dialog;
    // With unit id "u" and the default size this sends "u_1". Dialog and interstitial have
    // separate unit ids.
    AdPluginObject::LoadDialog(m, {d.adUnitId, Number(static_cast<int>(d.size))});
  }
};

}  // namespace

// Null for a company that has no class here, so the caller must check. The type is not compared
// with what the company offers: an object is made anyway, and a missing plug-in class shows only
// when AJO asks for its name.
std::unique_ptr<AdPluginObject> MakeAdPluginObject(Company company, AdType type,
                                                   AdPluginObject::Failure finally) {
  switch (company) {
    case Company::Nend:
      return std::make_unique<NendAdObject>(type, std::move(finally));
    case Company::Aster:
      return std::make_unique<AsterAdObject>(type, std::move(finally));
    case Company::GameFeat:
      return std::make_unique<GameFeatAdObject>(type, std::move(finally));
    case Company::DirectTap:
      return std::make_unique<DirectTapAdObject>(type, std::move(finally));
    case Company::Mediation:
      return std::make_unique<MediationAdObject>(type, std::move(finally));
    case Company::InMobi:
      return std::make_unique<InMobiAdObject>(type, std::move(finally));
    case Company::AdMob:
      return std::make_unique<AdMobAdObject>(type, std::move(finally));
    case Company::Velmora:
      // The factory does not know the link; the caller has to fill in Url afterwards, before
      // loading.
      return std::make_unique<VelmoraAdObject>(type, std::move(finally));
    case Company::AppliPromotion:
      return std::make_unique<AppliPromotionAdObject>(type, std::move(finally));
    default:
      return nullptr;
  }
}

}  // namespace Zorvan::Android::Ad
