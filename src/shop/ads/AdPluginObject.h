#pragma once
// The bridge to one ad network's plug-in: an object of the company's class for one ad type,
// which makes its plug-in instance on first use and calls "load", "show" and "close" with flat
// argument lists. The plug-in answers the ad manager by name, naming this object by its id.
// Every failed call tells the owning slot false.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PluginBridge.h"
#include "shop/ads/AdTypes.h"

namespace Zorvan::Android::Ad {

class AdPluginObject {
 public:
  static constexpr const char* PackageName = "com.velmora.ad";
  static constexpr const char* Split = "_";
  using Failure = std::function<void(bool)>;
  using Extra = std::optional<std::string>;

  explicit AdPluginObject(AdType type, Failure finally = {});
  virtual ~AdPluginObject() = default;

  // The plug-in class of each ad type; none when the company has no plug-in of that type.
  virtual std::optional<std::string> Icon() const { return std::nullopt; }
  virtual std::optional<std::string> Banner() const { return std::nullopt; }
  virtual std::optional<std::string> Rectangle() const { return std::nullopt; }
  virtual std::optional<std::string> Interstitial() const { return std::nullopt; }
  virtual std::optional<std::string> Dialog() const { return std::nullopt; }
  virtual Company company() const = 0;

  virtual void LoadInterstitial(const std::string& /*manager*/, bool /*show*/, bool /*progress*/,
                                float /*limit*/, float /*timeOut*/) {}
  virtual void LoadBanner(const std::string& /*manager*/, Square) {}
  virtual void LoadIcon(const std::string& /*manager*/, Square) {}
  virtual void LoadRectangle(const std::string& /*manager*/, Square) {}
  virtual void LoadDialog(const std::string& /*manager*/) {}
  virtual void ShowInterstitial();
  virtual void ShowInterstitial(bool progress, float limit, float timeOut);
  virtual void ShowBanner();
  virtual void ShowIcon();
  virtual void ShowRectangle();
  virtual void ShowDialog(const AdAlertDialog& dialog);
  virtual void Close();

  const std::string& Id() const { return id_; }
  AdType adType() const { return type_; }
  Failure Finally;

  // The extra values joined by "_": an absent value adds "_", the first present one stands
  // alone, each later one follows a "_".
  static std::string Extras(const std::vector<Extra>& values);
  // The plug-in class name for the object's type.
  std::string ClassName() const;

 protected:
  // The network loads; skipped without an ad manager (nobody could hear the answers).
  void LoadInterstitial(const std::string& manager, bool show, bool progress, float limit,
                        float timeOut, const std::vector<Extra>& extras);
  void LoadSquare(const std::string& manager, Square square, const std::vector<Extra>& extras);
  void LoadDialog(const std::string& manager, const std::vector<Extra>& extras);
  // The interstitial load itself, for the in-house advert that needs no manager check.
  void SendInterstitialLoad(const std::string& manager, bool show, bool progress, float limit,
                            float timeOut, const std::vector<Extra>& extras);
  bool Call(const std::string& method, const engine::PluginArgs& args);
  static bool HasManager();

 private:
  engine::PluginObject* AJO();
  void Initialize(AdType type, Failure finally);

  AdType type_;
  std::string id_;
  std::shared_ptr<engine::PluginObject> ajo_;
};

// One class per company, each naming its plug-in classes and the extra values of its loads.
std::unique_ptr<AdPluginObject> MakeAdPluginObject(Company company, AdType type,
                                                   AdPluginObject::Failure finally);

// The in-house advert: its link comes from the table row.
class VelmoraAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  std::optional<std::string> Interstitial() const override { return "VelmoraInterstitial"; }
  std::optional<std::string> Dialog() const override { return "AdDialogNormal"; }
  Company company() const override { return Company::Velmora; }
  void LoadInterstitial(const std::string& manager, bool show, bool progress, float limit,
                        float timeOut) override;
  std::string Url;
};

// The offer that has no plug-in: it "loads" and "shows" at once and calls nothing.
class AppliPromotionAdObject : public AdPluginObject {
 public:
  using AdPluginObject::AdPluginObject;
  Company company() const override { return Company::AppliPromotion; }
  void ShowInterstitial() override {}
};

}  // namespace Zorvan::Android::Ad
